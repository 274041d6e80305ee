#include "cli/CliOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "board/Chip.h"
#include "memory/CodeSize.h"
#include "simulator/SimulatorUnits.h"

namespace merrow::cli {
namespace {

/// "option '--for' takes WANTS, not 'VALUE'".
std::string WrongValue(const Option& option, std::string_view wants, const std::string& value) {
  std::string problem = "option '";
  problem += option.name;
  problem += "' takes ";
  problem += wants;
  problem += ", not '";
  problem += value;
  problem += "'";
  return problem;
}

/// The last value given, as it stands: a later option overrides an
/// earlier one, as in a Makefile's variables.
template <std::optional<std::string> CliArgs::*field>
std::optional<std::string> LastValue(const Option&, const std::vector<std::string>& values,
                                     CliArgs& args) {
  args.*field = values.back();
  return std::nullopt;
}

/// The last value given, which names a file: an empty one names none.
template <std::optional<std::string> CliArgs::*field>
std::optional<std::string> LastPath(const Option& option, const std::vector<std::string>& values,
                                    CliArgs& args) {
  if (values.back().empty()) return WrongValue(option, "a path", values.back());
  args.*field = values.back();
  return std::nullopt;
}

/// The problem of an option that is to be given once at the most.
std::optional<std::string> GivenTwice(const Option& option,
                                      const std::vector<std::string>& values) {
  if (values.size() < 2) return std::nullopt;
  std::string problem = "option '";
  problem += option.name;
  problem += "' is given twice";
  return problem;
}

/// The one value given, which names a file: given twice, one of them
/// would be dropped without a word.
template <std::optional<std::string> CliArgs::*field>
std::optional<std::string> OnePath(const Option& option, const std::vector<std::string>& values,
                                   CliArgs& args) {
  if (std::optional<std::string> problem = GivenTwice(option, values)) return problem;
  return LastPath<field>(option, values, args);
}

/// The serial input, given once: two of them are not joined.
std::optional<std::string> OneText(const Option& option, const std::vector<std::string>& values,
                                   CliArgs& args) {
  if (std::optional<std::string> problem = GivenTwice(option, values)) return problem;
  args.input = values.back();
  return std::nullopt;
}

template <bool CliArgs::*field>
std::optional<std::string> Flag(const Option&, const std::vector<std::string>&, CliArgs& args) {
  args.*field = true;
  return std::nullopt;
}

constexpr double kMostSeconds = 1e9;
constexpr const char* kSecondsForms = "a number of seconds from 0.001 to 1000000000";

/// "2" or "0.5" seconds, to the millisecond; nothing for anything else,
/// less than a millisecond included (it would be a timeout other than the
/// one given).
std::optional<std::chrono::milliseconds> Seconds(const std::string& text) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(seconds >= 0.001) || seconds > kMostSeconds)
    return std::nullopt;
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

std::optional<std::string> Timeout(const Option& option, const std::vector<std::string>& values,
                                   CliArgs& args) {
  args.timeout = Seconds(values.back());
  if (args.timeout) return std::nullopt;
  return WrongValue(option, kSecondsForms, values.back());
}

/// Nothing for a chip the table knows; else the refusal that names every
/// chip of the table, as a list to choose from.
std::optional<std::string> UnknownChip(const Option& option, const std::string& value) {
  if (FindChip(value)) return std::nullopt;
  return WrongValue(option, "a chip the board knows (" + KnownChipNames() + ")", value);
}

/// A board option's value for one run, as the board file has it; the
/// chip, the crystal and the code size checked as the board checks them.
std::optional<std::string> BoardValue(const Option& option, const std::vector<std::string>& values,
                                      CliArgs& args) {
  const std::string& value = values.back();
  args.board[option.item] = value;
  switch (option.item) {
    case BoardItem::kChip:
      return UnknownChip(option, value);
    case BoardItem::kClock:
      if (ParseClockFrequency(value)) return std::nullopt;
      return WrongValue(option, kClockFrequencyForms, value);
    case BoardItem::kCodeSize:
      if (ParseCodeSize(value)) return std::nullopt;
      return WrongValue(option, kCodeSizeForms, value);
    default:
      return std::nullopt;
  }
}

/// The chip of the board template that `new` writes.
std::optional<std::string> BoardTemplate(const Option& option,
                                         const std::vector<std::string>& values, CliArgs& args) {
  args.board_template = values.back();
  return UnknownChip(option, values.back());
}

std::optional<std::string> SimulatedTime(const Option& option,
                                         const std::vector<std::string>& values, CliArgs& args) {
  args.simulate_for = ParseSimulatedTime(values.back());
  if (args.simulate_for) return std::nullopt;
  return WrongValue(option, kSimulatedTimeForms, values.back());
}

/// The digits of `text` in `base`, the whole of it; nothing otherwise.
std::optional<std::uint64_t> Digits(std::string_view text, int base) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> MaxCycles(const Option& option, const std::vector<std::string>& values,
                                     CliArgs& args) {
  args.max_cycles = Digits(values.back(), 10);
  if (args.max_cycles) return std::nullopt;
  return WrongValue(option, "a number of clock cycles (500000)", values.back());
}

/// An internal RAM address: "0x60", "60H", "$60", or decimal "96".
std::optional<std::uint64_t> RamAddress(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return Digits(text.substr(2), 16);
  if (text.starts_with("$")) return Digits(text.substr(1), 16);
  if (text.ends_with("h") || text.ends_with("H"))
    return Digits(text.substr(0, text.size() - 1), 16);
  return Digits(text, 10);
}

std::optional<std::string> MaxStack(const Option& option, const std::vector<std::string>& values,
                                    CliArgs& args) {
  std::optional<std::uint64_t> address = RamAddress(values.back());
  if (address && *address <= 0xFF) {
    args.max_stack = static_cast<std::uint32_t>(*address);
    return std::nullopt;
  }
  return WrongValue(option, "an internal RAM address from 0x00 to 0xFF (0x60, 60H, 96)",
                    values.back());
}

// clang-format off
constexpr Option kOwnOptions[] = {
    {"--compiler", "PATH", LastValue<&CliArgs::compiler>,
     "the compiler program; a bare name is looked up on PATH"},
    {"--assembler", "PATH", LastValue<&CliArgs::assembler>,
     "the assembler program, found the same way"},
    {"--start", "ADDR", LastValue<&CliArgs::start>, "external memory start address (-xADDR)"},
    {"--debug", "", Flag<&CliArgs::debug>, "include debug information (-d)"},
    {"--stop-on-error", "", Flag<&CliArgs::stop_on_error>,
     "stop compiling after the first error (-e)"},
    {"--simulator", "PATH", LastPath<&CliArgs::simulator>,
     "the simulator (s51), found as the compiler is"},
    {"--for", "TIME", SimulatedTime,
     "simulate: stop after TIME simulated (500ms, 2s,\n100us; 10s when not given)"},
    {"--input", "TEXT", OneText, "simulate: the bytes the serial port receives"},
    {"--input-file", "FILE", OnePath<&CliArgs::input_file>,
     "simulate: the serial port receives FILE's bytes"},
    {"--expect", "FILE", LastPath<&CliArgs::expect>,
     "simulate: exit 1 unless the serial output is\nexactly FILE's bytes"},
    {"--coverage", "FILE", LastPath<&CliArgs::coverage>,
     "simulate: write the lines the run passed, and\nhow often, to FILE (an lcov tracefile)"},
    {"--profile", "", Flag<&CliArgs::profile>,
     "simulate: after the run, each procedure's calls and\nclock cycles (with what it calls)"},
    {"--max-cycles", "N", MaxCycles, "simulate: exit 1 when the run takes more than N\nclock cycles"},
    {"--max-stack", "ADDRESS", MaxStack,
     "simulate: exit 1 when the stack pointer goes above\nADDRESS (0x60)"},
    {"--timeout", "SECONDS", Timeout, "end a tool, or the simulator, that runs longer"},
    {"--dry-run", "", Flag<&CliArgs::dry_run>, "program: make the checks and show the command only"},
    {"--board", "CHIP", BoardTemplate, "new: the template for a board with CHIP on it"},
};

/// What the help says of each board option, in the board key table's order.
constexpr std::pair<std::string_view, std::string_view> kBoardOptionHelp[] = {
    {"NAME", "the board's chip: 8051, 8052, AT89S52, ..."},
    {"FREQ", "the board's crystal: 11.0592MHz, 12MHz, 24000000"},
    {"SIZE", "the chip's program memory: 2K ... 64K or bytes"},
    {"CMD", "the programmer's command: %f the .hex, %p the port"},
    {"PORT", "the board's programmer port"},
};
// clang-format on
static_assert(std::size(kBoardOptionHelp) == kBoardKeyCount, "every board option needs its help");

}  // namespace

std::span<const Option> Options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> all(std::begin(kOwnOptions), std::end(kOwnOptions));
    for (const BoardKey& key : kBoardKeys) {
      const auto& [value, help] = kBoardOptionHelp[static_cast<size_t>(key.item)];
      all.push_back({key.option, value, BoardValue, help, key.item});
    }
    return all;
  }();
  return options;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options())
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace merrow::cli
