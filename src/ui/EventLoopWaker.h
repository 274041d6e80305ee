#pragma once

#include <QProcess>

namespace merrow {

/// Keeps the thread's event loop waking while `process` runs, where the
/// system's event loop can miss what other threads post to it
/// (EventLoopWakerWin32.cpp); nothing where it cannot.
void WakeWhileRunning(QProcess& process);

}  // namespace merrow
