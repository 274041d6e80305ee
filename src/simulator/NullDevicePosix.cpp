/*
 * Names the device that discards whatever the simulator writes on POSIX.
 */
#include "simulator/NullDevice.h"

namespace merrow {

const char* NullDeviceName() { return "/dev/null"; }

}  // namespace merrow
