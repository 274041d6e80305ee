/*
 * Checks that EditorArguments splits the command at blanks before it fills in %f and %l, so a path
 * holding a blank stays one argument, and that other uses of % stay as written.
 */
#include <gtest/gtest.h>

#include "tools/EditorCommand.h"

namespace merrow {
namespace {

TEST(EditorArguments, SplitsTheCommandFirstThenPutsTheFileAndLineIn) {
  const std::string file = "/home/ann/my work/demo.p80";
  struct Case {
    const char* command;
    std::vector<std::string> argv;
  } const cases[] = {
      {"gedit +%l %f", {"gedit", "+12", file}},
      {"kate  -l %l\t%f", {"kate", "-l", "12", file}},
      {"code -g %f:%l", {"code", "-g", file + ":12"}},
      {"ed %% %x %", {"ed", "%%", "%x", "%"}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorArguments(c.command, file, 12), c.argv) << c.command;
}

}  // namespace
}  // namespace merrow
