// Running a program in the foreground on Windows: started with
// CreateProcessW in a job object of its own, so that a program that runs
// past its time ends with every process it started; waited for. It shares
// this process's console, so Ctrl-C reaches it there as it reaches this
// process, which waits for it to end and then reports the Ctrl-C.

#include <windows.h>

#include <cstring>
#include <memory>

#include "common/FileSystem.h"
#include "common/SystemTextWin32.h"
#include "tools/ConsoleEventsWin32.h"
#include "tools/Deadline.h"
#include "tools/ForegroundRun.h"
#include "tools/LineRelay.h"
#include "tools/ProgramStartWin32.h"
#include "tools/ToolStart.h"

namespace merrow {
namespace {

constexpr int kFailed = 1;

/// A handle closed when it goes.
struct OwnedHandle {
  HANDLE handle = nullptr;
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE h) : handle(h) {}
  ~OwnedHandle() { Close(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  void Close() {
    if (handle && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    handle = nullptr;
  }
};

/// The program's standard output and error, read through pipes and passed
/// on to this process's own as they come; each line is annotated once it
/// has ended, and the annotation written after it on the same stream.
/// Anonymous pipes cannot be waited on together, so the pump looks at them
/// in turn and waits on the program between looks.
class OutputPump {
 public:
  explicit OutputPump(const AnnotateLine& annotate) {
    for (int i = 0; i < 2; ++i) {
      Stream& stream = streams_[i];
      stream.to = i == 0 ? 1 : 2;
      SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
      HANDLE read_end;
      HANDLE write_end;
      if (!::CreatePipe(&read_end, &write_end, &inherited, 0)) continue;
      ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
      stream.read.handle = read_end;
      stream.write.handle = write_end;
      stream.relay = std::make_unique<LineRelay>(
          AnnotatingRelay([&stream](std::string_view bytes) { PassOn(stream, bytes); }, annotate));
    }
  }
  OutputPump(const OutputPump&) = delete;
  OutputPump& operator=(const OutputPump&) = delete;

  StandardHandles ChildEnds() const { return {streams_[0].write.handle, streams_[1].write.handle}; }
  void CloseChildEnds() {
    for (Stream& stream : streams_) stream.write.Close();
  }
  int OutputError() const { return streams_[0].write_error; }
  int ErrorOutputError() const { return streams_[1].write_error; }

  /// Passes the output on until both pipes have closed, or the program has
  /// ended and what waited in the pipes then is passed on, or `deadline`
  /// has passed: false then.
  bool Pump(HANDLE process, Deadline deadline) {
    constexpr DWORD kLookMs = 10;
    for (;;) {
      bool open = false;
      bool read = false;
      for (Stream& stream : streams_) {
        if (!stream.read.handle) continue;
        open = true;
        read = ReadWaiting(stream, kReadSize) > 0 || read;
      }
      if (!open) return true;
      if (::WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
        for (Stream& stream : streams_) Drain(stream);
        return true;
      }
      if (deadline && std::chrono::steady_clock::now() >= *deadline) return false;
      if (read) continue;
      DWORD wait = kLookMs;
      if (auto left = TimeLeft(deadline))
        wait = static_cast<DWORD>(std::min<long long>(left->count(), wait));
      ::WaitForSingleObject(process, wait);
    }
  }

 private:
  struct Stream {
    OwnedHandle read;
    OwnedHandle write;
    int to = -1;
    std::unique_ptr<LineRelay> relay;
    int write_error = 0;
  };

  static constexpr DWORD kReadSize = 64 * 1024;

  static void PassOn(Stream& stream, std::string_view bytes) {
    if (stream.write_error != 0) return;
    if (!WriteFully(stream.to, bytes)) stream.write_error = errno != 0 ? errno : EIO;
  }

  /// Reads up to `most` bytes of what waits in the pipe, without waiting
  /// for more; at its end (every writer gone) closes it. How many it read.
  static DWORD ReadWaiting(Stream& stream, DWORD most) {
    DWORD waiting = 0;
    if (!::PeekNamedPipe(stream.read.handle, nullptr, 0, nullptr, &waiting, nullptr)) {
      Close(stream);
      return 0;
    }
    if (waiting == 0) return 0;
    char buffer[kReadSize];
    DWORD got = 0;
    if (!::ReadFile(stream.read.handle, buffer, std::min({waiting, most, kReadSize}), &got,
                    nullptr) ||
        got == 0) {
      Close(stream);
      return 0;
    }
    stream.relay->Take(std::string_view(buffer, got));
    return got;
  }

  /// Passes on what the pipe holds now, and closes it: what a process the
  /// program left behind writes later is not waited for.
  static void Drain(Stream& stream) {
    if (!stream.read.handle) return;
    DWORD waiting = 0;
    ::PeekNamedPipe(stream.read.handle, nullptr, 0, nullptr, &waiting, nullptr);
    while (waiting > 0 && stream.read.handle) {
      DWORD got = ReadWaiting(stream, waiting);
      if (got == 0) break;
      waiting -= got;
    }
    Close(stream);
  }

  static void Close(Stream& stream) {
    if (!stream.read.handle) return;
    stream.relay->Finish();
    stream.read.Close();
  }

  Stream streams_[2];
};

/// A job object that the program and every process it starts belong to.
OwnedHandle JobForProgram() { return OwnedHandle(::CreateJobObjectW(nullptr, nullptr)); }

/// How the program ended: its exit code, or the exception that ended it.
ForegroundResult ExitOf(HANDLE process, const LaunchRequest& request) {
  DWORD code = 0;
  if (!::GetExitCodeProcess(process, &code))
    return NotStarted(request.file + ": " + std::strerror(ErrnoFromWindowsError(::GetLastError())));
  ForegroundResult result;
  if (code <= 255) {
    result.status = static_cast<int>(code);
    return result;
  }
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
  result.status = kFailed;
  result.problem = request.file + " ended with status " + text;
  return result;
}

}  // namespace

ForegroundResult RunInForeground(const LaunchRequest& request, const AnnounceRun& announce,
                                 std::optional<std::chrono::milliseconds> timeout,
                                 const AnnotateLine& annotate) {
  ToolStart start = DecideToolStart(request);
  if (std::optional<std::string> problem = ForegroundStartProblem(start, request))
    return NotStarted(std::move(*problem));
  const LaunchPlan& plan = start.plan;
  if (!plan.directory.empty() && InfoOf(plan.directory).kind != FileKind::kDirectory)
    return NotStarted(
        CannotStartText(request.file + " in " + plan.directory, std::strerror(ENOENT)));
  if (announce) announce(plan);
  ForegroundResult result;
  bool in_time = true;
  {
    NotedConsoleEvents events;
    std::optional<OutputPump> pump;
    if (annotate) pump.emplace(annotate);
    OwnedHandle job = JobForProgram();
    PROCESS_INFORMATION started;
    bool running = StartSuspended(plan, 0, pump ? pump->ChildEnds() : StandardHandles{}, started);
    if (pump) pump->CloseChildEnds();
    if (!running) return NotStarted(CannotStartText(request.file, std::strerror(errno)));
    OwnedHandle process(started.hProcess);
    // In the job before it runs, so that every process it starts is too.
    bool in_job = job.handle && ::AssignProcessToJobObject(job.handle, process.handle);
    ::ResumeThread(started.hThread);
    ::CloseHandle(started.hThread);
    const Deadline deadline = DeadlineAfter(timeout);
    in_time = !pump || pump->Pump(process.handle, deadline);
    if (in_time) {
      auto left = TimeLeft(deadline);
      in_time = ::WaitForSingleObject(process.handle, left ? static_cast<DWORD>(left->count())
                                                           : INFINITE) == WAIT_OBJECT_0;
    }
    if (!in_time) {
      // Windows has no request to end that a program could act on first.
      if (in_job)
        ::TerminateJobObject(job.handle, kFailed);
      else
        ::TerminateProcess(process.handle, kFailed);
      ::WaitForSingleObject(process.handle, INFINITE);
    }
    if (pump) pump->Pump(process.handle, std::nullopt);  // what it wrote while it ended
    result = ExitOf(process.handle, request);
    if (pump) {
      result.output_error = pump->OutputError();
      result.error_output_error = pump->ErrorOutputError();
    }
  }
  return EndedRun(result, NotedConsoleEvents::Received(), in_time, request.file, timeout);
}

}  // namespace merrow
