/*
 * Counts passes at code addresses from three sources: the figures s51 lists for its breakpoints,
 * the stops seen during the run, and the passes that stepping hid from the breakpoints. The
 * constructor sorts the addresses into lists, BreakCommands turns one of them into breakpoints,
 * StepEnded keeps the tallies as steps end, and Counts adds these to the table that
 * ReadBreakpointTable parsed. The binary searches rely on the sorted order the constructor sets
 * up.
 */
#include "simulator/PassCounts.h"

#include <algorithm>
#include <charconv>

#include "common/TextRules.h"

namespace merrow {
namespace {

/// The next word of `line` from `at` on, blanks before it passed over.
std::string_view NextWord(std::string_view line, size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  size_t start = at;
  while (at < line.size() && line[at] != ' ') ++at;
  return line.substr(start, at - start);
}

std::optional<std::uint64_t> NumberIn(std::string_view word, int base) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The number must fill the word: from_chars stops without an error at the first character that
  // is no digit, so "12x" is refused only by the comparison of `end`.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

/// A row of the table: number, type, disposition, hit, count, address;
/// the disassembly after it may take lines of its own, which are no rows.
std::optional<std::pair<std::uint32_t, ListedBreakpoint>> ReadRow(std::string_view line) {
  size_t at = 0;
  if (!NumberIn(NextWord(line, at), 10)) return std::nullopt;
  NextWord(line, at);  // fetch, read, write
  NextWord(line, at);  // keep, del
  std::optional<std::uint64_t> hit = NumberIn(NextWord(line, at), 10);
  std::optional<std::uint64_t> left = NumberIn(NextWord(line, at), 10);
  std::string_view address = NextWord(line, at);
  if (!hit || !left || !address.starts_with("0x")) return std::nullopt;
  // from_chars takes no 0x prefix, so it is cut off first; a bare "0x" leaves an empty word, which
  // NumberIn refuses.
  std::optional<std::uint64_t> value = NumberIn(address.substr(2), 16);
  if (!value || *value > 0xFFFFFFFF) return std::nullopt;
  return std::pair{static_cast<std::uint32_t>(*value), ListedBreakpoint{*hit, *left}};
}

}  // namespace

std::optional<std::map<std::uint32_t, ListedBreakpoint>> ReadBreakpointTable(
    std::string_view console) {
  std::optional<std::map<std::uint32_t, ListedBreakpoint>> table;
  while (!console.empty()) {
    size_t end = console.find('\n');
    std::string_view line = console.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with("Num Type")) {
      // Each heading starts an empty table, so the last listing in the text wins, and a heading
      // without rows gives an empty map rather than nothing.
      table.emplace();
    } else if (table) {
      if (auto row = ReadRow(line)) (*table)[row->first] = row->second;
    }
    if (end == std::string_view::npos) break;
    console.remove_prefix(end + 1);
  }
  return table;
}

PassCounter::PassCounter(std::vector<std::uint16_t> addresses,
                         const std::vector<std::uint16_t>& ending_jumps,
                         const std::vector<std::uint16_t>& every_pass) {
  addresses.insert(addresses.end(), every_pass.begin(), every_pass.end());
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  for (std::uint16_t address : addresses) {
    if (std::find(ending_jumps.begin(), ending_jumps.end(), address) != ending_jumps.end())
      ending_jumps_.push_back(address);
    else
      addresses_.push_back(address);
  }
  // Walking addresses_ instead of every_pass keeps this list sorted for EveryPass and leaves out
  // ending jumps, which get no breakpoint.
  for (std::uint16_t address : addresses_)
    if (std::find(every_pass.begin(), every_pass.end(), address) != every_pass.end())
      every_pass_.push_back(address);
  // The chip's reset starts the first step at 0, unchecked.
  if (std::binary_search(addresses_.begin(), addresses_.end(), std::uint16_t{0})) unseen_[0] = 1;
}

std::string PassCounter::BreakCommands() const {
  std::string commands;
  for (std::uint16_t address : addresses_) {
    commands += "break 0x" + Hex4(address);
    if (!EveryPass(address)) commands += " " + Decimal(kPassesPerStop);
    commands += "\n";
  }
  return commands;
}

bool PassCounter::EveryPass(std::uint16_t address) const {
  return std::binary_search(every_pass_.begin(), every_pass_.end(), address);
}

void PassCounter::StepEnded(std::uint32_t pc, bool breakpoint, bool goes_on) {
  // Checked before the narrowing, which would otherwise count 0x10007 as a pass at 0x0007.
  if (pc > 0xFFFF) return;
  auto address = static_cast<std::uint16_t>(pc);
  if (!std::binary_search(addresses_.begin(), addresses_.end(), address)) return;
  if (breakpoint)
    ++stops_[address];
  else if (goes_on)
    ++unseen_[address];
}

std::map<std::uint16_t, std::uint64_t> PassCounter::Counts(
    const std::map<std::uint32_t, ListedBreakpoint>& table,
    std::optional<std::uint16_t> end) const {
  std::map<std::uint16_t, std::uint64_t> counts;
  for (std::uint16_t address : addresses_) {
    std::uint64_t passes = 0;
    std::uint64_t per_stop = EveryPass(address) ? 1 : kPassesPerStop;
    // Hit less left is the passes since the last stop: 99999 and 99996 give 3, and with one stop
    // and one unseen pass the total is 3 + 99999 + 1 = 100003. A row with left above hit is passed
    // over, as the unsigned subtraction would wrap.
    if (auto row = table.find(address);
        per_stop > 1 && row != table.end() && row->second.left <= row->second.hit)
      passes = row->second.hit - row->second.left;
    if (auto stops = stops_.find(address); stops != stops_.end())
      passes += stops->second * per_stop;
    if (auto unseen = unseen_.find(address); unseen != unseen_.end()) passes += unseen->second;
    counts[address] = passes;
  }
  for (std::uint16_t address : ending_jumps_) counts[address] = end == address ? 1 : 0;
  return counts;
}

}  // namespace merrow
