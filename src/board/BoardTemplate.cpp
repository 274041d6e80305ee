/*
 * Builds the starter project of a chip: a program text that greets over the serial port, and the
 * board file beside it. SetupOf picks a clock and a baud rate scheme by the chip's name;
 * SerialInitBody turns them into assembler lines whose reload values are computed here, and
 * BoardTemplateSource sets those into the program. WriteBoardProject stores the text first, then
 * the chip and the same clock in the board file, so that the timer values and the board's Clock
 * agree.
 */
#include "board/BoardTemplate.h"

#include <cmath>

#include "board/Board.h"
#include "board/ProgrammerPresets.h"
#include "common/FileSystem.h"
#include "common/TextRules.h"
#include "project/NewProject.h"

namespace merrow {
namespace {

// The generated comments spell 9600 out as text, so they do not follow a change made here.
constexpr std::uint64_t kBaud = 9600;
constexpr const char* kAlreadyThere = " already exists - Merrow does not write over it.";

/// How a chip's serial port gets its baud rate.
enum class SerialTimer {
  kClassicTimer1,  // timer 1 in mode 2, counting machine cycles (12 clocks)
  kStcTimer2,      // STC15/STC8: timer 2 in its 1-clock mode (AUXR.S1ST2)
  kNuvotonTimer1,  // N76E003: timer 1 on the system clock (CKCON.T1M), SMOD
  kWchTimer1,      // CH55x: timer 1 on the system clock (T2MOD), SMOD
};

/// The chips whose template is not the classic one; every other chip has
/// timer 1 at 11.0592 MHz.
struct TemplateSetup {
  std::string_view chip;
  TemplateClock clock;
  SerialTimer timer;
};

constexpr TemplateClock kClassicCrystal = {"11.0592MHz", 11'059'200};

// Names must equal those of kChips exactly, else SetupOf falls through to the classic setup. A
// clock must give timer 1 from 1 to 256 ticks, because its reload value, 256 - ticks, has to fit
// one byte.
constexpr TemplateSetup kTemplateSetups[] = {
    {"STC15W408AS", kClassicCrystal, SerialTimer::kStcTimer2},
    {"STC8H1K08", kClassicCrystal, SerialTimer::kStcTimer2},
    {"STC8H8K64U", kClassicCrystal, SerialTimer::kStcTimer2},
    {"N76E003", {"16MHz", 16'000'000}, SerialTimer::kNuvotonTimer1},
    {"CH552", {"6MHz", 6'000'000}, SerialTimer::kWchTimer1},
    {"CH554", {"6MHz", 6'000'000}, SerialTimer::kWchTimer1},
};

// Only the name decides, not clocks_per_cycle: the DS89C430 is a single-clock chip, yet it is not
// listed and so gets the classic timer 1.
TemplateSetup SetupOf(const Chip& chip) {
  for (const TemplateSetup& setup : kTemplateSetups)
    if (setup.chip == chip.name) return setup;
  return {chip.name, kClassicCrystal, SerialTimer::kClassicTimer1};
}

/// `value` as the assembler writes a hexadecimal number: "0FDH", "98H".
std::string AsmHex(std::uint64_t value, int digits) {
  // `digits` merely chooses between the two- and four-digit forms. A number that starts with a
  // letter needs the leading 0, or the assembler would read FDH as a symbol.
  std::string hex = digits > 2 ? Hex4(value) : Hex2(value);
  return (hex[0] > '9' ? "0" : "") + hex + "H";
}

/// The count a timer runs for one bit time's `divisor` ticks at `hz`,
/// rounded: hz / (divisor * 9600).
std::uint64_t TicksPerBaud(std::uint64_t hz, std::uint64_t divisor) {
  // A timer counts whole ticks, so the quotient is rounded to the nearest: 16 MHz with divisor 16
  // gives 104.17, hence 104.
  return static_cast<std::uint64_t>(
      std::llround(static_cast<double>(hz) / static_cast<double>(divisor * kBaud)));
}

/// The baud rate the chip really gets from `ticks`, for the comment.
std::string ActualBaud(std::uint64_t hz, std::uint64_t divisor, std::uint64_t ticks) {
  // `ticks` must not be 0, as it is part of the divisor here. For 16 MHz and 104 ticks this is
  // 16000000 / (16 * 104), shown as 9615.
  return Decimal(static_cast<std::uint64_t>(
      std::llround(static_cast<double>(hz) / static_cast<double>(divisor * ticks))));
}

/// Timer 1 in mode 2 with `reload`, and the serial port in mode 1.
std::string Timer1Lines(std::uint64_t reload) {
  // In mode 2 TL1 counts and is refilled from TH1 at each overflow; loading both makes the first
  // period as long as the later ones. TR1 starts the timer last, when its mode and reload value
  // are in place.
  return "        MOV     SCON,#50H\n"
         "        MOV     TMOD,#20H\n"
         "        MOV     TH1,#" +
         AsmHex(reload, 2) + "\n        MOV     TL1,#" + AsmHex(reload, 2) +
         "\n"
         "        SETB    TR1\n";
}

/// The body of SerialInit for `setup`, its figures worked out in comments.
std::string SerialInitBody(const TemplateSetup& setup) {
  const std::uint64_t hz = setup.clock.hz;
  const std::string clock(setup.clock.text);
  switch (setup.timer) {
    case SerialTimer::kClassicTimer1: {
      // 11059200 / (384 * 9600) is exactly 3, so the reload value is 253, written as 0FDH.
      std::uint64_t ticks = TicksPerBaud(hz, 384);
      return "        ; The serial port in mode 1 (8 data bits, 1 stop bit); timer 1 in\n"
             "        ; mode 2 gives 9600 baud from the " +
             clock + " crystal: 256 - " + Decimal(hz) +
             " / (384 * 9600) = " + Decimal(256 - ticks) + ".\n" + Timer1Lines(256 - ticks);
    }
    case SerialTimer::kStcTimer2: {
      std::uint64_t ticks = TicksPerBaud(hz, 4);
      // Timer 2 reloads 16 bits, split below into T2H and T2L: 288 ticks give 65248, or 0FEE0H,
      // hence 0FEH and 0E0H. AUXR is written after both because its T2R bit starts the timer. It
      // also makes timer 2 the baud rate source, so the timer 1 setup before it serves only the
      // simulator, which runs these chips as a plain 8052.
      std::uint64_t reload = 65536 - ticks;
      return "        ; The serial port in mode 1 (8 data bits, 1 stop bit); timer 2 in\n"
             "        ; its 1-clock mode gives 9600 baud from the " +
             clock + " internal\n        ; oscillator (stcgal -t sets it): 65536 - " + Decimal(hz) +
             " / (4 * 9600) = " + AsmHex(reload, 4) +
             ".\n"
             "        ; Timer 1 is set up the classic way first, for the simulator.\n" +
             Timer1Lines(256 - TicksPerBaud(hz, 384)) +
             "        ANL     0B1H,#0FCH      ; P3M1 and P3M0: P3.0 and P3.1\n"
             "        ANL     0B2H,#0FCH      ; quasi-bidirectional\n"
             "        MOV     0D6H,#" +
             AsmHex(reload >> 8, 2) + "      ; T2H\n        MOV     0D7H,#" +
             AsmHex(reload & 0xFF, 2) +
             "      ; T2L\n"
             "        MOV     8EH,#15H        ; AUXR: T2R, T2x12, S1ST2\n";
    }
    case SerialTimer::kNuvotonTimer1:
    // Both chips share the arithmetic and differ in the register that puts timer 1 on the system
    // clock. At 6 MHz the 39.06 ticks round to 39, which gives reload value 217 (0D9H) and 9615
    // baud.
    case SerialTimer::kWchTimer1: {
      std::uint64_t ticks = TicksPerBaud(hz, 16);
      bool nuvoton = setup.timer == SerialTimer::kNuvotonTimer1;
      return "        ; The serial port in mode 1 (8 data bits, 1 stop bit); timer 1 in\n"
             "        ; mode 2 on the system clock itself, with SMOD, gives 9600 baud\n"
             "        ; from the " +
             clock + (nuvoton ? " internal oscillator" : " system clock the chip starts with") +
             ":\n        ; 256 - " + Decimal(hz) + " / (16 * 9600) = " + Decimal(256 - ticks) +
             " (" + ActualBaud(hz, 16, ticks) +
             " baud).\n"
             "        ORL     PCON,#80H       ; SMOD\n" +
             (nuvoton ? "        ORL     8EH,#10H        ; CKCON: T1M\n"
                      : "        ORL     0C9H,#0A0H      ; T2MOD: bTMR_CLK, bT1_CLK\n") +
             Timer1Lines(256 - ticks);
    }
  }
  // Each SerialTimer value returns inside the switch; this line just gives the function a result
  // on every path.
  return "";
}

}  // namespace

TemplateClock TemplateClockOf(const Chip& chip) { return SetupOf(chip).clock; }

// SerialInitBody ends without a RET, so it is added here. In SendText the JZ matters for an empty
// string: DJNZ on a zero R7 would loop 256 times. SendByte clears TI before it writes SBUF, so
// that the wait is for this byte and not an earlier one.
std::string BoardTemplateSource(const std::string& path, const Chip& chip) {
  const TemplateSetup setup = SetupOf(chip);
  const std::string name(chip.name);
  return "program " + NewProgramName(path) +
         ";\n"
         "{ A new Merrow project for the " +
         name + " at " + std::string(setup.clock.text) +
         ": it greets on the\n"
         "  serial port at 9600 baud, 8 data bits, no parity, 1 stop bit, then\n"
         "  ends. Its serial code is in assembler procedures; Build All builds it\n"
         "  as it stands, and Simulate shows the greeting. }\n"
         "\n"
         "var\n"
         "{ Strings in code memory, one after another from $0400 }\n"
         "START AT $0400\n"
         "Greeting := 'Hello from the " +
         name +
         ".';\n"
         "\n"
         "procedure SerialInit; {*ASSEMBLER}\n"
         "begin\n" +
         SerialInitBody(setup) +
         "        RET\n"
         "end;\n"
         "\n"
         "procedure SendByte; {*ASSEMBLER}\n"
         "begin\n"
         "        ; Sends the accumulator and waits until it has gone.\n"
         "        CLR     TI\n"
         "        MOV     SBUF,A\n"
         "        JNB     TI,$\n"
         "        RET\n"
         "end;\n"
         "\n"
         "procedure SendText; {*ASSEMBLER}\n"
         "begin\n"
         "        ; Sends the string DPTR points to: its length byte, then its\n"
         "        ; characters; then CR LF.\n"
         "        CLR     A\n"
         "        MOVC    A,@A+DPTR\n"
         "        JZ      STDONE\n"
         "        MOV     R7,A\n"
         "STNEXT: INC     DPTR\n"
         "        CLR     A\n"
         "        MOVC    A,@A+DPTR\n"
         "        LCALL   SENDBYTE\n"
         "        DJNZ    R7,STNEXT\n"
         "STDONE: MOV     A,#0DH\n"
         "        LCALL   SENDBYTE\n"
         "        MOV     A,#0AH\n"
         "        LCALL   SENDBYTE\n"
         "        RET\n"
         "end;\n"
         "\n"
         "begin\n"
         "  SerialInit;\n"
         "  SendText(Greeting);\n"
         "end.\n";
}

std::optional<std::string> WriteBoardProject(const std::string& path, const Chip& chip) {
  const std::string board_path = Board::FilePathOf(path);
  // Both files are checked before either is written; when both exist, the message names the board
  // file.
  for (const std::string& file : {board_path, path})
    if (FileExists(file)) return file + kAlreadyThere;
  if (!WriteNewFile(path, BoardTemplateSource(path, chip))) return path + kAlreadyThere;
  WriteBoardValue(path, BoardItem::kChip, std::string(chip.name));
  WriteBoardValue(path, BoardItem::kClock, std::string(TemplateClockOf(chip).text));
  // The first fitting preset wins, so table order matters: an AT89S52 gets s51dude, without a
  // port, although avrdude fits too. A chip that no preset fits, such as the plain 8051, gets no
  // programmer entries.
  for (const ProgrammerPreset& preset : kProgrammerPresets) {
    if (!PresetFits(preset, chip)) continue;
    WriteBoardValue(path, BoardItem::kProgrammerCommand, std::string(preset.command));
    if (!preset.port.empty())
      WriteBoardValue(path, BoardItem::kProgrammerPort, std::string(preset.port));
    break;
  }
  return std::nullopt;
}

}  // namespace merrow
