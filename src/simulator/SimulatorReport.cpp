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
  std::string rest(text.substr(at + label.size()));
  const char* start = rest.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  unsigned long long value = std::strtoull(start, &end, 0);
  if (end == start) return std::nullopt;
  return value;
}

/// "0x90 P1: ... 0x5a ..." gives port 1 and its value; the line names the
/// port after the SFR's address, and the value is its first "0x" after.
void ReadPort(std::string_view line, SimulatorReport& report) {
  constexpr std::string_view kPorts[] = {"0x80 P0:", "0x90 P1:", "0xa0 P2:", "0xb0 P3:"};
  for (size_t port = 0; port < std::size(kPorts); ++port) {
    if (!line.starts_with(kPorts[port])) continue;
    std::string_view rest = line.substr(kPorts[port].size());
    size_t hex = rest.find(" 0x");
    if (hex == std::string_view::npos) continue;
    // The "0x" is the number's own.
    if (auto value = NumberAfter(rest.substr(hex), " "); value && *value <= 0xFF)
      report.ports[port] = static_cast<std::uint8_t>(*value);
  }
}

void ReadLine(std::string_view line, SimulatorReport& report) {
  if (line.starts_with("Stop at ")) {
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
  } else {
    ReadPort(line, report);
  }
}

}  // namespace

SimulatorReport ReadSimulatorReport(std::string_view console) {
  SimulatorReport report;
  while (!console.empty()) {
    size_t end = console.find('\n');
    std::string_view line = console.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ReadLine(line, report);
    if (end == std::string_view::npos) break;
    console.remove_prefix(end + 1);
  }
  return report;
}

}  // namespace merrow
