#pragma once

#include <cstdio>
#include <string>

namespace merrow::test {

/// An Intel HEX record with its checksum: `body` is the hex digits between
/// the ":" and the checksum.
inline std::string HexRecord(const std::string& body, const std::string& line_end = "\r\n") {
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
  char checksum[3];
  std::snprintf(checksum, sizeof checksum, "%02X", (0x100 - sum % 0x100) % 0x100);
  return ":" + body + checksum + line_end;
}

/// The end-of-file record.
inline const std::string kHexEnd = ":00000001FF\r\n";

}  // namespace merrow::test
