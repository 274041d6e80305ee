#include <QIcon>
#include <QImage>

#include "WindowFixture.h"

namespace merrow::test {
namespace {

using ProgramIcon = WindowTest;

/// The icon comes from a resource linked into a static library, which a
/// linker may drop without a word; the windows then show no icon at all.
TEST_F(ProgramIcon, MainWindowAndAboutBoxShowTheDesktopEntrysIcon) {
  // Premultiplied on both sides: a pixmap keeps its pixels that way.
  auto pixels = [](const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  QImage rendered(":/icons/48.png");
  ASSERT_EQ(rendered.size(), QSize(48, 48));
  StartUp();
  QIcon window_icon = Main().windowIcon();
  EXPECT_EQ(pixels(window_icon.pixmap(48).toImage()), pixels(rendered));
  EXPECT_TRUE(window_icon.availableSizes().contains(QSize(256, 256)));
  auto* about_icon = Find<QLabel>(*windows_.about_box, "programIcon");
  EXPECT_EQ(pixels(about_icon->pixmap().toImage()), pixels(rendered));
}

}  // namespace
}  // namespace merrow::test
