// Running the simulator in the foreground on Windows, with the s51.exe a
// Windows user has (built unmodified from the same source as Debian's s51):
// a child of ours in a job object that ends with this process, never
// started through a shell, in a private folder under the user's temporary
// folder that goes when the run ends.
//
// Two things of s51.exe's own are undone here. Its console reader reads a
// pipe with a read that waits for more input, twice for each line, so a
// reply would come only after the next command; the read end it gets is
// therefore in the pipe's no-wait mode, where a read with nothing to read
// returns at once, and the dialogue goes as it does on Linux. Its serial
// files are opened in the C library's text mode; TextModeSerial.h undoes
// that, and an input holding a 0x1A byte, which the text-mode reading ends
// at, is refused before the start. Its standard output and error go to
// files in the run's folder that the loop reads as they grow, as it reads
// the serial output.

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/PrivateFolder.h"
#include "common/SystemTextWin32.h"
#include "common/TextRules.h"
#include "simulator/ForegroundSimulation.h"
#include "simulator/SimulationText.h"
#include "simulator/TextModeSerial.h"
#include "tools/ConsoleEventsWin32.h"
#include "tools/ProgramStartWin32.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

using Clock = std::chrono::steady_clock;

/// A handle closed when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(HANDLE handle) {
    Close();
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    return *this;
  }
  HANDLE Get() const { return handle_; }
  bool Open() const { return handle_ != nullptr; }
  void Close() {
    if (handle_) ::CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

/// "what: the system's reason", for the error of the call that just failed.
std::string SystemProblem(const std::string& what) {
  return what + ": " + std::strerror(ErrnoFromWindowsError(::GetLastError()));
}

/// The pipe of the simulator's console commands: its end, inherited, in the
/// pipe's no-wait mode, where a read with nothing to read returns at once
/// (its console reader's read would otherwise wait for the next command
/// before it runs the one it has); and ours, to write.
struct CommandPipe {
  Handle read;
  Handle write;

  bool Make() {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE ends[2];
    if (!::CreatePipe(&ends[0], &ends[1], &inherited, 0)) return false;
    read = ends[0];
    write = ends[1];
    ::SetHandleInformation(ends[1], HANDLE_FLAG_INHERIT, 0);
    DWORD no_wait = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    return ::SetNamedPipeHandleState(ends[0], &no_wait, nullptr, nullptr);
  }
};

/// A file in the run's folder that the simulator writes and this process
/// reads as it grows: its standard output or error. Under wine, as on
/// Windows, a write to a file costs less than one to a pipe, and s51 writes
/// its replies in many small pieces.
struct FileChannel {
  Handle child;  // inherited: the simulator's, to write
  Handle ours;   // to read

  bool Make(PrivateFolder& folder, const std::string& name) {
    folder.Holds(name);
    std::wstring path = Wide(folder.File(name));
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    child = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShared, &inherited, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (!child.Open()) return false;
    ours = ::CreateFileW(path.c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_TEMPORARY, nullptr);
    return ours.Open();
  }
};

/// Gives what the file `source` holds past what was read of it before to
/// `take`; it may grow later.
template <typename Take>
void ReadAvailable(HANDLE source, Take&& take) {
  char buffer[64 * 1024];
  DWORD got = 0;
  while (::ReadFile(source, buffer, sizeof buffer, &got, nullptr) && got > 0)
    take(std::string_view(buffer, got));
}

/// Writes what it can of `bytes` to `sink` (a pipe); false when the pipe
/// is gone.
bool WriteSome(HANDLE sink, std::string& bytes) {
  DWORD put = 0;
  if (!::WriteFile(sink, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr))
    return false;
  bytes.erase(0, put);
  return true;
}

/// The files of the simulator's standard output and error, in the run's
/// folder beside those the session names.
constexpr const char* kConsoleOutput = "console-out";
constexpr const char* kErrorOutput = "console-errors";

/// A job whose processes end when its last handle, ours, closes: so the
/// simulator ends with this process, however that ends.
Handle JobEndingWithUs() {
  Handle job(::CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job.Open())
    ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

/// The status a simulator that the run ended gets.
constexpr UINT kEndedStatus = 1;

}  // namespace

ForegroundSimulation SimulateInForeground(SimulatorSession& session, const std::string& simulator,
                                          const AnnounceRun& announce, const SerialSink& serial,
                                          std::optional<std::chrono::milliseconds> timeout,
                                          const ForegroundInput* input) {
  // A debugger's client waits on standard input beside s51.exe's files,
  // which this loop does not yet.
  if (input) return FailedSimulation(kNoDebuggingOnWindows);
  if (std::optional<size_t> cut = TextModeInputEnd(session.Run().serial_input))
    return FailedSimulation("the serial input holds the byte 1A at offset " + Decimal(*cut) +
                            ", where s51.exe on Windows ends its serial input (its serial files "
                            "are read as text)");
  NotedConsoleEvents events;
  PrivateFolder folder(simulator_files::kFolderPrefix);
  if (std::optional<std::string> problem =
          WriteSessionFiles(session, folder, SerialInputForm::kTextMode))
    return FailedSimulation(std::move(*problem));
  // Made empty here and read as s51.exe writes it, which its sharing allows.
  folder.Holds(simulator_files::kSerialOutput);
  const std::string output_path = folder.File(simulator_files::kSerialOutput);
  Handle serial_out(::CreateFileW(Wide(output_path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
  if (!serial_out.Open()) return FailedSimulation(SystemProblem(output_path));
  CommandPipe console_in;
  FileChannel console_out, errors_out;
  if (!console_in.Make() || !console_out.Make(folder, kConsoleOutput) ||
      !errors_out.Make(folder, kErrorOutput))
    return FailedSimulation(SystemProblem("no console for the simulator"));

  SimulatorStart start = PlanSimulatorStart(session, simulator, folder.Path(), announce);
  if (start.problem) return FailedSimulation(std::move(*start.problem));
  const LaunchRequest& request = start.request;
  const LaunchPlan& plan = start.plan;
  Handle job = JobEndingWithUs();
  PROCESS_INFORMATION started;
  // Without a console: its standard handles are ours, and Ctrl-C comes to
  // this process, which ends it. A hidden console of its own would cost a
  // console host process (under wine, a program start as long as its own).
  bool running = StartSuspended(
      plan, DETACHED_PROCESS,
      {console_out.child.Get(), errors_out.child.Get(), console_in.read.Get()}, started);
  console_out.child.Close();
  errors_out.child.Close();
  console_in.read.Close();
  if (!running) return FailedSimulation(CannotStartText(request.file, std::strerror(errno)));
  Handle process(started.hProcess);
  // In the job before it runs, so that it cannot outlive this process.
  bool in_job = job.Open() && ::AssignProcessToJobObject(job.Get(), process.Get());
  ::ResumeThread(started.hThread);
  ::CloseHandle(started.hThread);

  std::string to_write = session.FirstCommands();
  TextModeSerialOutput serial_bytes;
  SimulatorEnd end;
  std::optional<Clock::time_point> deadline;
  if (timeout) deadline = Clock::now() + *timeout;
  auto end_simulator = [&](SimulatorEnding why) {
    if (end.ending != SimulatorEnding::kNone) return;
    end.ending = why;
    // Windows has no request to end that a program could act on first.
    if (in_job)
      ::TerminateJobObject(job.Get(), kEndedStatus);
    else
      ::TerminateProcess(process.Get(), kEndedStatus);
  };
  auto pass_serial = [&](std::string_view file_bytes) {
    std::string bytes = serial_bytes.Take(file_bytes);
    if (end.ending == SimulatorEnding::kOutput || bytes.empty() || serial(bytes)) return;
    end.output_error = errno;
    end_simulator(SimulatorEnding::kOutput);
  };
  auto take_console = [&](std::string_view bytes) { to_write += session.TakeConsole(bytes); };
  auto keep_errors = [&](std::string_view bytes) { KeepSimulatorErrors(end.errors, bytes); };

  // A file gives no sign when it grows: the loop looks at each in turn and
  // waits on the simulator between looks.
  constexpr DWORD kLookMs = 2;
  while (::WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
    // It waits for more commands when the run is over.
    if (session.Finished()) end_simulator(SimulatorEnding::kFinished);
    if (NotedConsoleEvents::Received() != 0) end_simulator(SimulatorEnding::kSignal);
    if (deadline && Clock::now() >= *deadline) end_simulator(SimulatorEnding::kTimeout);
    if (end.ending != SimulatorEnding::kNone) break;
    ReadAvailable(console_out.ours.Get(), take_console);
    ReadAvailable(errors_out.ours.Get(), keep_errors);
    ReadAvailable(serial_out.Get(), pass_serial);
    if (!to_write.empty() && console_in.write.Open() &&
        !WriteSome(console_in.write.Get(), to_write))
      console_in.write.Close();
    if (session.Finished() || NotedConsoleEvents::Received() != 0) continue;
    ::WaitForSingleObject(process.Get(), kLookMs);
  }
  ::WaitForSingleObject(process.Get(), INFINITE);
  // What it wrote before it ended.
  ReadAvailable(serial_out.Get(), pass_serial);
  if (end.ending != SimulatorEnding::kOutput) {
    std::string rest = serial_bytes.Finish();
    if (!rest.empty() && !serial(rest)) {
      end.ending = SimulatorEnding::kOutput;
      end.output_error = errno;
    }
  }
  ReadAvailable(console_out.ours.Get(), take_console);
  ReadAvailable(errors_out.ours.Get(), keep_errors);
  DWORD code = 0;
  ::GetExitCodeProcess(process.Get(), &code);
  end.status = code <= 255 ? static_cast<int>(code) : 1;
  end.signal = NotedConsoleEvents::Received();
  end.signal_name = "Interrupt";
  return EndedSimulation(session, end, request.file, timeout);
}

}  // namespace merrow
