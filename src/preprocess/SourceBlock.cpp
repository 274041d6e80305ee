/*
 * Classifies a block by testing each byte against a table of masks, then leaves pairs such as "(*"
 * to ByteMasks::Combine.
 */
#include "preprocess/SourceBlock.h"

#include <utility>

namespace merrow {

SourceBlock ClassifyBlockBytewise(const char* block, bool& after_cr) {
  source_block_detail::ByteMasks masks;
  const std::pair<char, std::uint64_t*> classes[] = {
      {'\'', &masks.quote},
      {'{', &masks.open_brace},
      {'}', &masks.close_brace},
      {'(', &masks.open_paren},
      {'*', &masks.star},
      {')', &masks.close_paren},
      {'\r', &masks.cr},
      {'\n', &masks.lf},
      {'S', &masks.capital_s},
      {'t', &masks.small_t},
      {source_block_detail::kEndOfFile, &masks.file_end},
  };
  for (size_t i = 0; i < SourceBlock::kSize; ++i)
    for (auto [byte, mask] : classes)
      if (block[i] == byte) *mask |= std::uint64_t{1} << i;
  // The byte after the block completes a pair split by its end, as when "(" is byte 63.
  return masks.Combine(block[SourceBlock::kSize], after_cr);
}

}  // namespace merrow
