/*
 * Prepares a child process from a launch plan and, for a run that was asked to end, kills its
 * group after a wait. A GraceKill follows one process at a time: arming it again switches to the
 * new process and restarts the wait.
 */
#include "ui/PlannedProcess.h"

#include <QProcessEnvironment>

#include "tools/ForegroundRun.h"
#include "ui/EventLoopWaker.h"
#include "ui/ProcessGroup.h"
#include "ui/TextBridge.h"

namespace merrow {

QProcess* PlannedProcess(const LaunchPlan& plan, QObject* parent) {
  auto* process = new QProcess(parent);
  process->setProgram(LocalText(plan.argv[0]));
  process->setArguments(LocalArguments(plan.argv));
  process->setWorkingDirectory(LocalText(plan.directory));
  if (!plan.environment.empty()) {
    // Starts from the inherited variables, since an environment that is set replaces them all.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const std::string& entry : plan.environment) {
      // Splits at the first equals sign only: OPTS=a=b sets OPTS to a=b.
      size_t equals = entry.find('=');
      environment.insert(LocalText(entry.substr(0, equals)), LocalText(entry.substr(equals + 1)));
    }
    process->setProcessEnvironment(environment);
  }
  LeadOwnProcessGroup(*process, plan.argv);
  WakeWhileRunning(*process);
  return process;
}

GraceKill::GraceKill(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, [this] { KillNow(process_); });
}

void GraceKill::Arm(QProcess* process) {
  process_ = process;
  timer_->start(kGracePeriod);
}

// Must come before the process is deleted, as process_ is a plain pointer.
void GraceKill::Disarm() {
  timer_->stop();
  process_ = nullptr;
}

void GraceKill::KillNow(QProcess* process) {
  if (process) EndProcessGroup(*process, GroupEnd::kAtOnce);
}

}  // namespace merrow
