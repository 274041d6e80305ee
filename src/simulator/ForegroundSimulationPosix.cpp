// Running the simulator in the foreground on POSIX systems: a child of
// ours in a process group of its own, never started through a shell, its
// console on two pipes and its serial output on a FIFO, all in a private
// folder that goes when the run ends. One loop waits on all of them, and on
// the signals that end the run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/EndingSignalsPosix.h"
#include "common/PrivateFolder.h"
#include "simulator/ForegroundSimulation.h"
#include "tools/ChildProcessPosix.h"
#include "tools/Deadline.h"
#include "tools/ProgramStartPosix.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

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

/// What the simulator's standard error said, its last part when it says a
/// lot.
void KeepErrors(std::string& errors, std::string_view bytes) {
  constexpr size_t kKept = 64 * 1024;
  errors.append(bytes);
  if (errors.size() > kKept) errors.erase(0, errors.size() - kKept);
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
  PrivateFolder folder(simulator_files::kFolderPrefix);
  if (std::optional<std::string> problem = WriteSessionFiles(session, folder))
    return {Failed(std::move(*problem)), 0};
  const std::string fifo_path = folder.File(simulator_files::kSerialOutput);
  folder.Holds(simulator_files::kSerialOutput);
  if (::mkfifo(fifo_path.c_str(), 0600) != 0)
    return {Failed(fifo_path + ": " + std::strerror(errno)), 0};
  // Ours to read; and a writer of ours, held until the simulator has ended,
  // so that reading does not see an end before it has opened the FIFO.
  Descriptor serial_in(::open(fifo_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  Descriptor serial_hold(::open(fifo_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  Pipe console_in, console_out, errors_out;
  if (!serial_in.Open() || !serial_hold.Open() || !console_in.Make(false) ||
      !console_out.Make(true) || !errors_out.Make(true))
    return {Failed(std::string("no pipes for the simulator: ") + std::strerror(errno)), 0};

  LaunchRequest request = session.Request(simulator, folder.Path());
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
  // Without it, the loop looks for the simulator's end every 20 ms.
  Descriptor ended = EndOfChild(pid);

  std::string to_write = session.FirstCommands();
  std::string errors;
  Ending ending = Ending::kNone;
  int output_error = 0;
  const Deadline deadline = DeadlineAfter(timeout);
  GroupEnding group_ending;
  auto end_simulator = [&](Ending why) {
    if (ending != Ending::kNone) return;
    ending = why;
    group_ending.Begin(pid);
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
    std::optional<std::chrono::milliseconds> left = TimeLeft(deadline);
    if (left && left->count() == 0) end_simulator(Ending::kTimeout);
    group_ending.KillWhenDue();
    pollfd fds[5];
    nfds_t count = 0;
    if (ended.Open()) fds[count++] = {ended.Get(), POLLIN, 0};
    if (console_out.read.Open()) fds[count++] = {console_out.read.Get(), POLLIN, 0};
    if (errors_out.read.Open()) fds[count++] = {errors_out.read.Get(), POLLIN, 0};
    fds[count++] = {serial_in.Get(), POLLIN, 0};
    if (!to_write.empty() && console_in.write.Open())
      fds[count++] = {console_in.write.Get(), POLLOUT, 0};
    std::chrono::milliseconds wait = std::min<std::chrono::milliseconds>(
        std::chrono::milliseconds(20), left.value_or(std::chrono::milliseconds(20)));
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
  int status = ReapChild(pid).value_or(ChildEnd{1, 0}).status;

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
      result.outcome = Failed(TimedOutText(request.file, *timeout));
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
