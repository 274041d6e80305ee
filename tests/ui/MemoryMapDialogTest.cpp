// The Memory Map dialog shows its lines whole, an error line too.
//   MERROW_SCREENSHOTS=/tmp build/tests/ui/merrow_ui_tests --gtest_filter='MemoryMapDialog.*'
// saves its picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdlib>

#include "memory/MemoryMap.h"
#include "ui/MemoryMapDialog.h"

namespace merrow::test {
namespace {

TEST(MemoryMapDialog, OpensWideEnoughForItsErrorLines) {
  // Code and strings past a 2K chip: two long "Error - ..." lines.
  HexImage image{"demo.hex", {{0x0000, 0x0819}, {0x0819, 0x0840}}, {}, {}};
  MemoryMap map = MapMemory(image, {0x0819, 0x0840}, 2048);
  ASSERT_EQ(map.problems.size(), 2u);
  MemoryMapDialog dialog(nullptr);
  dialog.ShowMap(map, "/home/ann/demo.hex");
  dialog.show();
  QApplication::processEvents();
  auto* text = dialog.findChild<QPlainTextEdit*>("memoryMapText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << dialog.width();
  if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
    dialog.grab().save(QDir(folder).filePath("memory-map-dialog.png"));

  // A map of short lines does not make it narrower.
  int wide = dialog.width();
  dialog.ShowMap(MapMemory(HexImage{"demo.hex", {{0x0000, 0x0010}}, {}, {}}, {}, 65536),
                 "/home/ann/demo.hex");
  EXPECT_EQ(dialog.width(), wide);
}

}  // namespace
}  // namespace merrow::test
