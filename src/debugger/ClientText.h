#pragma once

#include <string>
#include <string_view>

namespace merrow {

/// The program's serial bytes as text for a debugger client, which takes
/// UTF-8 only: valid UTF-8 passes as it is, and every other byte stands
/// for its Latin-1 character, so that no byte is lost. The bytes may come
/// in any pieces: a character cut between two is held until the rest
/// comes (or Flush).
class ClientText {
 public:
  /// The text of `bytes`, continuing what came before.
  std::string Take(std::string_view bytes);
  /// The text of what is held back.
  std::string Flush();

 private:
  std::string held_;
};

}  // namespace merrow
