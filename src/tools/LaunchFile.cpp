/*
 * Builds the pieces of a program's command line: where the program is, its arguments in order, and
 * whether a batch file can take them. Parameter text is split at spaces and tabs alone, so quotes
 * in it group nothing.
 */
#include "tools/LaunchFile.h"

#include "common/FileSystem.h"
#include "common/TextRules.h"

namespace merrow {

std::string LocateProgram(const std::string& given) {
  return HasDirectoryPart(given) ? given : FindProgram(given);
}

std::vector<std::string> SplitParameters(std::string_view parameters) {
  std::vector<std::string> arguments;
  size_t pos = 0;
  while (true) {
    pos = parameters.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return arguments;
    size_t end = parameters.find_first_of(" \t", pos);
    // Runs of blanks leave no empty arguments: "-p  a" gives "-p" and "a".
    arguments.emplace_back(parameters.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (end == std::string_view::npos) return arguments;
    pos = end;
  }
}

std::string WindowsProgramExtension(const std::string& path) {
  // Exactly three characters after the dot are looked at, in either case: "Run.EXE" gives "exe",
  // "run.cmd" gives "".
  if (path.size() < 4 || path[path.size() - 4] != '.') return "";
  std::string extension = LowerCase(std::string_view(path).substr(path.size() - 3));
  return extension == "exe" || extension == "com" || extension == "bat" ? extension : "";
}

std::vector<std::string> ProgramArguments(std::vector<std::string> leading,
                                          const LaunchRequest& request) {
  for (std::string& argument : SplitParameters(request.parameters))
    leading.push_back(std::move(argument));
  // File arguments go last and unsplit, so one with blanks stays whole.
  leading.insert(leading.end(), request.file_arguments.begin(), request.file_arguments.end());
  return leading;
}

std::optional<std::string> BatchPercentProblem(const std::vector<std::string>& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i].find('%') == std::string::npos) continue;
    // Element 0 is the program's own path; the first element with a "%" decides the message.
    std::string where = i == 0 ? "its path" : "its argument " + line[i];
    return where +
           " holds a \"%\", which cmd would expand as a variable when it starts the batch file "
           "(rename the file or folder without \"%\")";
  }
  return std::nullopt;
}

}  // namespace merrow
