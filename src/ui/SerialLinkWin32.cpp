// The serial port on Windows. s51.exe cannot take the port from a terminal
// or a pipe it opens by name (its reads there wait until a byte comes, and
// so stop the run), and a file it opens is read once to its end. What works
// is its standard input named as the serial input (-S in=-): a pipe whose
// read end is in no-wait mode, where a read with nothing to read returns
// at once. What the program sends goes to a file in the run's folder that
// this side reads as it grows. Both are in the C library's text mode on
// s51.exe's side, which TextModeSerial.h undoes.
//
// s51.exe's look at that input at every cycle costs a round trip to the
// system under wine (a 20,000-instruction step takes half a second or more
// so, 15 to 35 ms without), so it looks so only while typed bytes are due
// (WatchedSerial::checks_input_always is false).

#include <windows.h>

#include <QTimer>

#include "common/Failure.h"
#include "common/SystemTextWin32.h"
#include "common/TextRules.h"
#include "simulator/SimulatorSession.h"
#include "simulator/TextModeSerial.h"
#include "ui/SerialLink.h"

namespace merrow {
namespace {

/// How often the output file is looked at: a file gives no sign when it
/// grows.
constexpr int kLookMs = 5;

void Close(HANDLE& handle) {
  if (handle && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  handle = nullptr;
}

[[noreturn]] void FailWithSystemError(const std::string& what) {
  throw Failure(what + ": " + std::strerror(ErrnoFromWindowsError(::GetLastError())));
}

}  // namespace

struct SerialLink::Parts {
  HANDLE input_read = nullptr;   // s51.exe's standard input, inherited
  HANDLE input_write = nullptr;  // ours, to type to it
  HANDLE output = nullptr;       // the serial output file, to read
  QTimer* looker = nullptr;
  TextModeSerialOutput output_text;
  std::string arrived_bytes;  // the program's bytes not read yet

  ~Parts() {
    delete looker;
    Close(input_read);
    Close(input_write);
    Close(output);
  }

  /// Takes what the file gained; true when that holds bytes of the program.
  bool TakeOutput() {
    char buffer[64 * 1024];
    DWORD got = 0;
    size_t before = arrived_bytes.size();
    while (::ReadFile(output, buffer, sizeof buffer, &got, nullptr) && got > 0)
      arrived_bytes += output_text.Take(std::string_view(buffer, got));
    return arrived_bytes.size() != before;
  }
};

SerialLink::SerialLink(QObject& owner, PrivateFolder& folder, std::function<void()> arrived)
    : parts_(std::make_unique<Parts>()) {
  Parts& parts = *parts_;
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  if (!::CreatePipe(&parts.input_read, &parts.input_write, &inherited, 0))
    FailWithSystemError("no serial input for the simulator");
  ::SetHandleInformation(parts.input_write, HANDLE_FLAG_INHERIT, 0);
  DWORD no_wait = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (!::SetNamedPipeHandleState(parts.input_read, &no_wait, nullptr, nullptr))
    FailWithSystemError("no serial input for the simulator");
  // Made empty here and read as s51.exe writes it, which its sharing allows.
  folder.Holds(simulator_files::kSerialOutput);
  std::string output_path = folder.File(simulator_files::kSerialOutput);
  parts.output = ::CreateFileW(Wide(output_path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (parts.output == INVALID_HANDLE_VALUE) {
    parts.output = nullptr;
    FailWithSystemError(output_path);
  }
  parts.looker = new QTimer(&owner);
  parts.looker->setInterval(kLookMs);
  QObject::connect(parts.looker, &QTimer::timeout, &owner, [&parts, arrived = std::move(arrived)] {
    if (parts.TakeOutput()) arrived();
  });
  parts.looker->start();
}

SerialLink::~SerialLink() = default;

WatchedSerial SerialLink::Watched() const {
  return {{"-S", std::string("in=-,out=") + simulator_files::kSerialOutput}, false};
}

std::optional<std::string> SerialLink::Terminal() const { return std::nullopt; }

void SerialLink::GiveTo(QProcess& process) {
  // Around the modifier already set (the job that the program joins).
  auto before = process.createProcessArgumentsModifier();
  HANDLE input = parts_->input_read;
  process.setCreateProcessArgumentsModifier(
      [before, input](QProcess::CreateProcessArguments* arguments) {
        if (before) before(arguments);
        arguments->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        arguments->startupInfo->hStdInput = input;
        arguments->inheritHandles = TRUE;
      });
}

std::string SerialLink::Read() {
  // What came since the last look too: at the run's end nothing more comes.
  parts_->TakeOutput();
  std::string bytes = std::move(parts_->arrived_bytes);
  parts_->arrived_bytes.clear();
  return bytes;
}

void SerialLink::Send(std::string_view bytes) {
  if (std::optional<size_t> cut = TextModeInputEnd(bytes))
    throw Failure("the byte 1A at offset " + Decimal(*cut) +
                  " cannot be sent: s51.exe on Windows reads its serial input as text and "
                  "would end it there");
  std::string piped = TextModeSerialInput(bytes);
  DWORD put = 0;
  // A pipe's buffer holds far more than a person types.
  if (!::WriteFile(parts_->input_write, piped.data(), static_cast<DWORD>(piped.size()), &put,
                   nullptr))
    FailWithSystemError("the serial input");
}

}  // namespace merrow
