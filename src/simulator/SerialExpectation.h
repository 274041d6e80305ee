#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merrow {

/// Compares a run's serial output, as it comes, with the bytes it is
/// expected to be; holds none of the output.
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
  /// counting from 1; or is shorter or longer than it).
  std::optional<std::string> Difference() const;

 private:
  std::string expected_;
  std::string name_;
  std::size_t seen_ = 0;
  std::optional<std::size_t> first_difference_;
};

}  // namespace merrow
