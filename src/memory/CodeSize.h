#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace merrow {

/// The most program memory an 8051 addresses.
inline constexpr std::uint64_t kLargestCodeSize = 64 * 1024;

/// The size of a chip's program memory from the text of its setting: a
/// number of kilobytes with "K" or "k" after it ("2K", "8K", "64K"), or a
/// number of bytes ("8192"); blanks around it are passed over. Nothing for
/// any other text, and for a size of 0 or above kLargestCodeSize.
std::optional<std::uint64_t> ParseCodeSize(std::string_view text);

/// What a chip's size may be written as, for the message that refuses
/// another text.
inline constexpr const char* kCodeSizeForms =
    "2K, 4K, 8K, 16K, 32K, 64K (any number of K up to 64) or a number of bytes up to 65536";

}  // namespace merrow
