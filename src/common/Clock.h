#pragma once

#include <ctime>
#include <string>
#include <utility>

namespace merrow {

/// The date and time texts written into generated headers. Replaceable so
/// that tests can fix them.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current date in the user's short date format.
  virtual std::string DateText() = 0;
  /// The current time in the user's long time format.
  virtual std::string TimeText() = 0;
};

/// The system clock, formatted by the C library's LC_TIME locale (%x, %X).
/// The front ends call setlocale(LC_TIME, "") at start-up.
class SystemClock : public Clock {
 public:
  std::string DateText() override;
  std::string TimeText() override;
};

/// The local time of `time`, as the C library's locale and time zone give
/// it; ClockPosix.cpp and ClockWin32.cpp hold the system's thread-safe call.
std::tm LocalTime(std::time_t time);

/// A clock that always gives the same texts.
class FixedClock : public Clock {
 public:
  FixedClock(std::string date, std::string time) : date_(std::move(date)), time_(std::move(time)) {}
  std::string DateText() override { return date_; }
  std::string TimeText() override { return time_; }

 private:
  std::string date_;
  std::string time_;
};

}  // namespace merrow
