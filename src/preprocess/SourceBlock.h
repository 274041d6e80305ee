#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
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

/// The masks of single bytes, and how they make the block's classification.
/// `next` is the first byte after the block, for the pairs that end past it.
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

/// Classifies a block whose bytes `Bytes` compares many at a time; the
/// capital S and small t are looked for only when `find_strings` is set.
template <typename Bytes>
[[gnu::always_inline]] inline SourceBlock ClassifyWith(const Bytes& bytes, const char* block,
                                                       bool& after_cr, bool find_strings) {
  ByteMasks masks;
  masks.quote = bytes.Mask('\'');
  masks.open_brace = bytes.Mask('{');
  masks.close_brace = bytes.Mask('}');
  masks.open_paren = bytes.Mask('(');
  masks.star = bytes.Mask('*');
  masks.close_paren = bytes.Mask(')');
  masks.cr = bytes.Mask('\r');
  masks.lf = bytes.Mask('\n');
  masks.file_end = bytes.Mask(kEndOfFile);
  if (find_strings) {
    masks.capital_s = bytes.Mask('S');
    masks.small_t = bytes.Mask('t');
  }
  return masks.Combine(block[SourceBlock::kSize], after_cr);
}

#if defined(__SSE2__)

/// A block as four vectors of sixteen bytes (every x86-64 processor has
/// SSE2).
struct Sse2Bytes {
  explicit Sse2Bytes(const char* block) {
    for (int i = 0; i < 4; ++i)
      parts[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
  }
  std::uint64_t Mask(char byte) const {
    const __m128i all = _mm_set1_epi8(byte);
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i)
      mask |= static_cast<std::uint64_t>(
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(parts[i], all))))
              << (16 * i);
    return mask;
  }
  __m128i parts[4];
};

/// A block as two vectors of 32 bytes, where the processor has AVX2.
struct Avx2Bytes {
  __attribute__((target("avx2"))) explicit Avx2Bytes(const char* block)
      : low(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block))),
        high(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32))) {}
  __attribute__((target("avx2"))) std::uint64_t Mask(char byte) const {
    const __m256i all = _mm256_set1_epi8(byte);
    auto half = [](int bits) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits));
    };
    return half(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, all))) |
           half(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, all))) << 32;
  }
  __m256i low;
  __m256i high;
};

#endif

}  // namespace source_block_detail

#if defined(__SSE2__)

/// Classifies the 64 bytes at `block`, as ClassifyBlockBytewise does, with
/// SSE2. It runs on every block of a source, so it is inline.
[[gnu::always_inline]] inline SourceBlock ClassifyBlock(const char* block, bool& after_cr,
                                                        bool find_strings = true) {
  return source_block_detail::ClassifyWith(source_block_detail::Sse2Bytes(block), block, after_cr,
                                           find_strings);
}

/// The same with AVX2, twice as wide; only where HasAvx2().
__attribute__((target("avx2"))) inline SourceBlock ClassifyBlockAvx2(const char* block,
                                                                     bool& after_cr,
                                                                     bool find_strings = true) {
  return source_block_detail::ClassifyWith(source_block_detail::Avx2Bytes(block), block, after_cr,
                                           find_strings);
}

/// True when the processor has AVX2.
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#else

inline SourceBlock ClassifyBlock(const char* block, bool& after_cr, bool /*find_strings*/ = true) {
  return ClassifyBlockBytewise(block, after_cr);
}

inline bool HasAvx2() { return false; }

#endif

}  // namespace merrow
