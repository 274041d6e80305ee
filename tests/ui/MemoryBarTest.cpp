#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "memory/MemoryMap.h"
#include "ui/MemoryBar.h"

namespace merrow::test {
namespace {

/// The colour drawn at `x` across the middle of `rect` in `picture`.
QColor ColourAt(const QImage& picture, const QRect& rect, int x) {
  return picture.pixelColor(x, rect.center().y());
}

// A 2K chip with 2,112 bytes of code and strings: the bar spans the chip,
// which the code fills; what lies past it is drawn after the bar's end in
// the problem colour, and its tooltip says what it is.
TEST(MemoryBar, DrawsWhatTheTableSaysForAChipSmallerThanTheProgram) {
  HexImage image{"demo.hex", {{0x0000, 0x0819}, {0x0819, 0x0840}}, {}, {}};
  MemoryMap map = MapMemory(image, {0x0819, 0x0840}, 2048);
  MemoryBar bar(nullptr);
  bar.resize(500, bar.minimumHeight());
  bar.ShowMap(map);
  QImage picture = bar.grab().toImage();

  const QRect chip = bar.ChipRect();
  const QRect beyond = bar.BeyondRect();
  ASSERT_FALSE(beyond.isEmpty());
  EXPECT_GT(beyond.left(), chip.right());
  for (int x : {chip.left() + 2, chip.center().x(), chip.right() - 2})
    EXPECT_EQ(ColourAt(picture, chip, x), MemoryBar::KindColour(MemoryKind::kCode)) << x;
  EXPECT_EQ(ColourAt(picture, beyond, beyond.left() + 2), MemoryBar::ProblemColour());

  EXPECT_EQ(bar.TipAt(chip.center()).toStdString(), "0000-07FF code, 2,048 bytes");
  EXPECT_EQ(bar.TipAt(beyond.center()).toStdString(),
            "0800-0818 code beyond the chip, 25 bytes\n"
            "0819-083F string table beyond the chip, 39 bytes\n"
            "Error - Code 0800-0818 lies beyond the chip's 2,048 bytes (0000-07FF)\n"
            "Error - String table 0819-083F lies beyond the chip's 2,048 bytes (0000-07FF)");
}

TEST(MemoryBar, HasNothingPastTheChipWhenTheProgramFits) {
  HexImage image{"demo.hex", {{0x0000, 0x0400}}, {}, {}};
  MemoryBar bar(nullptr);
  bar.resize(500, bar.minimumHeight());
  bar.ShowMap(MapMemory(image, {}, 4096));
  QImage picture = bar.grab().toImage();
  const QRect chip = bar.ChipRect();
  EXPECT_TRUE(bar.BeyondRect().isEmpty());
  EXPECT_EQ(chip.right(), 500 - 4 - 1);
  // A quarter of the chip is code, the rest free.
  EXPECT_EQ(ColourAt(picture, chip, chip.left() + chip.width() / 8),
            MemoryBar::KindColour(MemoryKind::kCode));
  EXPECT_EQ(ColourAt(picture, chip, chip.left() + chip.width() / 2),
            MemoryBar::KindColour(MemoryKind::kFree));
}

}  // namespace
}  // namespace merrow::test
