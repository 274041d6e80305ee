#include "chain/ProgramMap.h"

#include "common/FileSystem.h"
#include "preprocess/PreProcess.h"
#include "project/RunState.h"

namespace merrow {

std::optional<MemoryMap> MapProjectProgram(const std::string& project_path, std::uint64_t code_size,
                                           MessageSink& messages) {
  if (!FileExists(project_path)) {
    messages.ShowMessage(kProjectNotFoundMessage);
    return std::nullopt;
  }
  RunState state;
  ScanRunState(project_path, state);
  return MapProgram(project_path, state, code_size, messages);
}

}  // namespace merrow
