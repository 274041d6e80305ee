#include "preprocess/SourceBlock.h"

namespace merrow {
SourceBlock ClassifyBlockBytewise(const char* block, bool& after_cr) {
  source_block_detail::ByteMasks masks;
  for (size_t i = 0; i < SourceBlock::kSize; ++i) {
    std::uint64_t bit = std::uint64_t{1} << i;
    switch (block[i]) {
      case '\'': masks.quote |= bit; break;
      case '{': masks.open_brace |= bit; break;
      case '}': masks.close_brace |= bit; break;
      case '(': masks.open_paren |= bit; break;
      case '*': masks.star |= bit; break;
      case ')': masks.close_paren |= bit; break;
      case '\r': masks.cr |= bit; break;
      case '\n': masks.lf |= bit; break;
      case 'S': masks.capital_s |= bit; break;
      case 't': masks.small_t |= bit; break;
      case source_block_detail::kEndOfFile: masks.file_end |= bit; break;
      default: break;
    }
  }
  return masks.Combine(block[SourceBlock::kSize], after_cr);
}

}  // namespace merrow
