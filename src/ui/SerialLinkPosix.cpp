/*
 * Links the event loop to the program's serial port through one pseudo-terminal descriptor,
 * watched by a notifier for each direction. Bytes to send join a single queue and leave it from
 * the front, so their order holds however few the terminal takes at once.
 */
#include <QSocketNotifier>

#include "tools/PseudoTerminal.h"
#include "ui/SerialLink.h"

namespace merrow {

struct SerialLink::Parts {
  PseudoTerminal terminal;
  QSocketNotifier* reader = nullptr;
  QSocketNotifier* writer = nullptr;
  std::string pending;  // sent bytes the terminal has not taken yet

  void Write() {
    pending.erase(0, terminal.Write(pending));
    writer->setEnabled(!pending.empty());
  }
};

SerialLink::SerialLink(QObject& owner, PrivateFolder&, std::function<void()> arrived)
    : parts_(std::make_unique<Parts>()) {
  Parts& parts = *parts_;
  parts.reader = new QSocketNotifier(parts.terminal.Descriptor(), QSocketNotifier::Read, &owner);
  QObject::connect(parts.reader, &QSocketNotifier::activated, &owner, std::move(arrived));
  parts.writer = new QSocketNotifier(parts.terminal.Descriptor(), QSocketNotifier::Write, &owner);
  // An idle terminal is ready for writing nearly all the time, so the notifier would fire without
  // end; Write turns it on just while bytes are pending.
  parts.writer->setEnabled(false);
  QObject::connect(parts.writer, &QSocketNotifier::activated, &owner, [&parts] { parts.Write(); });
}

SerialLink::~SerialLink() {
  // Before the terminal closes: a notifier must not watch a closed descriptor.
  delete parts_->reader;
  delete parts_->writer;
}

WatchedSerial SerialLink::Watched() const { return {{"-s", parts_->terminal.Path()}, true}; }

std::optional<std::string> SerialLink::Terminal() const { return parts_->terminal.Path(); }

void SerialLink::GiveTo(QProcess&) {}

std::string SerialLink::Read() { return parts_->terminal.Read(); }

void SerialLink::Send(std::string_view bytes) {
  parts_->pending += bytes;
  parts_->Write();
}

}  // namespace merrow
