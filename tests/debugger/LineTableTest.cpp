#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "debugger/LineTable.h"
#include "support/LinePlacePrinting.h"

namespace merrow {
namespace {

// A final source of eleven lines, as post-processing would have written it:
//   1  LJMP MAIN           compiler output line 3
//   2  MAIN: MOV SP,#2FH   compiler output line 10
//   3  LCALL DELAY         compiler output line 11
//   4  SJMP $              compiler output line 12
//   5  ; Inline assembler  (none)
//   6  DELAY:              (none: the label the system made)
//   7    MOV R7,#10        inline assembler line 5, source line 8
//   8  L1: DJNZ R7,L1      inline assembler line 6, source line 9
//   9    RET               inline assembler line 7, source line 10
//  10  DB 5                string data line 2
//  11  ORG 40H / NOP       (none)
struct LineTableOfAProgram : ::testing::Test {
  LineMap map;
  LineTable table;

  LineTableOfAProgram() {
    map.inline_assembler.Add({});
    map.inline_assembler.Add({});
    map.inline_assembler.Add({});
    map.inline_assembler.Add({});
    for (std::uint32_t line : {8u, 9u, 10u}) map.inline_assembler.Add({LineOrigin::kSource, line});
    map.final_source.Add({LineOrigin::kCompilerOutput, 3});
    for (std::uint32_t line : {10u, 11u, 12u})
      map.final_source.Add({LineOrigin::kCompilerOutput, line});
    map.final_source.Add({});
    map.final_source.Add({});
    for (std::uint32_t line : {5u, 6u, 7u})
      map.final_source.Add({LineOrigin::kInlineAssembler, line});
    map.final_source.Add({LineOrigin::kStringData, 2});
    map.final_source.Add({});
    std::vector<ListedCode> listing = {{0x00, 3, 1}, {0x03, 3, 2},  {0x06, 3, 3},
                                       {0x09, 2, 4}, {0x0B, 2, 7},  {0x0D, 2, 8},
                                       {0x0F, 1, 9}, {0x10, 1, 10}, {0x40, 1, 11}};
    ProcedureLines procedures;
    procedures.final_source = {{6, "delay"}, {2, "MAIN"}};
    procedures.source = {6};  // "procedure Delay; {*ASSEMBLER}"
    table = LineTable(listing, map, procedures);
  }
};

TEST_F(LineTableOfAProgram, PlacesEachAddressAtTheSourceTheCompilerOutputOrTheFinalSource) {
  struct Row {
    std::uint16_t address;
    std::optional<LinePlace> line;
    const char* procedure;
    std::uint16_t start;
  };
  const Row rows[] = {
      {0x00, LinePlace{PlaceFile::kCompilerOutput, 3}, nullptr, 0x00},
      {0x04, LinePlace{PlaceFile::kCompilerOutput, 10}, "MAIN", 0x03},
      {0x0B, LinePlace{PlaceFile::kSource, 8}, "DELAY", 0x0B},
      {0x0E, LinePlace{PlaceFile::kSource, 9}, "DELAY", 0x0D},
      {0x0F, LinePlace{PlaceFile::kSource, 10}, "DELAY", 0x0F},
      {0x10, std::nullopt, nullptr, 0},  // string data is no code
      {0x11, std::nullopt, nullptr, 0},  // nothing there
      {0x40, LinePlace{PlaceFile::kFinalSource, 11}, "DELAY", 0x40},
      {0xFFFF, std::nullopt, nullptr, 0},
  };
  for (const Row& row : rows) {
    std::optional<CodePlace> place = table.PlaceOf(row.address);
    ASSERT_EQ(place.has_value(), row.line.has_value()) << row.address;
    if (!place) continue;
    EXPECT_EQ(place->line, *row.line) << row.address;
    EXPECT_EQ(place->start, row.start) << row.address;
    EXPECT_EQ(place->procedure ? place->procedure->name : "", row.procedure ? row.procedure : "")
        << row.address;
  }
}

TEST_F(LineTableOfAProgram, GivesEachLineItsAddressesAndTheProceduresTheirEntries) {
  EXPECT_EQ(std::vector<std::uint16_t>(table.AddressesOf({PlaceFile::kSource, 9}).begin(),
                                       table.AddressesOf({PlaceFile::kSource, 9}).end()),
            std::vector<std::uint16_t>{0x0D});
  EXPECT_TRUE(table.AddressesOf({PlaceFile::kSource, 7}).empty());
  EXPECT_TRUE(table.AddressesOf({PlaceFile::kFinalSource, 10}).empty());  // string data
  EXPECT_EQ(table.LinesWithCode(PlaceFile::kSource), (std::vector<std::uint32_t>{8, 9, 10}));
  EXPECT_EQ(table.LinesWithCode(PlaceFile::kCompilerOutput),
            (std::vector<std::uint32_t>{3, 10, 11, 12}));
  ASSERT_NE(table.FindProcedure("Delay"), nullptr);
  EXPECT_EQ(table.FindProcedure("Delay")->entry, 0x0B);
  EXPECT_EQ(table.FindProcedure("MAIN")->entry, 0x03);
  EXPECT_EQ(table.FindProcedure("L1"), nullptr);
}

TEST_F(LineTableOfAProgram, MovesALineWithoutCodeToTheNextLineWithCodeOfTheSameProcedure) {
  struct Row {
    LinePlace asked;
    std::optional<LinePlace> given;
  };
  const Row rows[] = {
      {{PlaceFile::kSource, 9}, LinePlace{PlaceFile::kSource, 9}},
      {{PlaceFile::kSource, 6}, LinePlace{PlaceFile::kSource, 8}},  // the header
      {{PlaceFile::kSource, 7}, LinePlace{PlaceFile::kSource, 8}},
      {{PlaceFile::kSource, 5}, std::nullopt},          // before the header: another procedure
      {{PlaceFile::kSource, 11}, std::nullopt},         // after the last code
      {{PlaceFile::kCompilerOutput, 4}, std::nullopt},  // MAIN's label begins between
      {{PlaceFile::kCompilerOutput, 9}, std::nullopt},  // before MAIN's label
      {{PlaceFile::kCompilerOutput, 10}, LinePlace{PlaceFile::kCompilerOutput, 10}},
      {{PlaceFile::kFinalSource, 5}, std::nullopt},  // DELAY's label at 6 is between
      {{PlaceFile::kFinalSource, 6}, LinePlace{PlaceFile::kFinalSource, 11}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(table.LineWithCodeFrom(row.asked), row.given)
        << PlaceExtension(row.asked.file) << ":" << row.asked.line;
}

TEST(PlaceFile, IsNamedByItsExtensionInAnyCase) {
  EXPECT_EQ(PlaceFileOf("P80"), PlaceFile::kSource);
  EXPECT_EQ(PlaceFileOf("a51"), PlaceFile::kCompilerOutput);
  EXPECT_EQ(PlaceFileOf("a80"), PlaceFile::kFinalSource);
  EXPECT_EQ(PlaceFileOf("lst"), std::nullopt);
  EXPECT_EQ(PlaceExtension(PlaceFile::kCompilerOutput), "a51");
}

}  // namespace
}  // namespace merrow
