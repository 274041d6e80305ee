#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace merrow {

// Byte searches for scanners that look at every byte of large inputs. They
// are inline because they are called several times on every short line,
// where the cost of a call would outweigh the search itself.

namespace byte_scan_detail {

inline size_t FindFirstOfBytewise(std::string_view text, size_t at, char a, char b, char c) {
  for (; at < text.size(); ++at)
    if (text[at] == a || text[at] == b || text[at] == c) return at;
  return text.size();
}

}  // namespace byte_scan_detail

#if defined(__SSE2__)

/// The index of the first byte of `text`, from `from` on, that equals `a`,
/// `b` or `c`; text.size() when there is none. Compares sixteen bytes at a
/// time (every x86-64 processor has SSE2), and reads only bytes of `text`:
/// the end of the search is one load of the last sixteen bytes, overlapping
/// those already seen.
inline size_t FindFirstOf(std::string_view text, size_t from, char a, char b, char c) {
  const size_t size = text.size();
  if (size < 16) return byte_scan_detail::FindFirstOfBytewise(text, from, a, b, c);
  const __m128i all_a = _mm_set1_epi8(a), all_b = _mm_set1_epi8(b), all_c = _mm_set1_epi8(c);
  auto hits = [&](size_t at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    __m128i equal = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, all_a), _mm_cmpeq_epi8(bytes, all_b)),
        _mm_cmpeq_epi8(bytes, all_c));
    return static_cast<unsigned>(_mm_movemask_epi8(equal));
  };
  size_t at = from;
  for (; at + 16 <= size; at += 16)
    if (unsigned mask = hits(at)) return at + static_cast<size_t>(__builtin_ctz(mask));
  if (at >= size) return size;
  const size_t last = size - 16;
  if (unsigned mask = hits(last) >> (at - last)) return at + static_cast<size_t>(__builtin_ctz(mask));
  return size;
}

#else

/// The index of the first byte of `text`, from `from` on, that equals `a`,
/// `b` or `c`; text.size() when there is none. Tests eight bytes at a time
/// in a plain 64-bit word.
inline size_t FindFirstOf(std::string_view text, size_t from, char a, char b, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  auto has_zero_byte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  auto spread = [](char byte) { return kOnes * static_cast<unsigned char>(byte); };
  const std::uint64_t all_a = spread(a), all_b = spread(b), all_c = spread(c);
  size_t at = from;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if (has_zero_byte(word ^ all_a) | has_zero_byte(word ^ all_b) | has_zero_byte(word ^ all_c))
      break;
  }
  return byte_scan_detail::FindFirstOfBytewise(text, at, a, b, c);
}

#endif

/// The index of the first `byte` of `text` from `from` on; text.size() when
/// there is none.
inline size_t FindByte(std::string_view text, size_t from, char byte) {
  return FindFirstOf(text, from, byte, byte, byte);
}

}  // namespace merrow
