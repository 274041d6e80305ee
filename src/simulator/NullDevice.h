#pragma once

namespace merrow {

/// The name under which the simulator's C library writes to nowhere:
/// "/dev/null" on POSIX systems, "NUL" on Windows.
const char* NullDeviceName();

}  // namespace merrow
