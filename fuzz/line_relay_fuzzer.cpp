// The relay between a tool and a front end on arbitrary bytes in arbitrary
// pieces: every byte is passed on unchanged and in order, the lines it reads
// are those of the bytes as LF, CR LF and a lone CR end them, however the
// bytes were cut into pieces, and each line is read only once its bytes have
// been passed on.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "tools/LineRelay.h"

namespace {

using merrow::LineEnd;
using merrow::LineRelay;
using merrow::RelayedLine;
using merrow::fuzz::Check;

struct Line {
  std::string text;
  LineEnd end;
  std::size_t length;
  bool operator==(const Line&) const = default;
};

/// What the relay passed on and read for `bytes` taken in pieces of the
/// sizes `cuts` gives, in turn (0 stands for 1).
struct Relayed {
  std::string passed;
  std::vector<Line> lines;
};

Relayed Relay(std::string_view bytes, std::string_view cuts) {
  Relayed relayed;
  LineRelay relay([&](std::string_view piece) { relayed.passed += piece; },
                  [&](const RelayedLine& line) {
                    Check(line.text.size() <= LineRelay::kLongestReadLine, "a line read too long");
                    Check(line.length >= line.text.size(), "a line longer than its length");
                    relayed.lines.push_back({std::string(line.text), line.end, line.length});
                  });
  for (std::size_t at = 0, cut = 0; at < bytes.size(); ++cut) {
    std::size_t size =
        cuts.empty() ? bytes.size() : static_cast<unsigned char>(cuts[cut % cuts.size()]);
    size = std::max<std::size_t>(size, 1);
    relay.Take(bytes.substr(at, size));
    at += size;
  }
  relay.Finish();
  return relayed;
}

/// The lines of `bytes`, split as the text file rules split them.
std::vector<Line> ExpectedLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') {
      text += c;
      continue;
    }
    LineEnd end = LineEnd::kLineFeed;
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
      else
        end = LineEnd::kCarriageReturn;
    }
    lines.push_back({text.substr(0, LineRelay::kLongestReadLine), end, text.size()});
    text.clear();
  }
  if (!text.empty())
    lines.push_back({text.substr(0, LineRelay::kLongestReadLine), LineEnd::kNone, text.size()});
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first part gives the sizes of the pieces, the second is the output.
  std::vector<std::string_view> parts =
      merrow::fuzz::SplitParts(merrow::fuzz::AsText(data, size), 2);
  const std::string_view cuts = parts[0];
  const std::string_view bytes = parts[1];
  Relayed whole = Relay(bytes, "");
  Relayed pieces = Relay(bytes, cuts);
  Check(whole.passed == bytes, "the bytes were not passed on as they came");
  Check(pieces.passed == bytes, "the bytes in pieces were not passed on as they came");
  Check(whole.lines == ExpectedLines(bytes), "the lines read are not the lines of the bytes");
  Check(pieces.lines == whole.lines, "the lines read depend on the pieces");
  return 0;
}
