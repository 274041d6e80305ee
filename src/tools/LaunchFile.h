#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ProcessingLog.h"

namespace merrow {

/// What a tool button hands to the outside world: a program or a document,
/// the working directory (empty: the current one) and, for a program, its
/// arguments: first the parameter text, which is the user's option text and
/// split at blanks, then the file names the system builds, each passed as
/// one argument whatever it holds.
struct LaunchRequest {
  std::string file;
  std::string parameters;
  std::string directory;
  std::vector<std::string> file_arguments = {};

  bool operator==(const LaunchRequest&) const = default;
};

/// How a request is carried out: the program with its arguments (`argv[0]`
/// is the program's path) and the directory it starts in. When the request
/// cannot be started, `problem` says why and `argv` is empty.
struct LaunchPlan {
  std::vector<std::string> argv;
  /// "NAME=value" entries the program gets in its environment beside this
  /// process's.
  std::vector<std::string> environment;
  std::string directory;
  /// True when the file is a document, opened rather than started.
  bool document = false;
  std::optional<std::string> problem;
};

/// Finds a program by name; its path, or empty when it is not installed.
using ProgramFinder = std::function<std::string(const std::string& name)>;

/// Looks for an executable `name` in the directories of the search path.
std::string FindProgram(const std::string& name);

/// The program that `given` names: a name without a directory separator is
/// looked up in the search path, as a shell looks up a command (empty when
/// it is not there); anything else is a path, as it stands.
std::string LocateProgram(const std::string& given);

/// Splits a parameter text at blanks (spaces and tabs) into arguments, as the
/// started program would; runs of blanks give no empty arguments and
/// quotation marks have no meaning.
std::vector<std::string> SplitParameters(std::string_view parameters);

/// The extension of a Windows program, lower-cased: "exe", "com" or "bat";
/// empty for any other file.
std::string WindowsProgramExtension(const std::string& path);

/// A program's arguments after `leading` (the program and what starts it):
/// the request's parameter text split at blanks, then each file argument
/// whole.
std::vector<std::string> ProgramArguments(std::vector<std::string> leading,
                                          const LaunchRequest& request);

/// Why a batch file cannot be started with `line` (its path, then its
/// arguments); nothing when it can. cmd expands a %NAME% on the line that
/// starts a batch whatever the quotes, and neither on Windows nor under wine
/// does any escape keep a "%" literal there, so a batch is refused rather
/// than handed an expanded name.
std::optional<std::string> BatchPercentProblem(const std::vector<std::string>& line);

/// The variable through which `wine cmd /c` is given a batch whose path
/// holds a blank.
inline constexpr const char* kBatchVariable = "MERROW_BATCH";

/// Works out how to start `request`: a native executable (an ELF binary or a
/// "#!" script with execute permission) runs directly; a ".exe", ".com" or
/// ".bat" file that is not one runs through wine (unless WineProblemText says
/// why it cannot: a DOS program, say), which hands the arguments on quoted
/// the way Windows programs read their command line (a ".bat" through `wine
/// cmd /c`, by kBatchVariable when its path holds a blank); anything else
/// is a document and is opened by xdg-open with the desktop's associated
/// program. A relative file is taken from the current directory, not from
/// the request's.
LaunchPlan PlanLaunch(const LaunchRequest& request,
                      const ProgramFinder& find_program = FindProgram);

/// Starts `request` detached, in its own session, and returns at once; the
/// started program is never waited for. When it cannot be started, one line
/// naming the file and the reason is appended to `log`.
void LaunchFile(const LaunchRequest& request, ProcessingLog& log);

/// The way a front end starts programs; tests put a recorder in its place.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual void Launch(const LaunchRequest& request, ProcessingLog& log) = 0;
  /// Launches a document that the front end can show another way: when it
  /// is known that the desktop opened it with nothing, `not_opened` runs in
  /// place of a line in the log. Where that cannot be known, it never runs.
  virtual void LaunchDocument(const LaunchRequest& request, ProcessingLog& log,
                              const std::function<void()>& not_opened) {
    static_cast<void>(not_opened);
    Launch(request, log);
  }
};

/// Starts programs for real, through LaunchFile.
class SystemLauncher : public Launcher {
 public:
  void Launch(const LaunchRequest& request, ProcessingLog& log) override {
    LaunchFile(request, log);
  }
};

}  // namespace merrow
