/*
 * Turns the two-byte UTF-8 acute accent into the single byte 0xB4 and copies other bytes
 * unchanged.
 */
#include "preprocess/PreProcessFixture.h"

namespace merrow::test {

std::string AcuteBytes(std::string text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\xC2\xB4") == 0) {
      bytes += '\xB4';
      ++at;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

}  // namespace merrow::test
