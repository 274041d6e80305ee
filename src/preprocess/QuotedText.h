#pragma once

#include <cstdint>
#include <string_view>

namespace merrow {

// Quoted texts as Pascal and the assembler read them: a text runs from its
// opening quote to the next quote that is not one of a doubled pair, and a
// doubled quote stands for one quote character.

/// The index of the quote that closes the text opening at `open`;
/// std::string_view::npos when `text` ends first.
size_t ClosingQuote(std::string_view text, size_t open);

/// How many bytes the assembler lays down for `text` in a quoted DB string:
/// a doubled quote stands for one quote character (pairs taken left to right,
/// so an odd run leaves one quote over that counts on its own).
std::uint64_t AssembledLength(std::string_view text);

}  // namespace merrow
