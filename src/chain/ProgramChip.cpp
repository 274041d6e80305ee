#include "chain/ProgramChip.h"

#include <cerrno>
#include <filesystem>

#include "board/AvrdudePartFile.h"
#include "board/ProgrammerPresets.h"
#include "chain/CodeSizeSetting.h"
#include "chain/ProgramFreshness.h"
#include "chain/ProgramMap.h"
#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/ReplacementFile.h"
#include "memory/BinaryImage.h"
#include "preprocess/PreProcess.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "tools/CommandTemplate.h"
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

/// Makes what the programmer command takes besides the HEX file: the binary
/// image for %b, written anew each time, and the avrdude part file when the
/// command names it and the project's folder has none (one there is the
/// user's, and stays).
void MakeProgrammerFiles(const std::string& command, const ProjectFiles& files,
                         const ProgramImages& images, std::uint64_t code_size) {
  if (UsesPlaceholder(command, 'b') &&
      !ReplaceFile(images.binary_path,
                   BinaryImage(ReadIntelHex(files.Path(ext::kProgram)), code_size)))
    throw FileFailureFromErrno(errno != 0 ? errno : EIO, images.binary_path);
  if (command.find(kAvrdudePartFileName) != std::string::npos)
    WriteNewFile(files.ProjectDir() + "/" + std::string(kAvrdudePartFileName),
                 AvrdudePartFileText());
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
  std::string command = board.Value(BoardItem::kProgrammerCommand).text;
  ProgrammerCommand programmer{command, board.Value(BoardItem::kProgrammerPort).text,
                               files.BareName(ext::kBoard), HowToInstall(command).value_or("")};
  ProgramImages images{std::filesystem::absolute(files.Path(ext::kProgram)).string(),
                       std::filesystem::absolute(files.Path(ext::kBinaryImage)).string()};
  ToolLaunch launch = ProgrammerLaunch(programmer, images, files.ProjectDir());
  if (!launch.Refused()) MakeProgrammerFiles(command, files, images, BoardCodeSize(board));
  return launch;
}

}  // namespace merrow
