#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace merrow {

/// The simulated program's serial port as the Simulator window holds it,
/// for the simulator to open by name: on POSIX systems a pseudo-terminal
/// that the event loop watches (SerialLinkPosix.cpp); Windows has none yet
/// (SerialLinkWin32.cpp).
class SerialLink {
 public:
  /// Opens the link; `arrived` is called, in the event loop of `owner`'s
  /// thread, when the program has sent bytes. Raises a Failure naming why
  /// it could not.
  SerialLink(QObject& owner, std::function<void()> arrived);
  ~SerialLink();
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  /// The name the simulator opens.
  const std::string& Path() const;
  /// What the program has sent and this side has not read: empty when
  /// nothing waits.
  std::string Read();
  /// Sends `bytes` to the program: what the link does not take now waits
  /// for it, in order.
  void Send(std::string_view bytes);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace merrow
