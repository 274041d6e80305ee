// The local time on Windows.

#include <time.h>

#include "common/Clock.h"

namespace merrow {

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_s(&local, &time);
  return local;
}

}  // namespace merrow
