/*
 * Checks how a Strings section becomes string declarations with addresses in the compiler source
 * and length-prefixed DB data in the string data file. The section runs from its opener through a
 * start-address line and the declarations to a blank line or the end of the source. Each string
 * takes its assembled length plus one byte, and that sum gives the next address, so most tests
 * check text, length and address together. The parsing of declarations, lengths and start
 * addresses is also tested without a run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextRules.h"
#include "preprocess/PreProcessFixture.h"
#include "preprocess/QuotedText.h"
#include "preprocess/StringDeclaration.h"

namespace merrow {
namespace {

using test::AcuteBytes;
using test::CrLfLines;
using test::PreProcessFixture;

using StringSection = PreProcessFixture;
using Lines = std::vector<std::string>;

// Agrees with the fixture's fixed clock.
constexpr const char* kStamp = "22/12/2026 at 06:00:00";

// The assembler takes the address with a trailing H, so callers pass the bare hex digits without
// the dollar sign.
std::string StringDataHeader(const std::string& address) {
  return CrLfLines({";", std::string("; Stringlist generated on ") + kStamp,
                    "\tCSEG at " + address + "H", "\tORG " + address + "H"});
}

TEST_F(StringSection, LaysOutTheStringSection) {
  RunOn({"program demo;", "Strings", "START AT $8000", "Hello := 'Hello';", "Bye := 'Good bye';",
         "", "begin", "end."});
  // The opener, the start-address line and the blank line that ends the section are all dropped;
  // the header comment and the declarations take their place.
  EXPECT_EQ(Output("p51"),
            CrLfLines({"program demo;", std::string("   {Stringlist generated on ") + kStamp + "}",
                       "   Hello at $8000 : string; {Hello}",
                       "   Bye at $8006 : string; {Good bye}", "begin", "end."}));
  EXPECT_EQ(Output("asi"), StringDataHeader("8000") +
                               CrLfLines({"\tDB 5", "\tDB 'Hello'", "\tDB 8", "\tDB 'Good bye'"}));
  EXPECT_EQ(log.Lines(), (Lines{"Processing string at $8000", "Processing string at $8006",
                                "Finished processing 2 string(s)",
                                "Strings Start Address = $8000, Last Address = $800F",
                                "Total string space = $000F  (15 bytes)"}));
  EXPECT_TRUE(state.StringsDone);
  EXPECT_EQ(state.StringsStart, 0x8000u);
  // The last address is the first free one: Hello takes 1 + 5 bytes up to $8006, Bye 1 + 8 up to
  // $800F, and the difference from $8000 is the 15 bytes logged.
  EXPECT_EQ(state.StringsEnd, 0x800Fu);
}

TEST_F(StringSection, DeclarationsAreTrimmedAndCutAsWritten) {
  // A line of blanks alone also ends the section. The strings take 2, 8, 5 and 2 bytes, which puts
  // them at $00F0, $00F2, $00FA and $00FF and gives 17 in total. The declaration without a name
  // keeps its place with an empty name.
  RunOn({"  Strings  ", "\t start at $00F0 ", "  A := 'x';   ", "'no name';", "Quote := 'It''s';",
         "B := 'y';", "   "});
  EXPECT_EQ(Output("p51"),
            CrLfLines({std::string("   {Stringlist generated on ") + kStamp + "}",
                       "   A at $00F0 : string; {x}", "    at $00F2 : string; {no name}",
                       "   Quote at $00FA : string; {It''s}", "   B at $00FF : string; {y}"}));
  // The doubled quote is one byte for the assembler: "DB 4", and B lies
  // five bytes after Quote.
  EXPECT_EQ(Output("asi"),
            StringDataHeader("00F0") + CrLfLines({"\tDB 1", "\tDB 'x'", "\tDB 7", "\tDB 'no name'",
                                                  "\tDB 4", "\tDB 'It''s'", "\tDB 1", "\tDB 'y'"}));
  EXPECT_EQ(log.Lines().back(), "Total string space = $0011  (17 bytes)");
}

TEST_F(StringSection, ADeclarationsTextIsItsQuotedLiteral) {
  const std::string longest(255, 'x');
  // Written out this is 257 characters, but the doubled quote counts once: 254 + 1 + 1 = 256, just
  // over the limit of 255.
  const std::string too_long = std::string(254, 'y') + "''z";  // 256 characters
  struct Case {
    std::string line;
    std::string name;
    std::string text;  // as written to both files
    std::uint64_t length;
    Lines errors;  // logged after the string's "Processing string" line
  };
  // A line that cannot be read is still laid out, after its error. Its text starts behind the
  // first quote, or at the start of the line if there is none, and loses the last two characters:
  // "never closed;" becomes "never close", 11 bytes. A text that is too long is reported but
  // neither shortened nor left out, and a line can earn both errors.
  const Case cases[] = {
      {"Hello := 'Hello';", "Hello", "Hello", 5, {}},
      {"B := 'abc'", "B", "abc", 3, {}},
      {"C := 'abc'; { c }", "C", "abc", 3, {}},
      {"D := 'x' ;", "D", "x", 1, {}},
      {"Q := 'It''s';", "Q", "It''s", 4, {}},
      {"Q := '''';", "Q", "''", 1, {}},
      {"E := '';", "E", "", 0, {}},
      {"'no name';", "", "no name", 7, {}},
      {"L := '" + longest + "';", "L", longest, 255, {}},
      // Not declarations that can be read: the text as it was always cut.
      {"E := 'a'b';", "E", "a'b", 3, {"Error - Not a valid string declaration: E := 'a'b';"}},
      {"F := no quote;",
       "F",
       "F := no quot",
       12,
       {"Error - Not a valid string declaration: F := no quote;"}},
      {"G := 'never closed;",
       "G",
       "never close",
       11,
       {"Error - Not a valid string declaration: G := 'never closed;"}},
      {"T := '" + too_long + "';",
       "T",
       too_long,
       256,
       {"Error - String T is 256 characters long; a string holds at most 255"}},
      {"U := '" + too_long + "' x",
       "U",
       too_long + "'",
       257,
       {"Error - Not a valid string declaration: U := '" + too_long + "' x",
        "Error - String U is 257 characters long; a string holds at most 255"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The added blanks must not show up in the outputs or in the logged errors, which quote the
    // trimmed line.
    RunOn({"Strings", "START AT $8000", "  " + c.line + "  ", "Next := 'n';", ""});
    // The address of the following string proves the length that was really counted: for 'Hello'
    // it is $8000 + 5 + 1 = $8006.
    const std::string next = Hex4(0x8000 + c.length + 1);
    EXPECT_EQ(Output("p51"), CrLfLines({std::string("   {Stringlist generated on ") + kStamp + "}",
                                        "   " + c.name + " at $8000 : string; {" + c.text + "}",
                                        "   Next at $" + next + " : string; {n}"}));
    EXPECT_EQ(Output("asi"), StringDataHeader("8000") +
                                 CrLfLines({"\tDB " + std::to_string(c.length),
                                            "\tDB '" + c.text + "'", "\tDB 1", "\tDB 'n'"}));
    Lines expected_log = {"Processing string at $8000"};
    expected_log.insert(expected_log.end(), c.errors.begin(), c.errors.end());
    expected_log.push_back("Processing string at $" + next);
    // Only the start of the log is compared; the closing summary lines are left out.
    EXPECT_EQ(Lines(log.Lines().begin(), log.Lines().begin() + expected_log.size()), expected_log);
  }
}

TEST_F(StringSection, AddressesGrowPastFourDigits) {
  RunOn({"Strings", "START AT $FFFE", "A := 'abc';", "B := 'd';", ""});
  // A takes four bytes from $FFFE, so B lies at $10002: addresses are padded to four digits but do
  // not wrap round at 16 bits.
  EXPECT_NE(Output("p51").find("   B at $10002 : string; {d}\r\n"), std::string::npos);
  // Index 3 follows two lines for the strings and one for their count.
  EXPECT_EQ(log.Lines()[3], "Strings Start Address = $FFFE, Last Address = $10004");
}

TEST_F(StringSection, ASectionWithoutDeclarations) {
  struct Case {
    std::initializer_list<std::string> source;
    std::string p51;
    std::string asi;
    Lines log;
  };
  const Case cases[] = {
      // A blank line right after the start-address line: headers, no strings.
      {{"Strings", "START AT $8000", "", "end."},
       CrLfLines({std::string("   {Stringlist generated on ") + kStamp + "}", "end."}),
       StringDataHeader("8000"),
       {"Finished processing 0 string(s)", "Strings Start Address = $8000, Last Address = $8000",
        "Total string space = $0000  (0 bytes)"}},
      // A blank line right after the opener: nothing written, zeros reported.
      {{"Strings", "", "START AT $8000", "end."},
       CrLfLines({"START AT $8000", "end."}),
       "",
       {"Finished processing 0 string(s)", "Strings Start Address = $0000, Last Address = $0000",
        "Total string space = $0000  (0 bytes)"}},
      // The source ends inside the section: it closes as at a blank line.
      {{"Strings", "START AT $10", "A := 'ab';"},
       CrLfLines({std::string("   {Stringlist generated on ") + kStamp + "}",
                  "   A at $0010 : string; {ab}"}),
       StringDataHeader("0010") + CrLfLines({"\tDB 2", "\tDB 'ab'"}),
       {"Processing string at $0010", "Finished processing 1 string(s)",
        "Strings Start Address = $0010, Last Address = $0013",
        "Total string space = $0003  (3 bytes)"}},
      // No "START AT $": the line is logged, and the strings start at 0.
      {{"Strings", "ORG 8000", "A := 'a';", ""},
       CrLfLines({std::string("   {Stringlist generated on ") + kStamp + "}",
                  "   A at $0000 : string; {a}"}),
       StringDataHeader("0000") + CrLfLines({"\tDB 1", "\tDB 'a'"}),
       {"ORG 8000", "Error - No Start address found for strings", "Processing string at $0000",
        "Finished processing 1 string(s)", "Strings Start Address = $0000, Last Address = $0002",
        "Total string space = $0002  (2 bytes)"}},
  };
  for (const Case& c : cases) {
    // The cases share one directory, so the empty string data of the second case also shows that
    // the header written by the first is gone.
    RunOn(c.source);
    EXPECT_EQ(Output("p51"), c.p51) << *c.source.begin();
    EXPECT_EQ(Output("asi"), c.asi);
    EXPECT_EQ(log.Lines(), c.log);
  }
}

TEST_F(StringSection, OnlyTheFirstStringsLineOpensASection) {
  // The lower-case line opens nothing and its literal is converted as usual. "{ Strings }" does
  // open the section, although it stands in braces. By the time of the last "Strings" line the
  // section has been used up, so that line is ordinary source.
  RunOn({"strings 'a'", "{ Strings }", "START AT $8000", "", "Strings 'a'", "x := 'b';"});
  EXPECT_EQ(Output("p51"),
            AcuteBytes(CrLfLines({"strings $61 {`a´}",
                                  std::string("   {Stringlist generated on ") + kStamp + "}",
                                  "Strings $61 {`a´}", "x := $62 {`b´};"})));
}

// The section's lines are not read as Pascal: an open comment neither hides
// the opener nor ends inside the section, and braces in its texts open none.
TEST_F(StringSection, TheSectionLeavesTheCommentStateAlone) {
  RunOn({"{ open", "Strings", "START AT $8000", "A := '}';", "", "'A' }", "'B'"});
  // One line for the string and three for the summary show that the section was opened inside the
  // comment.
  EXPECT_EQ(log.Lines().size(), 4u);
  // The brace in the text of A did not end the comment, so 'A' is still hidden; the brace after it
  // does, and 'B' is converted.
  EXPECT_TRUE(Output("p51").ends_with(AcuteBytes(CrLfLines({"'A' }", "$42 {`B´}"}))));

  RunOn({"Strings", "START AT $8000", "A := '{ x';", "", "'C'"});
  // Had the brace in the text opened a comment, 'C' would have stayed as it was.
  EXPECT_TRUE(Output("p51").ends_with(AcuteBytes(CrLfLines({"$43 {`C´}"}))));
}

TEST(StringDeclaration, NameAndText) {
  struct Case {
    const char* line;
    const char* name;
    const char* text;
  };
  // The name ends at the first ":=", so a second one inside the quotes belongs to the text.
  // Without ":=" the name is empty. A line with no quote gives the whole line less its last two
  // characters, which leaves nothing of "x".
  const Case cases[] = {
      {"Hello := 'Hello';", "Hello", "Hello"},
      {"Hello:='Hello';", "Hello", "Hello"},
      {"A := 'x := y';", "A", "x := y"},
      {"A := 'It''s';", "A", "It''s"},
      {"'no name';", "", "no name"},
      {"A := no quote;", "A", "A := no quot"},
      {"A := '';", "A", ""},
      {"A := '", "A", ""},
      {"x", "", ""},
  };
  for (const Case& c : cases) {
    StringDeclaration declaration = ParseStringDeclaration(c.line);
    EXPECT_EQ(declaration.name, c.name) << c.line;
    EXPECT_EQ(declaration.text, c.text) << c.line;
  }
}

TEST(StringDeclaration, ADoubledQuoteIsOneByte) {
  // Quotes are paired from the left and one left over counts as a byte of its own: five quotes are
  // two pairs and a single, so 3.
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"Hello", 5}, {"It''s", 4}, {"", 0},      {"'", 1},      {"''", 1},
      {"'''", 2},   {"''''", 2},  {"'''''", 3}, {"a''b''", 4},
  };
  for (auto [text, length] : cases) EXPECT_EQ(AssembledLength(text), length) << text;
}

TEST(StringDeclaration, StartAddress) {
  struct Case {
    const char* line;
    std::optional<std::uint64_t> address;
    const char* failure;  // the failure's text, when the line fails
  };
  // Up to four characters after the dollar sign are taken as the number, so "$1234G" is read as
  // $1234, while "$800;" takes in the semicolon and fails. A fifth hex digit is refused rather
  // than cut off, and the message quotes the whole run of digits. No address at all means that
  // "START AT $" is not in the line; unlike a failure, that lets a run go on with address 0.
  const Case cases[] = {
      {"START AT $8000", 0x8000, nullptr},
      {"start at $8000", 0x8000, nullptr},
      {"Start At $abCD", 0xABCD, nullptr},
      {"START AT $800", 0x800, nullptr},
      {"START AT $1", 0x1, nullptr},
      {"START AT $1234G", 0x1234, nullptr},
      {"START AT $1234;", 0x1234, nullptr},
      {"Price $12, START AT $8000", 0x8000, nullptr},
      {"START AT $8000 START AT $9", 0x8000, nullptr},
      {"ORG $8000", std::nullopt, nullptr},
      {"START AT 8000", std::nullopt, nullptr},
      {"START AT $800;", std::nullopt, "'$800;' is not a valid integer value"},
      {"START AT $", std::nullopt, "'$' is not a valid integer value"},
      {"START AT $12G45", std::nullopt, "'$12G4' is not a valid integer value"},
      {"START AT $12345", std::nullopt, "'$12345' is not a valid start address"},
      {"START AT $abcdef0;", std::nullopt, "'$abcdef0' is not a valid start address"},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(FindStartAddress(c.line), c.address) << c.line;
      // Reached only when nothing was thrown. Without it, a line that should fail but gives no
      // address would pass, since the table expects no address there either.
      EXPECT_EQ(c.failure, nullptr) << c.line << ": no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Text(), c.failure ? c.failure : "(none)") << c.line;
    }
  }
}

TEST_F(StringSection, ABadStartAddressEndsTheRunBeforeTheSectionIsWritten) {
  try {
    RunOn({"program demo;", "Strings", "START AT $12345", "A := 'a';", "", "end."});
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "'$12345' is not a valid start address");
  }
  // What came before the section may or may not have reached the file.
  EXPECT_EQ(Output("p51").find("Stringlist"), std::string::npos);
  // The file exists by now but is empty, as its header is written only once the start address is
  // known.
  EXPECT_EQ(Output("asi"), "");
  EXPECT_TRUE(log.Lines().empty());
  // The flag is set before the start address is judged, so it stays set although the section was
  // never written.
  EXPECT_TRUE(state.StringsDone);
}

}  // namespace
}  // namespace merrow
