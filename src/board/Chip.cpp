#include "board/Chip.h"

#include "common/TextRules.h"

namespace merrow {

const Chip* FindChip(std::string_view name) {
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
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + "K";
  return std::to_string(bytes) + " bytes";
}

}  // namespace merrow
