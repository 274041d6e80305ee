// Windows: no serial link for the Simulator window yet. s51.exe there takes
// its serial port as files, which merrow-cli simulate reads; the window's
// live terminal is not made for them yet, and says so.

#include "common/Failure.h"
#include "ui/SerialLink.h"

namespace merrow {

struct SerialLink::Parts {
  std::string path;
};

SerialLink::SerialLink(QObject&, std::function<void()>) {
  throw Failure(
      "The Simulator window does not run on Windows yet: merrow-cli simulate runs the program");
}

SerialLink::~SerialLink() = default;

const std::string& SerialLink::Path() const { return parts_->path; }

std::string SerialLink::Read() { return {}; }

void SerialLink::Send(std::string_view) {}

}  // namespace merrow
