// Qt on Windows runs a timer under 20 ms in a thread of the system's that
// posts each tick to the window's thread, and so do its process and pipe
// notifiers. Under wine on a busy machine the window's thread has been seen
// to sleep through those posts for 30 s at a time (a run of the Simulator
// window then stalled in 30-second jerks). A timer of the thread's own
// message queue (Qt runs one of 20 ms or more so) still wakes it, and what
// was posted is taken then: one runs while a tool or the simulator does.

#include <QTimer>

#include "ui/EventLoopWaker.h"

namespace merrow {
namespace {

/// How often the event loop wakes at the least while a program runs.
constexpr int kWakeMs = 25;

}  // namespace

void WakeWhileRunning(QProcess& process) {
  auto* waker = new QTimer(&process);
  waker->setTimerType(Qt::CoarseTimer);
  waker->setInterval(kWakeMs);
  // The tick itself does nothing: waking the loop is all.
  QObject::connect(waker, &QTimer::timeout, waker, [] {});
  QObject::connect(&process, &QProcess::started, waker, qOverload<>(&QTimer::start));
  QObject::connect(&process, &QProcess::finished, waker, &QTimer::stop);
}

}  // namespace merrow
