#include "memory/BinaryImage.h"

#include <algorithm>

#include "common/Failure.h"
#include "memory/MapText.h"

namespace merrow {

std::string BinaryImage(const HexImage& image, std::uint64_t limit) {
  // From the records themselves: what is copied is what decides the size.
  std::uint64_t end = 0;
  for (const HexData& data : image.data) end = std::max(end, data.first + data.bytes.size());
  if (end > limit)
    throw Failure(image.path + ": a binary image of it would take " + GroupedDecimal(end) +
                  " bytes, more than the chip's " + GroupedDecimal(limit));
  std::string bytes(static_cast<std::size_t>(end), '\0');
  // In file order, so that a later record's bytes stand where records overlap.
  for (const HexData& data : image.data)
    std::copy(data.bytes.begin(), data.bytes.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(data.first));
  return bytes;
}

}  // namespace merrow
