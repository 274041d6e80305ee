// The framing of the debugger's protocol on arbitrary bytes in arbitrary
// pieces: it never holds more than one message and its header, a broken
// stream stays broken, and messages framed as the adapter frames them read
// back whole and in order however the bytes are cut.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "debugger/DapFraming.h"

namespace {

using merrow::DapFraming;
using merrow::FrameDapMessage;
using merrow::fuzz::Check;

/// Everything `framing` reads from `bytes` taken in pieces that `cuts`
/// gives the sizes of, in turn (0 stands for 1).
std::vector<std::string> Read(std::string_view bytes, std::string_view cuts, bool& broken) {
  DapFraming framing;
  std::vector<std::string> messages;
  size_t cut = 0;
  while (!bytes.empty()) {
    size_t size =
        cuts.empty() ? bytes.size() : static_cast<unsigned char>(cuts[cut++ % cuts.size()]);
    size = std::min(std::max<size_t>(size, 1), bytes.size());
    framing.Take(bytes.substr(0, size));
    bytes.remove_prefix(size);
    while (std::optional<std::string> message = framing.Next()) {
      Check(message->size() <= DapFraming::kLongestMessage, "a message too long");
      messages.push_back(*message);
    }
    if (framing.Broken()) {
      broken = true;
      framing.Take("Content-Length: 2\r\n\r\n{}");
      Check(!framing.Next(), "a broken stream read on");
      break;
    }
  }
  return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string_view cuts = split == std::string_view::npos ? "" : input.substr(0, split);
  std::string_view bytes = split == std::string_view::npos ? input : input.substr(split + 1);
  bool broken = false;
  Read(bytes, cuts, broken);

  // The same bytes as bodies of framed messages, one per line.
  std::vector<std::string> bodies;
  std::string framed;
  for (size_t at = 0; at <= bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    bodies.emplace_back(bytes.substr(at, end - at));
    framed += FrameDapMessage(bodies.back());
    at = end + 1;
  }
  bool framed_broken = false;
  Check(Read(framed, cuts, framed_broken) == bodies && !framed_broken,
        "framed messages did not read back whole");
  return 0;
}
