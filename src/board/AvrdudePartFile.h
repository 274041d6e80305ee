#pragma once

#include <string_view>

namespace merrow {

/// The name of the avrdude part file Merrow supplies for the AT89S51 and
/// AT89S52, which avrdude knows only from version 7.2 on: the avrdude
/// presets give it with -C +NAME, and Program Chip writes it beside the
/// project when the programmer command names it and it is missing there.
inline constexpr std::string_view kAvrdudePartFileName = "merrow-at89s5x.conf";

/// The text of that file: the two parts, from their data sheets' serial
/// programming instructions, in avrdude's configuration language.
std::string_view AvrdudePartFileText();

}  // namespace merrow
