// The avrdude part file Merrow supplies, read by the avrdude that is
// installed (Debian's 7.1 here, which lacks the AT89S51 and AT89S52): it
// must take the file with -C +FILE and know both parts from it. A dry run
// of programming needs a programmer on the port, so what is checked is
// avrdude's own reading of the parts (-p PART/s prints a part as read).

#include <gtest/gtest.h>

#include "board/AvrdudePartFile.h"
#include "board/ProgrammerPresets.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"

namespace merrow {
namespace {

TEST(AvrdudePartFile, AvrdudeKnowsBothPartsFromIt) {
  if (FindProgram("avrdude").empty())
    GTEST_SKIP() << "avrdude (Debian's avrdude package) is not installed";
  test::TempDir dir;
  test::WriteFile(dir.File(std::string(kAvrdudePartFileName)), std::string(AvrdudePartFileText()));
  const struct {
    const char* part;
    const char* desc;
    const char* signature;
    const char* flash;
  } parts[] = {
      {"89s51", "AT89S51", "0x1e 0x51 0x06", "size               = 4096;"},
      {"89s52", "AT89S52", "0x1e 0x52 0x06", "size               = 8192;"},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(part.part);
    test::ProgramResult read =
        test::RunProgram({"avrdude", "-C", "+" + std::string(kAvrdudePartFileName), "-p",
                          std::string(part.part) + "/A"},
                         dir.Path());
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err.find("error"), std::string::npos) << read.err;
    EXPECT_NE(read.out.find("desc                   = \"" + std::string(part.desc) + "\";"),
              std::string::npos)
        << read.out;
    EXPECT_NE(read.out.find(std::string("signature              = ") + part.signature),
              std::string::npos);
    EXPECT_NE(read.out.find(part.flash), std::string::npos);
  }
  // Each avrdude preset names this file and a part of it.
  for (const ProgrammerPreset& preset : kProgrammerPresets) {
    std::string_view command = preset.command;
    if (!command.starts_with("avrdude ")) continue;
    EXPECT_NE(command.find("-C +" + std::string(kAvrdudePartFileName)), std::string::npos);
    EXPECT_TRUE(command.find("-p 89s51 ") != std::string::npos ||
                command.find("-p 89s52 ") != std::string::npos)
        << command;
  }
}

}  // namespace
}  // namespace merrow
