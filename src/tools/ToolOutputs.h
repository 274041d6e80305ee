#pragma once

#include <string>

namespace merrow {

/// A file that a tool writes from another one; the next step of a build
/// reads it.
struct ToolOutput {
  std::string description;  // "compiler output"
  std::string path;
  std::string input;  // the file it is made from
};

/// The compiler output (.a51), made from the compiler source (.p51).
ToolOutput CompilerOutputOf(const std::string& project_path);

/// The assembler listing (.lst), made from the final assembler source (.a80).
ToolOutput AssemblerListingOf(const std::string& project_path);

/// Checked after the tool has exited 0: when the output is missing, or older
/// than its input, it was not written by this run, and the message naming it
/// fails the step; empty when the output is fresh. An output as new as its
/// input counts as fresh: file times advance only with the kernel's clock
/// tick, and a fast tool writes within the tick its input was written in. A
/// missing input leaves only the output's existence to check.
std::string StaleOutputMessage(const ToolOutput& output);

}  // namespace merrow
