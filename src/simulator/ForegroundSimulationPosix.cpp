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

}  // namespace

ForegroundSimulation SimulateInForeground(SimulatorSession& session, const std::string& simulator,
                                          const AnnounceRun& announce, const SerialSink& serial,
                                          std::optional<std::chrono::milliseconds> timeout,
                                          const ForegroundInput* input) {
  // First, so that it goes last: a signal that comes before the folder is
  // removed only gets noted.
  NotedSignals signals;
  PrivateFolder folder(simulator_files::kFolderPrefix);
  if (std::optional<std::string> problem = WriteSessionFiles(session, folder))
    return FailedSimulation(std::move(*problem));
  const std::string fifo_path = folder.File(simulator_files::kSerialOutput);
  folder.Holds(simulator_files::kSerialOutput);
  if (::mkfifo(fifo_path.c_str(), 0600) != 0)
    return FailedSimulation(fifo_path + ": " + std::strerror(errno));
  // Ours to read; and a writer of ours, held until the simulator has ended,
  // so that reading does not see an end before it has opened the FIFO.
  Descriptor serial_in(::open(fifo_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  Descriptor serial_hold(::open(fifo_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  Pipe console_in, console_out, errors_out;
  if (!serial_in.Open() || !serial_hold.Open() || !console_in.Make(false) ||
      !console_out.Make(true) || !errors_out.Make(true))
    return FailedSimulation(std::string("no pipes for the simulator: ") + std::strerror(errno));

  SimulatorStart start = PlanSimulatorStart(session, simulator, folder.Path(), announce);
  if (start.problem) return FailedSimulation(std::move(*start.problem));
  const LaunchRequest& request = start.request;
  const LaunchPlan& plan = start.plan;
  StartedProgram started =
      StartProgram(plan, StartMode::kForeground,
                   {console_out.write.Get(), errors_out.write.Get(), console_in.read.Get()});
  console_out.write.Close();
  errors_out.write.Close();
  console_in.read.Close();
  if (started.failure) return FailedSimulation(StartProblemText(request, plan, started.failure));
  const pid_t pid = started.pid;
  // Without it, the loop looks for the simulator's end every 20 ms.
  Descriptor ended = EndOfChild(pid);

  std::string to_write = session.FirstCommands();
  SimulatorEnd end;
  const Deadline deadline = DeadlineAfter(timeout);
  GroupEnding group_ending;
  auto end_simulator = [&](SimulatorEnding why) {
    if (end.ending != SimulatorEnding::kNone) return;
    end.ending = why;
    group_ending.Begin(pid);
  };
  auto pass_serial = [&](std::string_view bytes) {
    // After a failed write the rest is read and dropped, so that the
    // simulator never waits on the FIFO while it ends.
    if (end.ending == SimulatorEnding::kOutput || serial(bytes)) return;
    end.output_error = errno;
    end_simulator(SimulatorEnding::kOutput);
  };

  bool input_open = input && input->fd >= 0;
  auto take_input = [&]() {
    char buffer[64 * 1024];
    ssize_t got = ::read(input->fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got > 0) {
      to_write += input->take(std::string_view(buffer, static_cast<size_t>(got)));
      return;
    }
    input_open = false;
    to_write += input->take(std::nullopt);
  };

  while (!HasEnded(pid)) {
    // It waits for more commands when the run is over.
    if (session.Finished()) end_simulator(SimulatorEnding::kFinished);
    if (g_noted != 0) end_simulator(SimulatorEnding::kSignal);
    std::optional<std::chrono::milliseconds> left = TimeLeft(deadline);
    if (left && left->count() == 0) end_simulator(SimulatorEnding::kTimeout);
    group_ending.KillWhenDue();
    pollfd fds[6];
    nfds_t count = 0;
    if (input_open) fds[count++] = {input->fd, POLLIN, 0};
    if (ended.Open()) fds[count++] = {ended.Get(), POLLIN, 0};
    // The serial output before the console: what the program sent before
    // a step's report is passed on before the report is taken.
    fds[count++] = {serial_in.Get(), POLLIN, 0};
    if (console_out.read.Open()) fds[count++] = {console_out.read.Get(), POLLIN, 0};
    if (errors_out.read.Open()) fds[count++] = {errors_out.read.Get(), POLLIN, 0};
    if (!to_write.empty() && console_in.write.Open())
      fds[count++] = {console_in.write.Get(), POLLOUT, 0};
    std::chrono::milliseconds most(20);
    std::chrono::milliseconds wait = std::min(most, left.value_or(most));
    timespec span = {0, static_cast<long>(wait.count()) * 1'000'000};
    if (::ppoll(fds, count, &span, signals.WaitMask()) <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      int fd = fds[i].fd;
      if (input_open && fd == input->fd) {
        take_input();
      } else if (fd == console_out.read.Get()) {
        if (!ReadAvailable(fd,
                           [&](std::string_view bytes) { to_write += session.TakeConsole(bytes); }))
          console_out.read.Close();
      } else if (fd == errors_out.read.Get()) {
        if (!ReadAvailable(fd,
                           [&](std::string_view bytes) { KeepSimulatorErrors(end.errors, bytes); }))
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
                  [&](std::string_view bytes) { KeepSimulatorErrors(end.errors, bytes); });
  ChildEnd child = ReapChild(pid).value_or(ChildEnd{1, 0});
  end.status = child.status;
  if (child.signal != 0) {
    end.ended_by = child.signal;
    end.ended_by_name = ::strsignal(child.signal);
  }
  end.signal = g_noted;
  end.signal_name = ::strsignal(g_noted);
  return EndedSimulation(session, end, request.file, timeout);
}

}  // namespace merrow
