// The line table of the serial example, built through the whole chain (the
// stand-in compiler, the real assembler): what its listing and line map say
// of its code.

#include <gtest/gtest.h>

#include <filesystem>

#include "chain/ProjectLineTable.h"
#include "support/LinePlacePrinting.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

TEST(SerialLineTable, PlacesTheCodeAtTheLinesItWasWrittenAt) {
  test::TempDir dir;
  std::string folder = dir.File("serial");
  std::filesystem::copy(EXAMPLE_DIR "/../serial", folder);
  test::ProgramResult built = test::RunCli(
      {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, "serial.p80"}, folder,
      {"XDG_CONFIG_HOME=" + dir.File("config")});
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  LineTable table = LoadLineTable(ProjectFiles(folder + "/serial.p80"));

  struct Row {
    std::uint16_t address;
    LinePlace line;
    std::string procedure;
  };
  const Row rows[] = {
      {0x0000, {PlaceFile::kCompilerOutput, 3}, ""},  // the reset vector's LJMP MAIN
      {0x0004, {PlaceFile::kCompilerOutput, 117}, "MAIN"},
      {0x0020, {PlaceFile::kSource, 20}, "SERIALINIT"},  // MOV P1,#0
      {0x0034, {PlaceFile::kSource, 33}, "SENDBYTE"},    // JNB TI,$
      {0x0090, {PlaceFile::kSource, 99}, "ANSWERLINES"},
  };
  for (const Row& row : rows) {
    std::optional<CodePlace> place = table.PlaceOf(row.address);
    ASSERT_TRUE(place) << row.address;
    EXPECT_EQ(place->line, row.line) << row.address;
    EXPECT_EQ(place->procedure ? place->procedure->name : "", row.procedure) << row.address;
  }
  EXPECT_FALSE(table.PlaceOf(0x0801)) << "the greeting is string data";
  std::span<const std::uint16_t> wait = table.AddressesOf({PlaceFile::kSource, 33});
  EXPECT_EQ(std::vector<std::uint16_t>(wait.begin(), wait.end()), std::vector<std::uint16_t>{0x33});
  // The header of SendByte: its first instruction, CLR TI.
  EXPECT_EQ(table.LineWithCodeFrom({PlaceFile::kSource, 28}), (LinePlace{PlaceFile::kSource, 31}));
  ASSERT_NE(table.FindProcedure("AnswerLines"), nullptr);
  EXPECT_EQ(table.FindProcedure("AnswerLines")->entry, 0x0050);
}

}  // namespace
}  // namespace merrow
