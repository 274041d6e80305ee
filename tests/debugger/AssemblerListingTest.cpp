/*
 * Feeds small assembler listings to ReadAssemblerListing and compares the code records it returns.
 * Each record holds an address, a count of bytes and a line number, and lines that don't fit the
 * columns of code must add none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debugger/AssemblerListing.h"

namespace merrow {
namespace {

// The what text is printed on failure, to tell which row went wrong.
struct ListingCase {
  const char* what;
  std::string listing;
  std::vector<ListedCode> code;
};

TEST(AssemblerListing, ReadsTheAddressSizeAndLineOfEachLineOfCode) {
  // In the first row, address 0020 and the six digits 759000 give {0x20, 3, 54}. A line of bytes
  // alone adds to the record before it: at 0801 there are 5 bytes, then 5 and 1 more, which makes
  // 11. It adds nothing after a comment line. In the symbol table row, the BEEF line has the form
  // of code and is left out only because it follows the heading.
  const ListingCase cases[] = {
      {"a line of code",
       "0020 759000              54             MOV     P1,#0\n",
       {{0x20, 3, 54}}},
      {"lines without code say nothing",
       "serial                                             PAGE 1\n"
       "                         1     ; fake-tandor-compiler output\n"
       "  0800                  15     GREETING        EQU     00800H\n"
       "                        51     SERIALINIT:\n"
       "                       130             ORG 0800H\n"
       "0030                    12             DS 4\n",
       {}},
      {"bytes alone continue the line before",
       "0801 48656C6C6F        132             DB 'Hello from'\n"
       "     2066726F6D\n"
       "     2E\n"
       "0837 0A                133             DB 10\n",
       {{0x801, 11, 132}, {0x837, 1, 133}}},
      {"bytes alone after a line without code are nothing",
       "                       131     ; a comment\n"
       "     2066726F6D\n",
       {}},
      {"CR LF line ends, lower-case digits and a last line without its end",
       "0000 020003              3             LJMP    MAIN\r\n"
       "00ff e4                  4             CLR     A",
       {{0x0, 3, 3}, {0xFF, 1, 4}}},
      {"the symbol table ends the code",
       "0000 22                  1             RET\n"
       "SYMBOL TABLE:\n"
       "BEEF 12                  2\n",
       {{0x0, 1, 1}}},
      {"what only looks like code",
       "0000 123                 1     odd digits\n"
       "0000 12                  0     line 0\n"
       "0000 12\n"
       "00G0 12                  1     no address\n"
       "0000 12                  99999999999     too great a line\n"
       "0000  12                 1     no bytes in their column\n"
       "0000 12x                 1     bytes run into text\n",
       {}},
  };
  // Whole lists are compared, so a record too many or out of order fails as well as a wrong value.
  for (const ListingCase& row : cases)
    EXPECT_EQ(ReadAssemblerListing(row.listing), row.code) << row.what;
}

}  // namespace
}  // namespace merrow
