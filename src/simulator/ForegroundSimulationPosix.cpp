// Running the simulator in the foreground on POSIX systems: a child of
// ours in a process group of its own, never started through a shell, its
// console on two pipes and its serial output on a FIFO, all in a private
// folder that goes when the run ends. One loop waits on all of them, and on
// the signals that end the run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/EndingSignalsPosix.h"
#include "common/FileSystem.h"
#include "simulator/ForegroundSimulation.h"
#include "simulator/SimulatorUnits.h"
#include "tools/ProgramStartPosix.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

using Clock = std::chrono::steady_clock;

/// The last ending signal that came while the run went on.
volatile sig_atomic_t g_noted = 0;

void Note(int signal) { g_noted = signal; }

/// While it lives, SIGINT, SIGTERM and SIGHUP are blocked, except while the
/// run waits (WaitMask), and only noted when they come: the run ends the
/// simulator and removes its folder before this process ends.
class NotedSignals {
 public:
  NotedSignals() : held_(Note) { g_noted = 0; }
  const sigset_t* WaitMask() const { return held_.WaitMask(); }

 private:
  HeldEndingSignals held_;
};

/// A folder of this run's own under $TMPDIR (else /tmp), readable by this
/// user only; removed, with the files made in it, when it goes.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/merrow-simulate-XXXXXX";
    if (::mkdtemp(pattern.data()))
      path_ = pattern;
    else
      problem_ = "no temporary folder: " + pattern + ": " + std::strerror(errno);
  }
  ~PrivateFolder() {
    if (path_.empty()) return;
    for (const std::string& name : names_) ::unlink(Path(name).c_str());
    ::rmdir(path_.c_str());
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::string& Folder() const { return path_; }
  const std::string& Problem() const { return problem_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  bool Write(const SimulatorFile& file) {
    names_.push_back(file.name);
    int fd = ::open(Path(file.name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteFully(fd, file.bytes);
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) problem_ = Path(file.name) + ": " + std::strerror(errno);
    return written;
  }

  bool MakeFifo(const std::string& name) {
    names_.push_back(name);
    if (::mkfifo(Path(name).c_str(), 0600) == 0) return true;
    problem_ = Path(name) + ": " + std::strerror(errno);
    return false;
  }

 private:
  std::string path_;
  std::string problem_;
  std::vector<std::string> names_;
};

/// A descriptor that closes when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(int fd) {
    Close();
    fd_ = fd;
    return *this;
  }
  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

/// A pipe: the child's end, and ours, which does not block.
struct Pipe {
  Descriptor read;
  Descriptor write;

  bool Make(bool ours_reads) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    int ours = ours_reads ? ends[0] : ends[1];
    ::fcntl(ours, F_SETFL, ::fcntl(ours, F_GETFL) | O_NONBLOCK);
    return true;
  }
};

/// What the simulator's standard error said, its last part when it says a
/// lot.
void KeepErrors(std::string& errors, std::string_view bytes) {
  constexpr size_t kKept = 64 * 1024;
  errors.append(bytes);
  if (errors.size() > kKept) errors.erase(0, errors.size() - kKept);
}

/// Reads what `fd` holds now; the bytes go to `take`. False at its end or
/// on an error, when there is nothing more to read from it.
template <typename Take>
bool ReadAvailable(int fd, Take&& take) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      take(std::string_view(buffer, static_cast<size_t>(got)));
      if (static_cast<size_t>(got) < sizeof buffer) return true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
}

int ExitStatus(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SimulationOutcome Failed(std::string problem) {
  SimulationOutcome outcome;
  outcome.problem = std::move(problem);
  return outcome;
}

/// Why the run ended the simulator: the session had finished, or it had
/// not and a signal, the timeout or the serial output's failure ended it.
enum class Ending { kNone, kFinished, kSignal, kTimeout, kOutput };

}  // namespace

ForegroundSimulation SimulateInForeground(SimulatorSession& session, const std::string& simulator,
                                          const AnnounceRun& announce, const SerialSink& serial,
                                          std::optional<std::chrono::milliseconds> timeout) {
  // First, so that it goes last: a signal that comes before the folder is
  // removed only gets noted.
  NotedSignals signals;
  PrivateFolder folder;
  if (folder.Folder().empty()) return {Failed(folder.Problem()), 0};
  for (const SimulatorFile& file : session.Files())
    if (!folder.Write(file)) return {Failed(folder.Problem()), 0};
  if (!folder.MakeFifo(simulator_files::kSerialOutput)) return {Failed(folder.Problem()), 0};
  // Ours to read; and a writer of ours, held until the simulator has ended,
  // so that reading does not see an end before it has opened the FIFO.
  const std::string fifo_path = folder.Path(simulator_files::kSerialOutput);
  Descriptor serial_in(::open(fifo_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  Descriptor serial_hold(::open(fifo_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  Pipe console_in, console_out, errors_out;
  if (!serial_in.Open() || !serial_hold.Open() || !console_in.Make(false) ||
      !console_out.Make(true) || !errors_out.Make(true))
    return {Failed(std::string("no pipes for the simulator: ") + std::strerror(errno)), 0};

  LaunchRequest request = session.Request(simulator, folder.Folder());
  ToolStart start = DecideToolStart(request);
  if (std::optional<std::string> problem = ForegroundStartProblem(start, request))
    return {Failed(std::move(*problem)), 0};
  const LaunchPlan& plan = start.plan;
  if (announce) announce(plan);
  StartedProgram started =
      StartProgram(plan, StartMode::kForeground,
                   {console_out.write.Get(), errors_out.write.Get(), console_in.read.Get()});
  console_out.write.Close();
  errors_out.write.Close();
  console_in.read.Close();
  if (started.failure) return {Failed(StartProblemText(request, plan, started.failure)), 0};
  const pid_t pid = started.pid;
  // Readable once the simulator has ended, so that the wait ends then; on
  // kernels before 5.3 the loop looks for its end every 20 ms instead.
  Descriptor ended(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));

  std::string to_write = session.FirstCommands();
  std::string errors;
  Ending ending = Ending::kNone;
  int output_error = 0;
  std::optional<Clock::time_point> deadline;
  if (timeout) deadline = Clock::now() + *timeout;
  std::optional<Clock::time_point> kill_at;  // when an ended simulator gets SIGKILL
  auto end_simulator = [&](Ending why) {
    if (ending != Ending::kNone) return;
    ending = why;
    ::kill(-pid, SIGTERM);
    kill_at = Clock::now() + kGracePeriod;
  };
  auto pass_serial = [&](std::string_view bytes) {
    // After a failed write the rest is read and dropped, so that the
    // simulator never waits on the FIFO while it ends.
    if (ending == Ending::kOutput || serial(bytes)) return;
    output_error = errno;
    end_simulator(Ending::kOutput);
  };

  while (!HasEnded(pid)) {
    // It waits for more commands when the run is over.
    if (session.Finished()) end_simulator(Ending::kFinished);
    if (g_noted != 0) end_simulator(Ending::kSignal);
    auto now = Clock::now();
    if (deadline && now >= *deadline) end_simulator(Ending::kTimeout);
    if (kill_at && now >= *kill_at) {
      ::kill(-pid, SIGKILL);
      kill_at.reset();
    }
    pollfd fds[5];
    nfds_t count = 0;
    if (ended.Open()) fds[count++] = {ended.Get(), POLLIN, 0};
    if (console_out.read.Open()) fds[count++] = {console_out.read.Get(), POLLIN, 0};
    if (errors_out.read.Open()) fds[count++] = {errors_out.read.Get(), POLLIN, 0};
    fds[count++] = {serial_in.Get(), POLLIN, 0};
    if (!to_write.empty() && console_in.write.Open())
      fds[count++] = {console_in.write.Get(), POLLOUT, 0};
    auto wait = std::chrono::milliseconds(20);
    if (deadline)
      wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                std::max(*deadline - now, Clock::duration::zero())));
    timespec span = {0, static_cast<long>(wait.count()) * 1'000'000};
    if (::ppoll(fds, count, &span, signals.WaitMask()) <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      int fd = fds[i].fd;
      if (fd == console_out.read.Get()) {
        if (!ReadAvailable(fd,
                           [&](std::string_view bytes) { to_write += session.TakeConsole(bytes); }))
          console_out.read.Close();
      } else if (fd == errors_out.read.Get()) {
        if (!ReadAvailable(fd, [&](std::string_view bytes) { KeepErrors(errors, bytes); }))
          errors_out.read.Close();
      } else if (fd == serial_in.Get()) {
        ReadAvailable(fd, pass_serial);
      } else if (fd == console_in.write.Get()) {
        ssize_t put = ::write(fd, to_write.data(), to_write.size());
        if (put > 0)
          to_write.erase(0, static_cast<size_t>(put));
        else if (put < 0 && errno != EINTR && errno != EAGAIN)
          console_in.write.Close();
      }
    }
  }
  // What it wrote before it ended; the FIFO ends once our writer is gone.
  serial_hold.Close();
  ReadAvailable(serial_in.Get(), pass_serial);
  if (console_out.read.Open())
    ReadAvailable(console_out.read.Get(),
                  [&](std::string_view bytes) { to_write += session.TakeConsole(bytes); });
  if (errors_out.read.Open())
    ReadAvailable(errors_out.read.Get(),
                  [&](std::string_view bytes) { KeepErrors(errors, bytes); });
  int status = ExitStatus(pid);

  ForegroundSimulation result;
  switch (ending) {
    case Ending::kNone:
    case Ending::kFinished:
      result.outcome = session.Outcome(status, errors);
      break;
    case Ending::kSignal:
      result.ending_signal = g_noted;
      result.outcome = Failed(std::string("the simulator was ended by signal ") +
                              std::to_string(g_noted) + " (" + ::strsignal(g_noted) + ")");
      break;
    case Ending::kTimeout:
      result.outcome = Failed(request.file + " ran longer than the timeout of " +
                              LimitText(*timeout) + " and was ended");
      break;
    case Ending::kOutput:
      result.serial_unwritten = true;
      result.outcome = Failed(std::string("the serial output could not be written: ") +
                              std::strerror(output_error));
      break;
  }
  return result;
}

}  // namespace merrow
