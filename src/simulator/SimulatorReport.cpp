/*
 * Reads the simulator's console text line by line into one report. A line is told by its opening
 * words, or by the DPTR label anywhere in it; what matches none of these is tried as an SFR line
 * and then as a memory dump row. Values are written as their lines come, so a later one replaces
 * an earlier one, and a line that fits nothing leaves the report as it was.
 */
#include "simulator/SimulatorReport.h"

#include <cstdlib>
#include <string>

namespace merrow {
namespace {

/// The number (with base 0: "0x1f" or "26616") that `text` holds after
/// `label`; nothing when it does not hold the label, or no number follows.
std::optional<std::uint64_t> NumberAfter(std::string_view text, std::string_view label) {
  size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  // Copied because strtoull reads up to a terminating null, which a view into the console does not
  // have at its end.
  std::string rest(text.substr(at + label.size()));
  const char* start = rest.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  unsigned long long value = std::strtoull(start, &end, 0);
  // No digits were read: this tells a missing number from a real 0.
  if (end == start) return std::nullopt;
  return value;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// `c` must have passed IsHexDigit. Setting bit 0x20 makes a capital small: 'B' becomes 'b', and 98
// - 97 + 10 gives 11.
unsigned HexValue(char c) {
  return static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

/// The value of "0x" and `digits` hexadecimal digits at the start of
/// `text`; nothing when they do not stand there.
std::optional<std::uint32_t> HexAt(std::string_view text, size_t digits) {
  if (text.size() < 2 + digits || !text.starts_with("0x")) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text.substr(2, digits)) {
    if (!IsHexDigit(c)) return std::nullopt;
    value = value * 16 + HexValue(c);
  }
  return value;
}

/// "0x81 SP:    0b00110001 0x31 ..." names an SFR and gives its value: the
/// first "0x" number after the name.
bool ReadSfr(std::string_view line, SimulatorReport& report) {
  std::optional<std::uint32_t> address = HexAt(line, 2);
  // HexAt does not look past its two digits, so the blank at index 4 is what keeps out a longer
  // address such as 0x8016.
  if (!address || *address < 0x80 || line.size() < 6 || line[4] != ' ') return false;
  size_t name_end = 5;
  while (name_end < line.size() && (IsHexDigit(line[name_end]) || line[name_end] == '_' ||
                                    (line[name_end] >= 'A' && line[name_end] <= 'Z')))
    ++name_end;
  if (name_end == 5 || name_end >= line.size() || line[name_end] != ':') return false;
  std::string_view rest = line.substr(name_end + 1);
  // The blank and "0x" together pass over the binary form: "0b00110001 0x31" gives 0x31.
  size_t hex = rest.find(" 0x");
  if (hex == std::string_view::npos) return false;
  std::optional<std::uint32_t> value = HexAt(rest.substr(hex + 1), 2);
  if (!value) return false;
  auto byte = static_cast<std::uint8_t>(*value);
  report.sfrs[static_cast<std::uint8_t>(*address)] = byte;
  constexpr std::uint32_t kPorts[] = {0x80, 0x90, 0xA0, 0xB0};
  for (size_t port = 0; port < std::size(kPorts); ++port)
    if (*address == kPorts[port]) report.ports[port] = byte;
  return true;
}

/// A memory dump's row: its address, a gap wider than a disassembly line's
/// ("0x0016    30 99 fd JNB ..."), then bytes of two digits one blank
/// apart, up to sixteen, then their characters.
bool ReadDumpRow(std::string_view line, SimulatorReport& report) {
  constexpr size_t kWideGap = 16;
  constexpr size_t kMostBytes = 16;
  if (!line.starts_with("0x")) return false;
  size_t at = 2;
  while (at < line.size() && IsHexDigit(line[at])) ++at;
  // At most eight digits, so that the address fits 32 bits.
  if (at == 2 || at > 2 + 8) return false;
  std::uint32_t address = 0;
  for (char c : line.substr(2, at - 2)) address = address * 16 + HexValue(c);
  size_t gap = at;
  while (at < line.size() && line[at] == ' ') ++at;
  if (at - gap < kWideGap) return false;
  for (size_t count = 0; count < kMostBytes; ++count) {
    if (at + 2 > line.size() || !IsHexDigit(line[at]) || !IsHexDigit(line[at + 1])) break;
    // A pair with a third character right behind it belongs to the character column: "abc" does
    // not give the byte 0xAB.
    if (at + 2 < line.size() && line[at + 2] != ' ') break;
    report.dumped[address + static_cast<std::uint32_t>(count)] =
        static_cast<std::uint8_t>(HexValue(line[at]) * 16 + HexValue(line[at + 1]));
    // This can step past the line's end after the last byte; the size check at the top of the loop
    // then stops it.
    at += 3;
  }
  return true;
}

void ReadLine(std::string_view line, SimulatorReport& report) {
  if (line.starts_with("Stop at ")) {
    // "Stop at 0x00001f: (104) Breakpoint" leaves "Breakpoint", the text behind the first ") ".
    size_t reason = line.find(") ");
    if (reason != std::string_view::npos) report.stop_reason = std::string(line.substr(reason + 2));
  } else if (line.starts_with("CPU state=")) {
    if (auto pc = NumberAfter(line, " PC=")) report.pc = static_cast<std::uint32_t>(*pc);
  } else if (line.starts_with("Inst=")) {
    report.instructions = NumberAfter(line, "Inst=");
  } else if (line.starts_with("Total time since last reset=")) {
    std::string rest(line.substr(line.find('=') + 1));
    char* end = nullptr;
    double seconds = std::strtod(rest.c_str(), &end);
    if (end != rest.c_str()) report.seconds = seconds;
    if (auto clocks = NumberAfter(line, "sec (")) report.clocks = *clocks;
  } else if (line.starts_with("Simulation: ")) {
    report.state_ended = true;
  } else if (line.starts_with("Host usage: ")) {
    std::string rest(line.substr(12));
    char* end = nullptr;
    double seconds = std::strtod(rest.c_str(), &end);
    if (end != rest.c_str()) report.host_seconds = seconds;
  } else if (line.starts_with("Max value of stack pointer=")) {
    if (auto sp = NumberAfter(line, "pointer=")) report.max_sp = static_cast<std::uint32_t>(*sp);
  } else if (size_t dptr = line.find("DPTR= 0x"); dptr != std::string_view::npos) {
    // Skips the six characters of "DPTR= " so that HexAt starts at the "0x".
    if (auto value = HexAt(line.substr(dptr + 6), 4))
      report.dptr = static_cast<std::uint16_t>(*value);
  } else if (!ReadSfr(line, report)) {
    ReadDumpRow(line, report);
  }
}

}  // namespace

SimulatorReport ReadSimulatorReport(std::string_view console) {
  SimulatorReport report;
  while (!console.empty()) {
    size_t end = console.find('\n');
    // Without a line feed `end` is npos and substr takes all that is left, so an unfinished last
    // line is read too.
    std::string_view line = console.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ReadLine(line, report);
    if (end == std::string_view::npos) break;
    console.remove_prefix(end + 1);
  }
  return report;
}

}  // namespace merrow
