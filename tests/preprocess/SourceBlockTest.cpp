/*
 * Checks the classification of a source block into bit masks, where bit i stands for byte i. The
 * bytewise version is first tested against hand-counted positions and then serves as the reference
 * for the faster ones on random blocks. A flag passed in and out tells whether the byte before the
 * block was a CR, which is how a CR LF pair split between two blocks is recognised.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "preprocess/SourceBlock.h"

namespace merrow {
namespace {

// Bit 0 is printed first, so the text lines up with the bytes of the block.
std::string MaskText(std::uint64_t mask) {
  std::string bits;
  for (int i = 0; i < 64; ++i) bits += (mask >> i) & 1 ? '1' : '.';
  return bits;
}

void ExpectSameBlock(const SourceBlock& fast, const SourceBlock& plain, const std::string& bytes) {
  auto same = [&](const char* name, std::uint64_t a, std::uint64_t b) {
    EXPECT_EQ(MaskText(a), MaskText(b)) << name << " of block: " << bytes;
  };
  same("quote", fast.quote, plain.quote);
  same("open_brace", fast.open_brace, plain.open_brace);
  same("close_brace", fast.close_brace, plain.close_brace);
  same("open_paren", fast.open_paren, plain.open_paren);
  same("close_paren", fast.close_paren, plain.close_paren);
  same("line_end", fast.line_end, plain.line_end);
  same("lone_line_end", fast.lone_line_end, plain.lone_line_end);
  same("directive_mark", fast.directive_mark, plain.directive_mark);
  same("strings_mark", fast.strings_mark, plain.strings_mark);
  same("file_end", fast.file_end, plain.file_end);
}

TEST(SourceBlock, MarksPairsAndLoneLineEnds) {
  //                   0123456789
  std::string bytes = "(*{*}*)St\r\n\r\n\rx\n'\x1A";
  // One byte more than a block is needed, because a pair starting at the last byte is judged by
  // the byte after it.
  bytes.resize(SourceBlock::kSize + 1, ' ');
  bytes[63] = '\r';
  bytes[64] = '\n';      // the byte after the block: its last CR is half of a CR LF
  bool after_cr = true;  // and so is a LF at its start: there is none here
  SourceBlock block = ClassifyBlockBytewise(bytes.data(), after_cr);
  EXPECT_EQ(block.open_paren, 1u << 0);
  EXPECT_EQ(block.directive_mark, 1u << 2);
  EXPECT_EQ(block.close_paren, 1u << 5);
  // A closing pair is marked at its star, byte 5, not at the parenthesis in byte 6.
  EXPECT_EQ(block.strings_mark, 1u << 7);
  EXPECT_EQ(block.lone_line_end, (1u << 13) | (1u << 15));
  EXPECT_EQ(block.quote, 1u << 16);
  EXPECT_EQ(block.file_end, 1u << 17);
  EXPECT_TRUE(after_cr);

  std::string lf_first(SourceBlock::kSize + 1, ' ');
  lf_first[0] = '\n';
  for (bool before : {false, true}) {
    after_cr = before;
    block = ClassifyBlockBytewise(lf_first.data(), after_cr);
    // A LF at the start ends a line of its own unless the block before ended in CR; then that CR
    // has already ended the line.
    EXPECT_EQ(block.lone_line_end, before ? 0u : 1u) << "after a CR: " << before;
    EXPECT_FALSE(after_cr);
  }
}

TEST(SourceBlock, FastClassificationAgreesWithTheBytewiseOne) {
  static constexpr char kAlphabet[] = "'{}()*\r\n\x1AStx ";
  std::mt19937 random(20261222);
  std::string bytes(SourceBlock::kSize + 1, ' ');
  for (int round = 0; round < 20000; ++round) {
    for (char& c : bytes) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    bool before = random() % 2 != 0;
    bool fast_after = before;
    bool plain_after = before;
    SourceBlock fast = ClassifyBlock(bytes.data(), fast_after);
    SourceBlock plain = ClassifyBlockBytewise(bytes.data(), plain_after);
    ExpectSameBlock(fast, plain, bytes);
    ASSERT_EQ(fast_after, plain_after);
#if defined(__SSE2__)
    // These instructions would crash a processor without AVX2, so support is asked for at run
    // time.
    if (HasAvx2()) {
      bool wide_after = before;
      ExpectSameBlock(ClassifyBlockAvx2(bytes.data(), wide_after), plain, bytes);
      ASSERT_EQ(wide_after, plain_after);
    }
#endif
    // The mask checks do not stop the test, so it ends after the first differing block instead of
    // repeating the report for thousands.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace merrow
