#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>

#include "tools/LaunchFile.h"

namespace merrow {

/// A QProcess that will start `plan` (program, arguments, folder and
/// environment) in a process group of its own, so that ending it reaches
/// whatever it started. Not started yet: the caller connects first.
QProcess* PlannedProcess(const LaunchPlan& plan, QObject* parent);

/// The end of a run's process group after it was asked to end, as every
/// run of the window ends: killed when it is still there kGracePeriod
/// later.
class GraceKill : public QObject {
 public:
  explicit GraceKill(QObject* parent);

  /// Kills the group `process` leads once kGracePeriod has passed, unless
  /// Disarm comes first.
  void Arm(QProcess* process);
  /// The run has ended.
  void Disarm();
  /// Kills the group `process` leads now; nothing for no process.
  static void KillNow(QProcess* process);

 private:
  QTimer* timer_;
  QProcess* process_ = nullptr;
};

}  // namespace merrow
