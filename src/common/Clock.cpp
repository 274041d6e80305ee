/*
 * Formats the current local time with strftime for the system clock.
 */
#include "common/Clock.h"

#include <ctime>

namespace merrow {
namespace {

std::string FormatNow(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local = LocalTime(now);
  char text[128];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  size_t size = std::strftime(text, sizeof text, format, &local);
  return std::string(text, size);
}

}  // namespace

std::string SystemClock::DateText() { return FormatNow("%x"); }
std::string SystemClock::TimeText() { return FormatNow("%X"); }

}  // namespace merrow
