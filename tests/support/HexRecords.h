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

/// `bytes` zero bytes of code from `address`, in records of 32.
inline std::string CodeRecords(unsigned address, unsigned bytes) {
  std::string records;
  for (unsigned at = address; at < address + bytes; at += 32) {
    char head[16];
    std::snprintf(head, sizeof head, "20%04X00", at);
    records += HexRecord(head + std::string(64, '0'));
  }
  return records;
}

}  // namespace merrow::test
