#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace merrow {

/// The code that one line of the assembler's source was assembled into, as
/// its listing shows it.
struct ListedCode {
  std::uint16_t address = 0;
  /// How many bytes of code the line holds (an instruction's length, or a
  /// DB line's bytes), continuation lines included.
  std::uint32_t size = 0;
  /// The line of the assembler's source (`NAME.a80`), from 1.
  std::uint32_t line = 0;

  bool operator==(const ListedCode&) const = default;
};

/// Reads the assembler's listing (`NAME.lst`): each line that shows an
/// address and code bytes ("0020 759000    54    MOV P1,#0") gives the
/// address, the source line and the bytes, and a line of bytes alone that
/// follows it ("     2066726F6D") adds to its size. Lines without code (a
/// comment, a label alone, an EQU's value "  0800  15  ..."), page headers
/// and everything from the symbol table on say nothing here. In the order
/// of the listing; the cost is linear in its length.
std::vector<ListedCode> ReadAssemblerListing(std::string_view listing);

}  // namespace merrow
