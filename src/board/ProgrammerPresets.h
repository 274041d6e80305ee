#pragma once

#include <string_view>

namespace merrow {

/// A programmer the Board dialog offers ready-made: its command, as the
/// board file holds it, the port it usually sits on, and the chip it
/// programs, as the chip table names it.
struct ProgrammerPreset {
  std::string_view label;
  std::string_view command;
  std::string_view port;
  std::string_view chip;
};

/// Debian's s51dude (an AT89S programmer on a USBtiny, no port) for each
/// part it knows, and stcgal for STC's serial boot loader. Any other
/// programmer is a command of the user's own.
inline constexpr ProgrammerPreset kProgrammerPresets[] = {
    {"s51dude, AT89S52", "s51dude -p s52 -u %f", "", "AT89S52"},
    {"s51dude, AT89S53", "s51dude -p s53 -u %f", "", "AT89S53"},
    {"s51dude, AT89S8252", "s51dude -p s8252 -u %f", "", "AT89S8252"},
    {"s51dude, AT89S8253", "s51dude -p s8253 -u %f", "", "AT89S8253"},
    {"stcgal, STC89 series", "stcgal -P stc89 -p %p %f", "/dev/ttyUSB0", "STC89C52RC"},
};

}  // namespace merrow
