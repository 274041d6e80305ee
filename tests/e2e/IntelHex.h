#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace merrow::test {

/// The bytes an Intel HEX file lays down, by address. Raises
/// std::runtime_error on a malformed record or a wrong checksum.
std::map<std::uint32_t, std::uint8_t> ReadIntelHex(const std::string& text);

}  // namespace merrow::test
