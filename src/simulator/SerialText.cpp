/*
 * Cuts serial output into text runs, line ends and single bytes in one pass; the only thing it
 * carries from one call to the next is whether the last byte was a CR.
 */
#include "simulator/SerialText.h"

namespace merrow {

std::vector<SerialPiece> SerialText::Take(std::string_view bytes) {
  std::vector<SerialPiece> pieces;
  size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    bool lf_after_cr = after_cr_ && byte == '\n';
    // Set anew for each byte, a skipped LF too, so CR LF LF gives two line ends: the first LF is
    // dropped, the second counts.
    after_cr_ = byte == '\r';
    if (lf_after_cr) {
      ++i;  // the CR before it has ended the line
    } else if (byte == '\r' || byte == '\n') {
      pieces.push_back({SerialPiece::kLineEnd, {}, 0});
      ++i;
    } else if (byte >= 32 && byte <= 126) {
      size_t end = i;
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 32 &&
             static_cast<unsigned char>(bytes[end]) <= 126)
        ++end;
      pieces.push_back({SerialPiece::kText, std::string(bytes.substr(i, end - i)), 0});
      i = end;
    } else {
      pieces.push_back({SerialPiece::kByte, {}, byte});
      ++i;
    }
  }
  return pieces;
}

std::string SerialText::ByteText(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{'<', kDigits[byte >> 4], kDigits[byte & 15], '>'};
}

}  // namespace merrow
