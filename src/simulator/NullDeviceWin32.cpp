/*
 * Names the discarding device on Windows, a bare name without folder.
 */
#include "simulator/NullDevice.h"

namespace merrow {

const char* NullDeviceName() { return "NUL"; }

}  // namespace merrow
