// Asking wine about itself on POSIX systems.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/TextRules.h"
#include "tools/WindowsProgram.h"

namespace merrow {

std::string WineWithout32Bit(const std::string& wine) {
  // Wine says nothing of itself when WINEDEBUG silences it.
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "WINEDEBUG=", 10) != 0) environment.push_back(*entry);
  environment.push_back(nullptr);
  char version[] = "--version";
  std::vector<char*> argv{const_cast<char*>(wine.c_str()), version, nullptr};

  int said[2];
  if (::pipe2(said, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, said[1], STDERR_FILENO);
  pid_t pid;
  int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(said[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while (error == 0 && text.size() < 64 * 1024 &&
         (got = ::read(said[0], buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  // Closed first, so that a wine with more to say is not left waiting to say it.
  ::close(said[0]);
  while (error == 0 && ::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  // Its lines, as one.
  std::string reason;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text).substr(start, end - start));
    if (!line.empty()) {
      if (!reason.empty()) reason += ' ';
      reason += line;
    }
    start = end + 1;
  }
  return reason;
}

}  // namespace merrow
