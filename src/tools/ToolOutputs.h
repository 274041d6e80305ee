#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace merrow {

/// A file that a tool writes; the next step of a build reads it.
struct ToolOutput {
  std::string description;  // "compiler output"
  std::string path;
};

/// The compiler output (.a51), made from the compiler source (.p51).
ToolOutput CompilerOutputOf(const std::string& project_path);

/// The assembler listing (.lst), made from the final assembler source (.a80).
ToolOutput AssemblerListingOf(const std::string& project_path);

/// Which file stands at a path and when it last changed: any write, a new
/// file in its place or a change of its size shows in it. The change time
/// is the system's own (FileInfo::changed_ns), which no program can set
/// back.
struct FileState {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t change_ns = 0;

  bool operator==(const FileState&) const = default;
};

/// The state of the file at `path` (through links).
FileState StateOf(const std::string& path);

/// Taken right before the tool runs: the output's state, once the clock
/// that stamps changes has moved past its change time, so that whatever the
/// tool writes bears a later one (file times advance a clock tick at a
/// time, and a fast tool writes within a tick).
FileState StateBeforeTool(const ToolOutput& output);

/// Checked after the tool has exited 0: when the output is missing, or is
/// still the file it was `before` (the tool did not write it, whatever
/// times it bears), it was not written by this run, and the message naming
/// it fails the step; nothing when the tool wrote it.
std::optional<std::string> StaleOutputMessage(const ToolOutput& output, const FileState& before);

}  // namespace merrow
