#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// Compares a run's serial output, as it comes, with the bytes it is
/// expected to be; holds only the few bytes around the first difference.
class SerialExpectation {
 public:
  /// `expected` is what the output should be; `name` names it in the
  /// problem (the file's path).
  SerialExpectation(std::string expected, std::string name)
      : expected_(std::move(expected)), name_(std::move(name)) {}

  /// Takes the next bytes of the output.
  void Take(std::string_view bytes);

  /// Once the output has ended: nothing when it was what was expected, else
  /// how it differs ("the serial output differs from FILE at byte 5",
  /// counting from 1; or is shorter or longer than it), then the bytes
  /// around the first difference on both sides, C-escaped: "; expected
  /// "lo\r\nW", got "lo\r\nX"".
  std::optional<std::string> Difference() const;

 private:
  std::string Context() const;

  std::string expected_;
  std::string name_;
  std::size_t seen_ = 0;
  /// Where the output first stops being the expected bytes: a byte that
  /// differs, or one past the expected end.
  std::optional<std::size_t> departed_;
  std::string before_;  // the last bytes that matched, before departed_
  std::string after_;   // the output's first bytes from departed_ on
};

/// `bytes` in double quotes as C writes a string: \r, \n, \t, \", \\ and
/// \xNN for the other bytes outside printable ASCII.
std::string CQuoted(std::string_view bytes);

}  // namespace merrow
