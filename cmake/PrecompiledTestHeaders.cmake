# The headers nearly every test file includes (googletest and the standard
# library's, and for the window's tests Qt's) cost most of a test file's
# compile time; a test program compiles them once instead. That halves the
# tests' build, which runs several times in CI.
#
# GCC 12 forgets that a precompiled header's contents come from system
# headers, so its flow warnings about libstdc++'s own inlined string copies
# (false alarms that it keeps quiet about in system headers) would fail the
# tests' build; they are off for the test programs alone.
function(merrow_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <chrono> <filesystem> <functional>
    <optional> <string> <vector> ${ARGN})
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
endfunction()

# Qt's headers that the window's tests share.
set(MERROW_QT_TEST_HEADERS <QAction> <QApplication> <QCheckBox> <QDir> <QLabel> <QLineEdit>
  <QMenu> <QPlainTextEdit> <QPushButton> <QTest>)
