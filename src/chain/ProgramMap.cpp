/*
 * Builds the memory map of a project's HEX file. MapProjectProgram checks the project path, scans
 * the source for the run state and hands over to MapProgram, which a caller that already has that
 * state can use directly.
 */
#include "chain/ProgramMap.h"

#include "chain/ProgramFreshness.h"
#include "common/FileSystem.h"
#include "preprocess/PreProcess.h"
#include "project/ToolChain.h"

namespace merrow {

std::optional<MemoryMap> MapProgram(const std::string& project_path, const RunState& state,
                                    std::uint64_t code_size, MessageSink& messages) {
  ProjectFiles files(project_path);
  std::string program = files.Path(ext::kProgram);
  if (!FileExists(program)) {
    messages.ShowMessage("Program file " + program + " not found! - Assemble the project first.");
    return std::nullopt;
  }
  // The string table's bounds come from `state`, so it must be filled before this call.
  MemoryMap map =
      MapMemory(ReadIntelHex(program), {state.StringsStart, state.StringsEnd}, code_size);
  // An outdated program is still mapped; the note goes with the map and not to `messages`.
  if (std::optional<std::string> newer = NewerInput(files, ProgramFreshness(files)))
    map.notes.push_back(program + " is older than " + *newer + ": the map is of an earlier build");
  return map;
}

std::optional<MemoryMap> MapProjectProgram(const std::string& project_path, std::uint64_t code_size,
                                           MessageSink& messages) {
  FileKind kind = InfoOf(project_path).kind;
  // A directory gets the same message as a missing project.
  if (kind == FileKind::kMissing || kind == FileKind::kDirectory) {
    messages.ShowMessage(kProjectNotFoundMessage);
    return std::nullopt;
  }
  // A device or a FIFO is no project; its derived names would be nonsense
  // ("/dev/null" gives "/dev/nhex").
  if (kind != FileKind::kRegular) {
    messages.ShowMessage("Project file " + project_path +
                         " is no regular file - give the project's .p80 file.");
    return std::nullopt;
  }
  RunState state;
  // Fills the fresh state, from which MapProgram takes the string table's bounds.
  ScanRunState(project_path, state);
  return MapProgram(project_path, state, code_size, messages);
}

}  // namespace merrow
