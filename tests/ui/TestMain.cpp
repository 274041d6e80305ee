// The window tests run inside one QApplication, offscreen.

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/Appearance.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests for CTest needs no windows, and may run without the
  // tests' environment.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  merrow::UseDesignAppearance();
  return RUN_ALL_TESTS();
}
