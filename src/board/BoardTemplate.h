#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Chip.h"

namespace merrow {

/// The clock a new project for a chip runs at, as its board file writes it
/// ("11.0592MHz") and in hertz: the crystal that gives 9600 baud exactly
/// on the classic chips, the 16 MHz internal oscillator of the N76E003,
/// and the 6 MHz system clock a CH55x starts with.
struct TemplateClock {
  std::string_view text;
  std::uint64_t hz;
};
TemplateClock TemplateClockOf(const Chip& chip);

/// The source of a new project for `chip` whose file is `path`: a program
/// that sets up the chip's serial port for 9600 baud at TemplateClockOf's
/// clock, each figure worked out in a comment, sends "Hello from the CHIP."
/// and CR LF, and ends. Its serial code is in assembler procedures; it
/// builds as it stands and greets in the simulator too.
std::string BoardTemplateSource(const std::string& path, const Chip& chip);

/// Writes the new project `path` for `chip`: the source, and beside it
/// NAME.board with the chip, the clock and the first programmer preset
/// that fits the chip (with its port). Never over a file: the message that
/// refuses it when either file is there already, and nothing written;
/// else nothing. Raises the failure of writing a file.
std::optional<std::string> WriteBoardProject(const std::string& path, const Chip& chip);

}  // namespace merrow
