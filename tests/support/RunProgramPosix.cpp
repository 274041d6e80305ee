// Running a program for a test on POSIX systems.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow::test {

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& directory,
                         const std::vector<std::string>& env_overrides) {
  // Output goes to files, not pipes, so the program never blocks on a full pipe and the parent can
  // wait first and read afterwards.
  TempDir capture;
  std::string out_path = capture.File("out");
  std::string err_path = capture.File("err");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = ::open("/dev/null", O_RDONLY);
    // A failed setup exits with 126 and a failed exec with 127, so the caller sees either as the
    // program's status.
    if (out < 0 || err < 0 || in < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Comes before execvp, so a relative program path containing a slash is resolved from
    // `directory`.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
    // putenv keeps the pointer itself; the strings outlive it here because they stay untouched
    // until the exec.
    for (const std::string& assignment : env_overrides)
      ::putenv(const_cast<char*>(assignment.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int wait_status = 0;
  while (::waitpid(pid, &wait_status, 0) < 0) {
  }
  ProgramResult result;
  // A program ended by a signal gives -1.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

std::string SettingsFolderEntry(const std::string& folder) { return "XDG_CONFIG_HOME=" + folder; }

std::string SettingsFileIn(const std::string& folder) { return folder + "/merrow.ini"; }

}  // namespace merrow::test
