#include "chain/ProgramChip.h"

#include <filesystem>

#include "chain/CodeSizeSetting.h"
#include "chain/ProgramFreshness.h"
#include "chain/ProgramMap.h"
#include "common/FileSystem.h"
#include "preprocess/PreProcess.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "tools/ProgrammerLaunch.h"

namespace merrow {
namespace {

/// Keeps the first message a check shows, as the reason to start nothing.
class FirstMessage : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    if (!text_) text_ = text;
  }
  const std::optional<std::string>& Text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

constexpr std::string_view kProblemMark = "Error - ";

/// "the program does not fit the AT89S52: " and the map's problems.
std::string DoesNotFit(const MemoryMap& map, const Chip* chip) {
  std::string message = "the program does not fit the ";
  message += chip ? std::string(chip->name) : "chip";
  message += ": ";
  for (size_t i = 0; i < map.problems.size(); ++i) {
    std::string_view problem = map.problems[i];
    if (problem.starts_with(kProblemMark)) problem.remove_prefix(kProblemMark.size());
    if (i > 0) message += "; ";
    message += problem;
  }
  return message;
}

}  // namespace

ToolLaunch ProgramChipLaunch(const std::string& project_path, const Board& board,
                             const std::string& build_hint) {
  if (!FileExists(project_path)) return RefusedLaunch(kProjectNotFoundMessage);
  ProjectFiles files(project_path);
  if (std::optional<std::string> stale = StaleProgram(files, build_hint))
    return RefusedLaunch(*stale);
  FirstMessage messages;
  std::optional<MemoryMap> map = MapProjectProgram(project_path, BoardCodeSize(board), messages);
  if (!map) return RefusedLaunch(messages.Text().value_or("the program cannot be mapped"));
  if (!map->problems.empty()) return RefusedLaunch(DoesNotFit(*map, board.ChosenChip()));
  ProgrammerCommand programmer{board.Value(BoardItem::kProgrammerCommand).text,
                               board.Value(BoardItem::kProgrammerPort).text,
                               files.BareName(ext::kBoard)};
  std::string program = std::filesystem::absolute(files.Path(ext::kProgram)).string();
  return ProgrammerLaunch(programmer, program, files.ProjectDir());
}

}  // namespace merrow
