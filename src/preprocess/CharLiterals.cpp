#include "preprocess/CharLiterals.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "preprocess/SourceBlock.h"

namespace merrow {
namespace {

constexpr char kQuote = '\'';
constexpr unsigned char kLowestCode = 14;
constexpr unsigned char kHighestCode = 127;
constexpr size_t kBlock = SourceBlock::kSize;
constexpr std::string_view kStringsOpener = "Strings";
/// Runs up to this long are copied with one fixed-size copy.
constexpr size_t kShortRun = 32;

static_assert(CharLiteralConverter::kReadPast >= kBlock - 1 + SourceBlock::kLookahead,
              "the last block of a text is classified whole");
static_assert(CharLiteralConverter::kReadPast >= kShortRun, "short runs are copied whole");
static_assert(CharLiteralConverter::OutputRoom(0) >= kShortRun + 9, "and written whole");

/// The mask of bits `first` to 63; none when `first` is 64 or more.
std::uint64_t BitsFrom(size_t first) { return first >= kBlock ? 0 : ~std::uint64_t{0} << first; }

/// The mask of bits 0 to `end` - 1.
std::uint64_t BitsBelow(size_t end) {
  return end >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
}

size_t LowestBit(std::uint64_t mask) { return static_cast<size_t>(__builtin_ctzll(mask)); }

/// Bit i set when an odd number of the bits 0 to i of `mask` are set.
std::uint64_t PrefixParity(std::uint64_t mask) {
  for (int shift = 1; shift < 64; shift *= 2) mask ^= mask << shift;
  return mask;
}

bool IsConvertible(unsigned code) { return code >= kLowestCode && code <= kHighestCode; }

/// Where the line holding `at` begins: just after the line end before it.
size_t LineStart(const char* text, size_t at) {
  while (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r') --at;
  return at;
}

using State = CharLiteralConverter::State;

/// One pass of the conversion over a text: where it stands and what is
/// open there. Bytes are copied to the output in runs, up to the literals
/// that are rewritten and the line ends that are made CR LF.
class Pass {
 public:
  Pass(const char* text, char* out, State state) : text_(text), out_(out), state_(state) {}

  /// Takes the bytes of the block at `base` whose bits are in `limit`.
  /// With `kLines` the text is whole lines of a file and its line ends are
  /// acted on; without, it is one line and every byte belongs to it.
  template <bool kLines>
  void Block(size_t base, const SourceBlock& block, std::uint64_t limit);

  /// Copies what is left up to `end`; returns the end of the output.
  char* Finish(size_t end) {
    CopyUpTo(end);
    return out_;
  }

  State state() const { return state_; }

 private:
  template <bool kLines>
  void BlockInPlace(size_t base, const SourceBlock& block, std::uint64_t limit);
  /// Takes a block whose literals and comments can be told apart by counting;
  /// false, having done nothing, when the block is not that plain.
  template <bool kLines>
  bool PlainBlock(size_t base, const SourceBlock& block, std::uint64_t limit);
  void CodeByte(size_t base, const SourceBlock& block, std::uint64_t limit, std::uint64_t line_end,
                std::uint64_t lone, size_t bit);
  void QuoteInCode(size_t base, const SourceBlock& block, std::uint64_t limit,
                   std::uint64_t line_end, size_t bit);
  void QuoteInLiteral(size_t at);
  void LineEnd(size_t at, bool lone);
  /// Writes the constant for `code` in place of text[from, to).
  void WriteConstant(size_t from, size_t to, unsigned code);
  void CopyUpTo(size_t end);

  const char* text_;
  char* out_;
  State state_;
  size_t pos_ = 0;     // the next byte to look at
  size_t copied_ = 0;  // text before this is in the output
  size_t open_ = 0;    // where the open literal began
};

template <bool kLines>
void Pass::Block(size_t base, const SourceBlock& block, std::uint64_t limit) {
  // The work is done on a copy: the output's bytes cannot alias a local, so
  // where the pass stands stays in registers while bytes are written.
  Pass pass = *this;
  pass.BlockInPlace<kLines>(base, block, limit);
  *this = pass;
}

template <bool kLines>
[[gnu::always_inline]] inline bool Pass::PlainBlock(size_t base, const SourceBlock& block,
                                                    std::uint64_t limit) {
  // Most blocks start in code or in a "{" comment, hold no "(*" comment and
  // no line end to rewrite, and keep their literals and "{" comments apart:
  // a comment holds no quote and a literal no brace. Then which bytes are in
  // a literal or a comment follows from counting quotes and braces, without
  // going from one byte to the next, and only one-character literals need a
  // look of their own.
  if (state_ != State::kCode && state_ != State::kBraceComment) return false;
  const std::uint64_t valid = limit & BitsFrom(pos_ > base ? pos_ - base : 0);
  if (((block.open_paren | (kLines ? block.lone_line_end : 0)) & valid) != 0) return false;
  const std::uint64_t quotes = block.quote & valid;
  const std::uint64_t opens = block.open_brace & valid;
  const std::uint64_t closes = block.close_brace & valid;
  const std::uint64_t in_literal = PrefixParity(quotes);  // opening quote to closing one
  const std::uint64_t in_comment =
      PrefixParity(opens | closes) ^ (state_ == State::kBraceComment ? ~std::uint64_t{0} : 0);
  const std::uint64_t comment_before = in_comment ^ opens ^ closes;
  if ((opens & comment_before) != 0 || (closes & ~comment_before) != 0) return false;
  if ((quotes & in_comment) != 0 || ((opens | closes) & in_literal) != 0) return false;
  // No literal may go on past its line or past the block, nor a closing
  // quote at the block's end be the first of a doubled one.
  if ((kLines && (in_literal & block.line_end & valid) != 0) || (in_literal >> 63) != 0)
    return false;
  if ((quotes >> 63) != 0 && text_[base + kBlock] == kQuote) return false;
  // A literal opens at a quote with an even count before it, unless the
  // quote just before it makes the two a doubled quote.
  const std::uint64_t openers = quotes & ~(in_literal ^ quotes) & ~(quotes << 1);
  if ((openers >> (kBlock - 4)) != 0) return false;  // its end lies past the block
  // 'A': a quote two bytes on and none between or after; '''': three more.
  const std::uint64_t one_character = openers & (quotes >> 2) & ~(quotes >> 1) & ~(quotes >> 3);
  const std::uint64_t quote_character =
      openers & (quotes >> 1) & (quotes >> 2) & (quotes >> 3) & ~(quotes >> 4);
  for (std::uint64_t found = one_character | quote_character; found != 0; found &= found - 1) {
    size_t at = base + LowestBit(found);
    if ((quote_character >> LowestBit(found)) & 1) {
      WriteConstant(at, at + 4, kQuote);
    } else if (IsConvertible(static_cast<unsigned char>(text_[at + 1]))) {
      WriteConstant(at, at + 3, static_cast<unsigned char>(text_[at + 1]));
    }
  }
  state_ = (in_comment >> 63) != 0 ? State::kBraceComment : State::kCode;
  pos_ = std::max(pos_, base + kBlock);
  return true;
}

template <bool kLines>
[[gnu::always_inline]] inline void Pass::BlockInPlace(size_t base, const SourceBlock& block,
                                                      std::uint64_t limit) {
  if (PlainBlock<kLines>(base, block, limit)) return;
  const std::uint64_t line_end = kLines ? block.line_end : 0;
  const std::uint64_t lone = kLines ? block.lone_line_end : 0;
  // The bytes each state acts on, looked up rather than branched to.
  const std::uint64_t wanted[] = {
      (block.quote | block.open_brace | block.open_paren | lone) & limit,  // kCode
      (block.quote | line_end) & limit,                                    // kLiteral
      (block.close_brace | lone) & limit,                                  // kBraceComment
      (block.close_paren | lone) & limit,                                  // kParenComment
  };
  while (pos_ < base + kBlock) {
    std::uint64_t events =
        wanted[static_cast<int>(state_)] & BitsFrom(pos_ > base ? pos_ - base : 0);
    if (events == 0) return;
    size_t bit = LowestBit(events);
    size_t at = base + bit;
    pos_ = at + 1;
    if ((line_end >> bit) & 1) {
      LineEnd(at, (lone >> bit) & 1);
      continue;
    }
    switch (state_) {
      case State::kCode:
        CodeByte(base, block, limit, line_end, lone, bit);
        break;
      case State::kLiteral:
        QuoteInLiteral(at);
        break;
      case State::kBraceComment:
        state_ = State::kCode;
        break;
      case State::kParenComment:
        state_ = State::kCode;
        pos_ = at + 2;
        break;
    }
  }
}

[[gnu::always_inline]] inline void Pass::CodeByte(size_t base, const SourceBlock& block,
                                                  std::uint64_t limit, std::uint64_t line_end,
                                                  std::uint64_t lone, size_t bit) {
  size_t at = base + bit;
  char c = text_[at];
  if (c == kQuote) return QuoteInCode(base, block, limit, line_end, bit);
  // A comment that closes in the same block, with no line end to rewrite on
  // the way, is passed over at once.
  size_t skip = c == '{' ? 1 : 2;  // "(*" is two bytes: "(*)" does not close it
  std::uint64_t after = limit & BitsFrom(bit + skip);
  std::uint64_t close = (c == '{' ? block.close_brace : block.close_paren) & after;
  pos_ = at + skip;
  if (close != 0 && (lone & after & BitsBelow(LowestBit(close))) == 0) {
    pos_ = base + LowestBit(close) + skip;
    return;
  }
  state_ = c == '{' ? State::kBraceComment : State::kParenComment;
}

[[gnu::always_inline]] inline void Pass::QuoteInCode(size_t base, const SourceBlock& block,
                                                     std::uint64_t limit, std::uint64_t line_end,
                                                     size_t bit) {
  // Most literals are one plain character: 'A', not followed by a quote
  // that would make its closing quote a doubled one. A line end is never
  // that character, since its code is below 14.
  size_t at = base + bit;
  auto first = static_cast<unsigned char>(text_[at + 1]);
  if (text_[at + 2] == kQuote && text_[at + 3] != kQuote && first != kQuote &&
      IsConvertible(first)) {
    WriteConstant(at, at + 3, first);
    pos_ = at + 3;
    return;
  }
  state_ = State::kLiteral;
  open_ = at;
  // Most other literals close in the same block, on the same line, with no
  // doubled quote on the way: they are taken at once.
  std::uint64_t after = limit & BitsFrom(bit + 1);
  std::uint64_t quotes = block.quote & after;
  if (quotes == 0) return;
  size_t close = LowestBit(quotes);
  if ((line_end & after & BitsBelow(close)) == 0 && text_[base + close + 1] != kQuote)
    QuoteInLiteral(base + close);
}

[[gnu::always_inline]] inline void Pass::QuoteInLiteral(size_t at) {
  if (text_[at + 1] == kQuote) {  // a doubled quote stands for one quote character
    pos_ = at + 2;
    return;
  }
  state_ = State::kCode;
  pos_ = at + 1;
  size_t length = at - open_;
  unsigned code = 0;
  if (length == 2) code = static_cast<unsigned char>(text_[open_ + 1]);
  if (length == 3 && text_[open_ + 1] == kQuote) code = kQuote;  // ''''
  if (IsConvertible(code)) WriteConstant(open_, at + 1, code);
}

[[gnu::always_inline]] inline void Pass::LineEnd(size_t at, bool lone) {
  if (state_ == State::kLiteral) state_ = State::kCode;  // a literal ends with its line
  if (!lone) return;
  CopyUpTo(at);
  std::memcpy(out_, "\r\n", 2);
  out_ += 2;
  copied_ = at + 1;
}

[[gnu::always_inline]] inline void Pass::WriteConstant(size_t from, size_t to, unsigned code) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  CopyUpTo(from);
  const char constant[] = {'$',          kHexDigits[code >> 4],   kHexDigits[code & 0xF], ' ', '{',
                           kGraveAccent, static_cast<char>(code), kAcuteAccent,           '}'};
  std::memcpy(out_, constant, sizeof constant);
  // The closing brace has no comment: it would end there.
  out_ += code == '}' ? 3 : sizeof constant;
  copied_ = to;
}

[[gnu::always_inline]] inline void Pass::CopyUpTo(size_t end) {
  size_t size = end - copied_;
  // Most runs are short: one fixed-size copy is cheaper than a call.
  if (size <= kShortRun)
    std::memcpy(out_, text_ + copied_, kShortRun);
  else
    std::memcpy(out_, text_ + copied_, size);
  out_ += size;
  copied_ = end;
}

/// True when the candidate byte at `at` does make its line one to stop at:
/// every one does but an "St" that does not begin "Strings", or any "St"
/// without `find_strings`.
bool IsStop(const char* at, bool find_strings) {
  if (*at != 'S') return true;
  return find_strings && std::memcmp(at, kStringsOpener.data(), kStringsOpener.size()) == 0;
}

/// The bytes of the block at `base` whose bits are in `limit` that make
/// their line one to stop at: "{*", 0x1A and, with `find_strings`, the start
/// of "Strings".
std::uint64_t Stops(const SourceBlock& block, const char* data, size_t base, std::uint64_t limit,
                    bool find_strings) {
  std::uint64_t stops = (block.directive_mark | block.file_end) & limit;
  if (find_strings) {
    for (std::uint64_t marks = block.strings_mark & limit; marks != 0; marks &= marks - 1)
      if (IsStop(data + base + LowestBit(marks), true))
        stops |= std::uint64_t{1} << LowestBit(marks);
  }
  return stops;
}

/// Calls `found` with the address of each byte of `text` that begins "{*",
/// is 0x1A or, with `find_strings`, begins "St", in order, until it returns
/// true; those bytes are found `kWidth` at a time by `Candidates`. Returns
/// the address `found` last took, or the end of the text.
template <size_t kWidth, std::uint32_t (*Candidates)(const char*, bool), typename Found>
[[gnu::always_inline]] inline const char* FindCandidates(std::string_view text, bool find_strings,
                                                         Found found) {
  const char* data = text.data();
  const size_t size = text.size();
  for (size_t base = 0; base < size; base += kWidth) {
    std::uint32_t marks = Candidates(data + base, find_strings);
    if (size - base < kWidth) marks &= (std::uint32_t{1} << (size - base)) - 1;
    for (; marks != 0; marks &= marks - 1) {
      const char* at = data + base + static_cast<size_t>(__builtin_ctz(marks));
      if (found(at)) return at;
    }
  }
  return data + size;
}

/// Where the first line of `text` holding a stop begins; `text.size()`
/// when none does.
template <size_t kWidth, std::uint32_t (*Candidates)(const char*, bool)>
[[gnu::always_inline]] inline size_t FirstStopLine(std::string_view text, bool find_strings) {
  const char* stop = FindCandidates<kWidth, Candidates>(
      text, find_strings, [find_strings](const char* at) { return IsStop(at, find_strings); });
  return LineStart(text.data(), static_cast<size_t>(stop - text.data()));
}

/// Adds the candidates of `text` for a stop to `marks`.
template <size_t kWidth, std::uint32_t (*Candidates)(const char*, bool)>
[[gnu::always_inline]] inline void MarkCandidates(std::string_view text,
                                                  std::vector<const char*>& marks) {
  FindCandidates<kWidth, Candidates>(text, true, [&marks](const char* at) {
    marks.push_back(at);
    return false;
  });
}

#if defined(__SSE2__)
/// The bytes at `at` that begin "{*", are 0x1A or, with `find_strings`,
/// begin "St"; sixteen at a time. The byte after the sixteen is read.
std::uint32_t StopCandidates16(const char* at, bool find_strings) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  __m128i hits = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')),
                                            _mm_cmpeq_epi8(next, _mm_set1_epi8('*'))),
                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\x1A')));
  if (find_strings)
    hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('S')),
                                            _mm_cmpeq_epi8(next, _mm_set1_epi8('t'))));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
}

/// The same, 32 at a time with AVX2.
__attribute__((target("avx2"))) std::uint32_t StopCandidates32(const char* at, bool find_strings) {
  __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  __m256i hits = _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('{')),
                                                  _mm256_cmpeq_epi8(next, _mm256_set1_epi8('*'))),
                                 _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\x1A')));
  if (find_strings)
    hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('S')),
                                                  _mm256_cmpeq_epi8(next, _mm256_set1_epi8('t'))));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
}
#else
/// The same, eight bytes at a time, one after the other.
std::uint32_t StopCandidates8(const char* at, bool find_strings) {
  std::uint32_t marks = 0;
  for (size_t i = 0; i < 8; ++i) {
    bool hit = (at[i] == '{' && at[i + 1] == '*') || at[i] == '\x1A' ||
               (find_strings && at[i] == 'S' && at[i + 1] == 't');
    marks |= static_cast<std::uint32_t>(hit) << i;
  }
  return marks;
}
#endif

/// ConvertLines with the block classification `Classify`.
template <SourceBlock (*Classify)(const char*, bool&, bool)>
CharLiteralConverter::Converted ConvertLinesWith(std::string_view text, bool find_strings,
                                                 char* out, State& state) {
  const char* data = text.data();
  const size_t size = text.size();
  Pass pass(data, out, state);
  // Where the pass stood at the start of this block and the one before, to
  // go back to when a line that is not ordinary turns up in mid-line.
  Pass block_start = pass;
  Pass previous_start = pass;
  bool after_cr = false;
  bool block_after_cr = false;
  bool previous_after_cr = false;
  for (size_t base = 0; base < size; base += kBlock) {
    previous_start = block_start;
    previous_after_cr = block_after_cr;
    block_start = pass;
    block_after_cr = after_cr;
    SourceBlock block = Classify(data + base, after_cr, find_strings);
    const std::uint64_t limit = BitsBelow(size - base);
    // A CR that ends the text ends its line, whatever byte comes after it.
    if (size - base <= kBlock && data[size - 1] == '\r')
      block.lone_line_end |= std::uint64_t{1} << (size - 1 - base);
    std::uint64_t stops = Stops(block, data, base, limit, find_strings);
    if (stops == 0) {
      pass.Block<true>(base, block, limit);
      continue;
    }
    // The line that holds the stop is left to the caller: the pass ends
    // where it begins, with what is open there.
    size_t line = LineStart(data, base + LowestBit(stops));
    if (line >= base) {
      pass.Block<true>(base, block, limit & BitsBelow(line - base));
    } else if (base >= kBlock && line >= base - kBlock) {
      pass = previous_start;
      SourceBlock previous = Classify(data + base - kBlock, previous_after_cr, false);
      pass.Block<true>(base - kBlock, previous, BitsBelow(line - (base - kBlock)));
    } else {  // a long line: start over, and go up to it
      pass = Pass(data, out, state);
      bool again_after_cr = false;
      for (size_t again = 0; again < line; again += kBlock) {
        SourceBlock earlier = Classify(data + again, again_after_cr, false);
        pass.Block<true>(again, earlier, BitsBelow(line - again));
      }
    }
    char* end = pass.Finish(line);
    state = pass.state();
    return {line, static_cast<size_t>(end - out), true};
  }
  char* end = pass.Finish(size);
  state = pass.state();
  return {size, static_cast<size_t>(end - out), false};
}

/// ConvertLines with the instructions every processor of its kind has.
CharLiteralConverter::Converted ConvertLinesBaseline(std::string_view text, bool find_strings,
                                                     char* out, State& state) {
  return ConvertLinesWith<ClassifyBlock>(text, find_strings, out, state);
}

#if defined(__SSE2__)
// The same code, built for processors with AVX2: everything it calls is
// built into it, so that the wider classification is inlined too.
__attribute__((target("avx2"), flatten)) CharLiteralConverter::Converted ConvertLinesAvx2(
    std::string_view text, bool find_strings, char* out, State& state) {
  return ConvertLinesWith<ClassifyBlockAvx2>(text, find_strings, out, state);
}

__attribute__((target("avx2"), flatten)) size_t OrdinaryLinesAvx2(std::string_view text,
                                                                  bool find_strings) {
  return FirstStopLine<32, StopCandidates32>(text, find_strings);
}

__attribute__((target("avx2"), flatten)) void MarkStopsAvx2(std::string_view text,
                                                            std::vector<const char*>& marks) {
  MarkCandidates<32, StopCandidates32>(text, marks);
}
#endif

}  // namespace

void CharLiteralConverter::ConvertCharLiterals(std::string& line) {
  // The line is given room to read past in place, and its output room is
  // not cleared: a very long line costs little more memory than itself and
  // its converted form. Room for long lines is not kept.
  constexpr size_t kRoomKept = 64 * 1024;
  const size_t size = line.size();
  line.append(kReadPast, '\0');
  std::unique_ptr<char[]> long_room;
  char* room = converted_.get();
  if (OutputRoom(size) > kRoomKept) {
    long_room = std::make_unique_for_overwrite<char[]>(OutputRoom(size));
    room = long_room.get();
  } else if (!converted_) {
    converted_ = std::make_unique_for_overwrite<char[]>(kRoomKept);
    room = converted_.get();
  }
  Pass pass(line.data(), room, state_);
  bool after_cr = false;
  for (size_t base = 0; base < size; base += kBlock) {
    SourceBlock block = ClassifyBlock(line.data() + base, after_cr, false);
    pass.Block<false>(base, block, BitsBelow(size - base));
  }
  char* end = pass.Finish(size);
  state_ = pass.state() == State::kLiteral ? State::kCode : pass.state();
  line.assign(room, static_cast<size_t>(end - room));
}

CharLiteralConverter::Converted CharLiteralConverter::ConvertLines(std::string_view text,
                                                                   bool find_strings, char* out) {
#if defined(__SSE2__)
  if (instructions_ == Instructions::kWidest && HasAvx2())
    return ConvertLinesAvx2(text, find_strings, out, state_);
#endif
  return ConvertLinesBaseline(text, find_strings, out, state_);
}

size_t CharLiteralConverter::OrdinaryLines(std::string_view text, bool find_strings) const {
#if defined(__SSE2__)
  if (instructions_ == Instructions::kWidest && HasAvx2())
    return OrdinaryLinesAvx2(text, find_strings);
#endif
#if defined(__SSE2__)
  return FirstStopLine<16, StopCandidates16>(text, find_strings);
#else
  return FirstStopLine<8, StopCandidates8>(text, find_strings);
#endif
}

size_t CharLiteralConverter::OrdinaryLines(std::string_view text,
                                           std::span<const char* const> marks, bool find_strings) {
  // The lines around the next few marks are fetched meanwhile: the run
  // reads them soon, and they were written by another thread, long enough
  // ago to have left the caches near this one.
  constexpr size_t kFetchAhead = 4;
  constexpr size_t kFetchBefore = 64;
  constexpr size_t kFetchAfter = 256;
  constexpr size_t kCacheLine = 64;
  for (size_t i = 1; i <= kFetchAhead && i < marks.size(); ++i) {
    // A prefetch is a hint: an address outside the buffer does no harm.
    const auto first = reinterpret_cast<std::uintptr_t>(marks[i]) - kFetchBefore;
    for (size_t at = 0; at < kFetchBefore + kFetchAfter; at += kCacheLine)
      __builtin_prefetch(reinterpret_cast<const void*>(first + at));
  }
  const char* end = text.data() + text.size();
  for (const char* mark : marks) {
    if (mark >= end) break;
    if (IsStop(mark, find_strings))
      return LineStart(text.data(), static_cast<size_t>(mark - text.data()));
  }
  return text.size();
}

void CharLiteralConverter::MarkStops(std::string_view text, std::vector<const char*>& marks) {
#if defined(__SSE2__)
  if (HasAvx2()) return MarkStopsAvx2(text, marks);
  MarkCandidates<16, StopCandidates16>(text, marks);
#else
  MarkCandidates<8, StopCandidates8>(text, marks);
#endif
}

}  // namespace merrow
