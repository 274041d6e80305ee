#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace merrow {

/// Where, in a block of 64 bytes of source text, stand the bytes that the
/// literal conversion acts on: bit i of each mask stands for byte i. Finding
/// them for a whole block at once lets the converter jump from one such byte
/// to the next, instead of testing every byte on its way.
struct SourceBlock {
  static constexpr size_t kSize = 64;
  /// How far past a block its classification reads (the byte after it).
  static constexpr size_t kLookahead = 1;

  std::uint64_t quote = 0;        // '
  std::uint64_t open_brace = 0;   // {
  std::uint64_t close_brace = 0;  // }
  std::uint64_t open_paren = 0;   // the "(" of "(*"
  std::uint64_t close_paren = 0;  // the "*" of "*)"
  std::uint64_t line_end = 0;     // CR and LF
  /// Line ends other than CR LF: a CR not followed by LF, a LF not after CR.
  std::uint64_t lone_line_end = 0;
  std::uint64_t directive_mark = 0;  // the "{" of "{*"
  std::uint64_t strings_mark = 0;    // the "S" of "St"
  std::uint64_t file_end = 0;        // 0x1A

  bool operator==(const SourceBlock&) const = default;
};

/// Classifies the 64 bytes at `block` a byte at a time; reads one byte
/// more. `after_cr` tells whether the byte before the block is a CR, and is
/// set to whether the block's last byte is one. The plain statement that
/// the fast ClassifyBlock is checked against, and the classification where
/// no vector instructions are known.
SourceBlock ClassifyBlockBytewise(const char* block, bool& after_cr);

namespace source_block_detail {

inline constexpr char kEndOfFile = 0x1A;

/// Turns the masks of single bytes into the block's classification. `next`
/// holds the first byte after the block, for the pairs that end past it.
struct ByteMasks {
  std::uint64_t quote = 0, open_brace = 0, close_brace = 0, open_paren = 0, star = 0,
                close_paren = 0, cr = 0, lf = 0, capital_s = 0, small_t = 0, file_end = 0;

  SourceBlock Combine(char next, bool& after_cr) const {
    auto followed_by = [next](std::uint64_t mask, char byte) {
      return (mask >> 1) | (static_cast<std::uint64_t>(next == byte) << 63);
    };
    SourceBlock block;
    block.quote = quote;
    block.open_brace = open_brace;
    block.close_brace = close_brace;
    block.open_paren = open_paren & followed_by(star, '*');
    block.close_paren = star & followed_by(close_paren, ')');
    block.line_end = cr | lf;
    std::uint64_t after_cr_mask = (cr << 1) | static_cast<std::uint64_t>(after_cr);
    block.lone_line_end = (cr & ~followed_by(lf, '\n')) | (lf & ~after_cr_mask);
    block.directive_mark = open_brace & followed_by(star, '*');
    block.strings_mark = capital_s & followed_by(small_t, 't');
    block.file_end = file_end;
    after_cr = (cr >> 63) != 0;
    return block;
  }
};

}  // namespace source_block_detail


/// Classifies the 64 bytes at `block`, as ClassifyBlockBytewise does. It
/// runs on every block of a source, so it is inline.
#if defined(__SSE2__)

[[gnu::always_inline]] inline SourceBlock ClassifyBlock(const char* block, bool& after_cr,
                                                       bool find_strings = true) {
  const __m128i part0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const __m128i part1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
  const __m128i part2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32));
  const __m128i part3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48));
  auto mask_of = [&](char byte) {
    const __m128i all = _mm_set1_epi8(byte);
    auto part_mask = [&](__m128i part) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(part, all))));
    };
    return part_mask(part0) | part_mask(part1) << 16 | part_mask(part2) << 32 | part_mask(part3) << 48;
  };
  source_block_detail::ByteMasks masks;
  masks.quote = mask_of('\'');
  masks.open_brace = mask_of('{');
  masks.close_brace = mask_of('}');
  masks.open_paren = mask_of('(');
  masks.star = mask_of('*');
  masks.close_paren = mask_of(')');
  masks.cr = mask_of('\r');
  masks.lf = mask_of('\n');
  if (find_strings) {
    masks.capital_s = mask_of('S');
    masks.small_t = mask_of('t');
  }
  masks.file_end = mask_of(source_block_detail::kEndOfFile);
  return masks.Combine(block[SourceBlock::kSize], after_cr);
}

#else

inline SourceBlock ClassifyBlock(const char* block, bool& after_cr, bool /*find_strings*/ = true) {
  return ClassifyBlockBytewise(block, after_cr);
}

#endif


}  // namespace merrow
