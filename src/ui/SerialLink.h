#pragma once

#include <QObject>
#include <QProcess>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/PrivateFolder.h"
#include "simulator/StepPolicy.h"

namespace merrow {

/// The simulated program's serial port as the Simulator window holds it:
/// on POSIX systems a pseudo-terminal that s51 opens by name and the event
/// loop watches (SerialLinkPosix.cpp); on Windows s51.exe's standard input,
/// a pipe in no-wait mode, and a file in the run's folder that it writes
/// and this side reads as it grows (SerialLinkWin32.cpp).
class SerialLink {
 public:
  /// Opens the link for a run in `folder`; `arrived` is called, in the
  /// event loop of `owner`'s thread, when the program has sent bytes.
  /// Raises a Failure naming why it could not.
  SerialLink(QObject& owner, PrivateFolder& folder, std::function<void()> arrived);
  ~SerialLink();
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  /// Where s51 finds the port, and how often it is to look at its input.
  WatchedSerial Watched() const;
  /// The path of the terminal s51 opens, which a debugged run's steps
  /// take; nothing where the port is no terminal (Windows).
  std::optional<std::string> Terminal() const;
  /// Gives the port to `process` before it starts, where s51 takes it from
  /// its parent (Windows: its standard input).
  void GiveTo(QProcess& process);
  /// What the program has sent and this side has not read: empty when
  /// nothing waits.
  std::string Read();
  /// Sends `bytes` to the program: what the link does not take now waits
  /// for it, in order. Raises a Failure for bytes that cannot reach it.
  void Send(std::string_view bytes);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace merrow
