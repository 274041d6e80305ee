#pragma once

#include <QObject>
#include <QProcess>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// s51's console as the Simulator window talks to it: on POSIX systems the
/// standard input and output of its QProcess (SimulatorConsolePosix.cpp);
/// on Windows a named pipe of this process's that s51.exe opens, since its
/// standard input carries the serial port there (SimulatorConsoleWin32.cpp).
class SimulatorConsole {
 public:
  /// Ready for a run; `arrived` is called, in the event loop of `owner`'s
  /// thread, when s51 has printed more. Raises a Failure naming why it
  /// could not.
  SimulatorConsole(QObject& owner, std::function<void()> arrived);
  ~SimulatorConsole();
  SimulatorConsole(const SimulatorConsole&) = delete;
  SimulatorConsole& operator=(const SimulatorConsole&) = delete;

  /// The arguments that give s51 this console; none for its standard
  /// input and output.
  std::vector<std::string> Arguments() const;
  /// The console is that of `process`, which runs s51 with Arguments() and
  /// is not started yet.
  void Attach(QProcess& process);
  /// Sends `commands` to s51, in order after those sent before.
  void Write(std::string_view commands);
  /// What s51 printed and was not read yet: empty when nothing waits.
  std::string Read();
  /// No more commands come; s51 may still print.
  void CloseWrite();
  /// True when s51 does not end by the commands that end a run through
  /// this console: the front end ends it once they have been answered.
  bool OutlivesTheRun() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace merrow
