/*
 * Looks chips up in the kChips table and words their memory and speed for display.
 */
#include "board/Chip.h"

#include "common/TextRules.h"

namespace merrow {

const Chip* FindChip(std::string_view name) {
  // Only the wanted name is upper-cased, so a table name with a small letter would never match.
  const std::string wanted = UpperCase(Trim(name));
  for (const Chip& chip : kChips)
    if (wanted == chip.name) return &chip;
  return nullptr;
}

std::string KnownChipNames() {
  std::string names;
  for (const Chip& chip : kChips) {
    if (!names.empty()) names += ", ";
    names += chip.name;
  }
  return names;
}

std::string MemoryText(std::uint64_t bytes) {
  // Only whole multiples of 1024 are shortened: 8192 becomes "8K", but 768 stays "768 bytes".
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + "K";
  return std::to_string(bytes) + " bytes";
}

std::string ChipMemoryText(const Chip& chip) {
  std::string text =
      MemoryText(chip.code_size) + " program memory, " + MemoryText(chip.ram_size) + " RAM";
  if (chip.xram_size > 0) text += " + " + MemoryText(chip.xram_size) + " XRAM";
  return text;
}

std::optional<std::string> TimingNote(const Chip& chip) {
  // Past this check the division below is a whole-number one: 12 / 1 gives 12.
  if (chip.clocks_per_cycle == kClassicClocksPerCycle) return std::nullopt;
  return "times are for a 12-clock core; on the " + std::string(chip.name) +
         " the program runs up to " +
         std::to_string(kClassicClocksPerCycle / chip.clocks_per_cycle) + "× faster";
}

}  // namespace merrow
