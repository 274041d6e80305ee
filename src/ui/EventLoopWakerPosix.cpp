#include "ui/EventLoopWaker.h"

namespace merrow {

void WakeWhileRunning(QProcess&) {
  // Qt's POSIX event loop waits on the descriptors and timers themselves.
}

}  // namespace merrow
