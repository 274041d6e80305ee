#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/Chip.h"

namespace merrow {

/// A programmer the Board dialog offers ready-made: its command, as the
/// board file holds it, the port it usually sits on, and the chips it
/// programs. The command's %f is the HEX file, %b the binary image made
/// from it (for a programmer that takes no HEX), %p the port.
struct ProgrammerPreset {
  std::string_view label;
  std::string_view command;
  std::string_view port;
  /// The names of the chips it fits, from the chip table, one blank
  /// between two.
  std::string_view chips;
};

/// Debian's s51dude (AT89S parts on a USBtiny, no port) and avrdude (an
/// ISP programmer, such as an Arduino with the ISP sketch, on a serial
/// port, with the part file of AvrdudePartFile.h), stcgal for STC's serial
/// boot loader with the protocol of each family (-t setting the chips that
/// run on their own oscillator to the templates' 11.0592 MHz), nuvoprog for
/// Nuvoton's N76E003 on a Nu-Link, and ch55xtool for WCH's USB boot loader,
/// which takes a binary image. Any other programmer is a command of the
/// user's own.
// clang-format off
inline constexpr ProgrammerPreset kProgrammerPresets[] = {
    {"s51dude, AT89S52", "s51dude -p s52 -u %f", "", "AT89S52"},
    {"s51dude, AT89S53", "s51dude -p s53 -u %f", "", "AT89S53"},
    {"s51dude, AT89S8252", "s51dude -p s8252 -u %f", "", "AT89S8252"},
    {"s51dude, AT89S8253", "s51dude -p s8253 -u %f", "", "AT89S8253"},
    {"avrdude, AT89S51", "avrdude -C +merrow-at89s5x.conf -c avrisp -b 19200 -P %p -p 89s51 -U flash:w:%f:i",
     "/dev/ttyUSB0", "AT89S51"},
    {"avrdude, AT89S52", "avrdude -C +merrow-at89s5x.conf -c avrisp -b 19200 -P %p -p 89s52 -U flash:w:%f:i",
     "/dev/ttyUSB0", "AT89S52"},
    {"stcgal, STC89 series", "stcgal -P stc89 -p %p %f", "/dev/ttyUSB0", "STC89C52RC STC89C516RD+"},
    {"stcgal, STC12 series", "stcgal -P stc12 -p %p %f", "/dev/ttyUSB0", "STC12C5A60S2"},
    {"stcgal, STC15 series", "stcgal -P stc15 -t 11059 -p %p %f", "/dev/ttyUSB0", "STC15W408AS"},
    {"stcgal, STC8G/STC8H1 series", "stcgal -P stc8g -t 11059 -p %p %f", "/dev/ttyUSB0", "STC8H1K08"},
    {"stcgal, STC8H series", "stcgal -P stc8d -t 11059 -p %p %f", "/dev/ttyUSB0", "STC8H8K64U"},
    {"nuvoprog, N76E003 on a Nu-Link", "nuvoprog program -t n76e003 -a %f", "", "N76E003"},
    {"ch55xtool, CH55x USB boot loader", "ch55xtool -r -f %b", "", "CH552 CH554"},
};
// clang-format on

/// True when `preset` programs `chip`.
bool PresetFits(const ProgrammerPreset& preset, const Chip& chip);

/// The chips `preset` fits, as a message names them: "STC89C52RC or
/// STC89C516RD+".
std::string FittingChipsText(const ProgrammerPreset& preset);

/// The preset whose command is `command` exactly; nullptr for any other.
const ProgrammerPreset* FindPreset(std::string_view command);

/// How a user gets the program that `command` starts, when Merrow knows it:
/// "pip install stcgal" for stcgal, "sudo apt install avrdude" for avrdude
/// (nothing on Windows); nothing for any other.
std::optional<std::string> HowToInstall(std::string_view command);

}  // namespace merrow
