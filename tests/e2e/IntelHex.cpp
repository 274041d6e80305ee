/*
 * Turns Intel HEX text into a sparse map from address to byte. Each line is checked and decoded to
 * raw bytes, then handled by its record type; the base that an extended record sets holds for the
 * data records after it, until another replaces it. Reading stops at the end-of-file record, and
 * text without one is refused.
 */
#include "IntelHex.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace merrow::test {
namespace {

constexpr int kData = 0x00;
constexpr int kEndOfFile = 0x01;
constexpr int kExtendedSegment = 0x02;
constexpr int kExtendedLinear = 0x04;

std::vector<std::uint8_t> RecordBytes(const std::string& record) {
  // A colon and at least five bytes of two digits each: 11 characters or more, and an odd number.
  if (record.size() < 11 || record[0] != ':' || record.size() % 2 == 0)
    throw std::runtime_error("malformed record: " + record);
  std::vector<std::uint8_t> bytes;
  std::uint8_t sum = 0;
  for (size_t i = 1; i < record.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(record.substr(i, 2), nullptr, 16)));
    sum = static_cast<std::uint8_t>(sum + bytes.back());
  }
  // The checksum byte brings the sum to 0 modulo 256: 00 00 00 01 FF adds up to 0x100, which the
  // cast cuts to 0.
  if (sum != 0) throw std::runtime_error("wrong checksum: " + record);
  // Five bytes surround the data: count, two of address, type and checksum.
  if (bytes.size() != bytes[0] + 5u) throw std::runtime_error("wrong length: " + record);
  return bytes;
}

}  // namespace

std::map<std::uint32_t, std::uint8_t> ReadIntelHex(const std::string& text) {
  std::map<std::uint32_t, std::uint8_t> memory;
  std::uint32_t base = 0;
  std::istringstream lines(text);
  std::string record;
  while (std::getline(lines, record)) {
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (record.empty()) continue;
    std::vector<std::uint8_t> bytes = RecordBytes(record);
    std::uint32_t address = static_cast<std::uint32_t>(bytes[1] << 8 | bytes[2]);
    const std::uint8_t* data = bytes.data() + 4;
    switch (bytes[3]) {
      case kData:
        for (std::uint32_t i = 0; i < bytes[0]; ++i) memory[base + address + i] = data[i];
        break;
      case kEndOfFile:
        return memory;
      case kExtendedSegment:
        // A segment counts in 16-byte steps: 0x1000 gives base 0x10000.
        base = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 4;
        break;
      case kExtendedLinear:
        base = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 16;
        break;
      default:
        break;  // start addresses say nothing about memory
    }
  }
  throw std::runtime_error("no end-of-file record");
}

}  // namespace merrow::test
