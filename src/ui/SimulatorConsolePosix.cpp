/*
 * Passes console text through the standard streams of the QProcess given to Attach. Parts only
 * points to that process and does not own it, so Attach must come before any write, read or close,
 * and the process must outlive those calls.
 */
#include "ui/SimulatorConsole.h"

namespace merrow {

struct SimulatorConsole::Parts {
  QObject& owner;
  std::function<void()> arrived;
  QProcess* process = nullptr;
};

SimulatorConsole::SimulatorConsole(QObject& owner, std::function<void()> arrived)
    : parts_(std::make_unique<Parts>(Parts{owner, std::move(arrived)})) {}

SimulatorConsole::~SimulatorConsole() = default;

std::vector<std::string> SimulatorConsole::Arguments() const { return {}; }

void SimulatorConsole::Attach(QProcess& process) {
  parts_->process = &process;
  // With the owner as context, the connection ends when the owner does.
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &parts_->owner, parts_->arrived);
}

void SimulatorConsole::Write(std::string_view commands) {
  if (!commands.empty())
    parts_->process->write(commands.data(), static_cast<qint64>(commands.size()));
}

std::string SimulatorConsole::Read() {
  return parts_->process->readAllStandardOutput().toStdString();
}

void SimulatorConsole::CloseWrite() { parts_->process->closeWriteChannel(); }

bool SimulatorConsole::OutlivesTheRun() const { return false; }

}  // namespace merrow
