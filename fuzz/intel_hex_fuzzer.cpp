// The Intel HEX reader on arbitrary bytes: it either reads the file or
// raises a failure that names the file and a line. What it reads is a map
// that holds together (ranges in order, apart, not empty; overlaps inside
// them), the ranges written out again as records read back the same, and
// the binary image of what it read is as long as the program reaches.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/Failure.h"
#include "common/TextRules.h"
#include "memory/BinaryImage.h"
#include "memory/IntelHex.h"
#include "support/TempDir.h"

namespace {

using merrow::AddressRange;
using merrow::Hex2;
using merrow::fuzz::Check;

std::string Record(unsigned type, std::uint64_t offset, const std::string& data_digits) {
  std::string body =
      Hex2(data_digits.size() / 2) + merrow::Hex(offset & 0xFFFF, 4) + Hex2(type) + data_digits;
  unsigned sum = 0;
  for (size_t i = 0; i < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
  return ":" + body + Hex2((0x100 - sum % 0x100) % 0x100) + "\n";
}

/// The ranges as records of up to 16 bytes, a linear address record before
/// each 64 KB they reach into.
std::string WriteRanges(const std::vector<AddressRange>& ranges) {
  std::string text;
  std::uint64_t base = 0;
  for (const AddressRange& range : ranges) {
    for (std::uint64_t at = range.first; at < range.end;) {
      if (at >> 16 != base >> 16) {
        base = at & ~std::uint64_t{0xFFFF};
        text += Record(0x04, 0, merrow::Hex(base >> 16, 4));
      }
      std::uint64_t count = std::min<std::uint64_t>({16, range.end - at, base + 0x10000 - at});
      text += Record(0x00, at, std::string(2 * count, '0'));
      at += count;
    }
  }
  return text + ":00000001FF\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = merrow::fuzz::ScratchDir() + "/in.hex";
  merrow::test::WriteFile(path, std::string(merrow::fuzz::AsText(data, size)));
  merrow::HexImage image;
  try {
    image = merrow::ReadIntelHex(path);
  } catch (const merrow::Failure& failure) {
    Check(failure.Text().starts_with(path + ", line "), "a failure names the file and the line");
    return 0;
  }
  for (size_t i = 0; i < image.used.size(); ++i) {
    Check(image.used[i].first < image.used[i].end, "a used range is not empty");
    Check(i == 0 || image.used[i - 1].end < image.used[i].first, "used ranges in order, apart");
  }
  for (const merrow::HexOverlap& overlap : image.overlaps) {
    Check(overlap.range.first < overlap.range.end, "an overlap is not empty");
    Check(overlap.earlier_line < overlap.later_line, "an overlap names two lines");
    bool inside = false;
    for (const AddressRange& range : image.used)
      inside = inside || (range.first <= overlap.range.first && overlap.range.end <= range.end);
    Check(inside, "an overlap lies inside a used range");
  }
  // The binary image of a program within 64 KB is as long as its last
  // address; of one beyond, refused.
  constexpr std::uint64_t kImageLimit = 64 * 1024;
  const std::uint64_t end = image.used.empty() ? 0 : image.used.back().end;
  try {
    std::string binary = merrow::BinaryImage(image, kImageLimit);
    Check(end <= kImageLimit && binary.size() == end, "the image ends at the last address");
  } catch (const merrow::Failure&) {
    Check(end > kImageLimit, "only an image beyond the limit is refused");
  }
  // Written again only when linear address records can say where, and the
  // file stays small.
  std::uint64_t bytes = 0;
  for (const AddressRange& range : image.used) bytes += range.Size();
  if (bytes > 1 << 20 || (!image.used.empty() && image.used.back().end > std::uint64_t{1} << 32))
    return 0;
  merrow::test::WriteFile(path, WriteRanges(image.used));
  merrow::HexImage again = merrow::ReadIntelHex(path);
  Check(again.used == image.used, "the ranges written as records read back the same");
  Check(again.overlaps.empty(), "records written apart do not overlap");
  return 0;
}
