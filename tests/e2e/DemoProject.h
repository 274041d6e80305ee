#pragma once

// The example project in a directory of its own, and what its program must
// hold once the whole chain has run on it.

#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow::test {

/// A copy of the example project in a directory of its own: in `folder`
/// there (the directory itself when empty), each file named `name` + its
/// extension.
struct DemoCopy {
  TempDir dir;
  std::string folder;
  std::string name;
  explicit DemoCopy(const std::string& folder = "", const std::string& name = "demo");
  std::string File(const std::string& ext) const { return folder + "/" + name + "." + ext; }

  /// merrow-cli COMMAND NAME.p80 in the project's directory, in the C locale
  /// (so that the date and time texts can be read back), with a settings
  /// directory of its own and `options` before the command.
  ProgramResult Cli(const std::string& command, const std::vector<std::string>& options = {}) const;
  /// merrow-cli build with the stand-in compiler and the real assembler, and
  /// `options` before the project (a --compiler there wins); with a
  /// settings directory of its own.
  ProgramResult Build(const std::vector<std::string>& options = {}) const;
  /// The stand-in compiler and the real assembler, run by hand.
  ProgramResult Compile() const;
  ProgramResult Assemble() const;
};

/// The line merrow-cli build ends with when `step` failed with `status`.
std::string BuildStoppedLine(const std::string& step, int status);

/// Checks the Intel HEX, the compiler output and the final source that the
/// chain made of the example: the HEX is the one in tests/e2e/demo.hex, with
/// the strings at their declared addresses and the inline assembler's code;
/// the stubs are cut.
void ExpectTheDemoProgram(const DemoCopy& demo);

}  // namespace merrow::test
