// s51.exe's console on Windows: a named pipe of ours (-c \\.\pipe\NAME),
// since its standard input is the serial port (SerialLinkWin32.cpp). It
// opens the name twice, once to read and once to write, so the pipe has two
// instances; which one it reads is learnt from which one its first reply
// comes on, and until then the commands go to both (it never reads the
// other, so nothing comes of them there).
//
// Its console reader waits in a read for more input after each line before
// it runs the line, and a pipe it opened itself cannot be put in no-wait
// mode from here; so while it runs, a blank is written every few
// milliseconds, which ends each waiting read and changes no command.
//
// The pipe's instances are ours alone: the first instance of the name is
// made here (else the making fails), only this user may open it, and no
// other computer; s51.exe takes both instances, after which nobody else
// can open the name.

#include <windows.h>
// After windows.h, whose declarations it needs.
#include <sddl.h>

#include <QTimer>
#include <array>
#include <atomic>

#include "common/Failure.h"
#include "common/SystemTextWin32.h"
#include "common/TextRules.h"
#include "ui/SimulatorConsole.h"

namespace merrow {
namespace {

/// How often the pipe is looked at and a blank written.
constexpr int kLookMs = 3;

[[noreturn]] void FailWithSystemError(const std::string& what) {
  throw Failure(what + ": " + std::strerror(ErrnoFromWindowsError(::GetLastError())));
}

/// A name no other run of this process or another has now.
std::string PipeName() {
  static std::atomic<unsigned> runs{0};
  return "\\\\.\\pipe\\merrow-simulator-" + Decimal(::GetCurrentProcessId()) + "-" +
         Decimal(++runs) + "-" + Decimal(::GetTickCount64());
}

/// A security descriptor that lets only this process's user in; freed with
/// LocalFree.
PSECURITY_DESCRIPTOR OnlyThisUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  std::array<char, 256> buffer{};
  DWORD size = 0;
  bool known = ::GetTokenInformation(token, TokenUser, buffer.data(),
                                     static_cast<DWORD>(buffer.size()), &size);
  ::CloseHandle(token);
  wchar_t* sid = nullptr;
  if (!known ||
      !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid))
    return nullptr;
  std::wstring text = std::wstring(L"D:P(A;;GA;;;") + sid + L")";
  ::LocalFree(sid);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
    return nullptr;
  return descriptor;
}

/// One instance of the pipe, with its pending connection and operations.
struct Instance {
  HANDLE pipe = nullptr;
  OVERLAPPED connecting = {};
  bool connected = false;

  ~Instance() {
    if (pipe) {
      ::CancelIo(pipe);
      ::CloseHandle(pipe);
    }
    if (connecting.hEvent) ::CloseHandle(connecting.hEvent);
  }

  bool Make(const std::wstring& name, bool first, SECURITY_ATTRIBUTES* security) {
    DWORD open_mode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    pipe = ::CreateNamedPipeW(
        name.c_str(), open_mode,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 2, 64 * 1024,
        64 * 1024, 0, security);
    if (pipe == INVALID_HANDLE_VALUE) {
      pipe = nullptr;
      return false;
    }
    connecting.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (::ConnectNamedPipe(pipe, &connecting)) return connected = true;
    DWORD error = ::GetLastError();
    if (error == ERROR_PIPE_CONNECTED) connected = true;
    return connected || error == ERROR_IO_PENDING;
  }

  bool Connected() {
    if (!connected && ::WaitForSingleObject(connecting.hEvent, 0) == WAIT_OBJECT_0)
      connected = true;
    return connected;
  }

  /// Waits for an operation begun on the pipe with `operation`.
  bool Complete(BOOL begun, OVERLAPPED& operation, DWORD& moved) {
    if (!begun && ::GetLastError() != ERROR_IO_PENDING) return false;
    return ::GetOverlappedResult(pipe, &operation, &moved, TRUE);
  }

  bool Write(std::string_view bytes) {
    OVERLAPPED operation = {};
    DWORD put = 0;
    return Complete(
        ::WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &operation),
        operation, put);
  }

  /// What the pipe holds now, added to `text`.
  void ReadInto(std::string& text) {
    DWORD available = 0;
    while (Connected() && ::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) &&
           available > 0) {
      std::string buffer(available, '\0');
      OVERLAPPED operation = {};
      DWORD got = 0;
      if (!Complete(::ReadFile(pipe, buffer.data(), available, nullptr, &operation), operation,
                    got))
        return;
      text.append(buffer.data(), got);
    }
  }
};

}  // namespace

struct SimulatorConsole::Parts {
  std::string name;
  std::array<Instance, 2> instances;
  /// The instance s51 reads, once known.
  Instance* commands = nullptr;
  /// What came on each instance and was not read yet; the replies.
  std::array<std::string, 2> printed;
  /// The commands given before both instances were taken.
  std::string waiting;
  QTimer* looker = nullptr;

  ~Parts() { delete looker; }

  void Send(std::string_view bytes) {
    if (commands) {
      commands->Write(bytes);
      return;
    }
    for (Instance& instance : instances)
      if (instance.Connected()) instance.Write(bytes);
  }

  void Look(const std::function<void()>& arrived) {
    bool both = instances[0].Connected() && instances[1].Connected();
    if (both && !waiting.empty()) {
      Send(waiting);
      waiting.clear();
    }
    bool more = false;
    for (size_t i = 0; i < instances.size(); ++i) {
      size_t before = printed[i].size();
      instances[i].ReadInto(printed[i]);
      if (printed[i].size() == before) continue;
      more = true;
      // s51 prints on the instance it writes: it reads the other one.
      if (!commands) commands = &instances[1 - i];
    }
    if (both) Send(" ");
    if (more) arrived();
  }
};

SimulatorConsole::SimulatorConsole(QObject& owner, std::function<void()> arrived)
    : parts_(std::make_unique<Parts>()) {
  Parts& parts = *parts_;
  parts.name = PipeName();
  std::wstring name = Wide(parts.name);
  PSECURITY_DESCRIPTOR descriptor = OnlyThisUser();
  SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
  bool made = descriptor && parts.instances[0].Make(name, true, &security) &&
              parts.instances[1].Make(name, false, &security);
  if (descriptor) ::LocalFree(descriptor);
  if (!made) FailWithSystemError("no console for the simulator");
  parts.looker = new QTimer(&owner);
  parts.looker->setTimerType(Qt::PreciseTimer);
  parts.looker->setInterval(kLookMs);
  QObject::connect(parts.looker, &QTimer::timeout, &owner,
                   [&parts, arrived = std::move(arrived)] { parts.Look(arrived); });
  parts.looker->start();
}

SimulatorConsole::~SimulatorConsole() = default;

std::vector<std::string> SimulatorConsole::Arguments() const { return {"-c", parts_->name}; }

void SimulatorConsole::Attach(QProcess&) {
  // s51.exe opens the pipe by name; its standard output has nothing of it.
}

void SimulatorConsole::Write(std::string_view commands) {
  Parts& parts = *parts_;
  if (parts.instances[0].Connected() && parts.instances[1].Connected() && parts.waiting.empty())
    parts.Send(commands);
  else
    parts.waiting += commands;
}

std::string SimulatorConsole::Read() {
  Parts& parts = *parts_;
  std::string text;
  for (size_t i = 0; i < parts.instances.size(); ++i) {
    parts.instances[i].ReadInto(parts.printed[i]);
    text += parts.printed[i];
    parts.printed[i].clear();
  }
  return text;
}

void SimulatorConsole::CloseWrite() {
  // The blanks go on: s51.exe's waiting read must end for the last
  // commands to run.
}

bool SimulatorConsole::OutlivesTheRun() const {
  // s51.exe may go on after the "kill" given on a console of -c: seen when
  // the run was stopped while a step ran.
  return true;
}

}  // namespace merrow
