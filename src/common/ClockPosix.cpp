// The local time on POSIX systems.

#include <time.h>

#include "common/Clock.h"

namespace merrow {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

}  // namespace merrow
