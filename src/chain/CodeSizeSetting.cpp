/*
 * Settles how much program memory the chip has by asking the board's sources in turn, with SizeOf
 * turning a size text into a number or a failure.
 */
#include "chain/CodeSizeSetting.h"

#include <optional>
#include <string>

#include "common/Failure.h"
#include "memory/CodeSize.h"

namespace merrow {
namespace {

std::uint64_t SizeOf(const BoardValue& value) {
  if (std::optional<std::uint64_t> size = ParseCodeSize(value.text)) return *size;
  const char* name = KeyOf(BoardItem::kCodeSize).key;
  throw Failure("The chip size " + std::string(name) + "=" + value.Shown() + " " + value.Place() +
                " is not a size; write " + kCodeSizeForms);
}

}  // namespace

std::uint64_t BoardCodeSize(const Board& board) {
  for (BoardSource source : kGivingSources) {
    if (std::optional<BoardValue> size = board.ValueAt(BoardItem::kCodeSize, source))
      return SizeOf(*size);
    // A chip named by an earlier source beats a size given by a later one.
    if (std::optional<BoardValue> chip = board.ValueAt(BoardItem::kChip, source))
      return Board::ChipOf(*chip).code_size;
  }
  return SizeOf(board.Value(BoardItem::kCodeSize));
}

}  // namespace merrow
