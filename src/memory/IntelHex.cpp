#include "memory/IntelHex.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "common/TextRules.h"

namespace merrow {
namespace {

enum RecordType : unsigned {
  kData = 0x00,
  kEndOfFile = 0x01,
  kExtendedSegment = 0x02,
  kStartSegment = 0x03,
  kExtendedLinear = 0x04,
  kStartLinear = 0x05,
};

/// Byte count, two offset bytes, type, up to 255 data bytes, checksum.
constexpr std::size_t kLongestRecord = 1 + 2 + 1 + 255 + 1;
constexpr std::size_t kRecordFrame = kLongestRecord - 255;
/// The longest line a record stands on: ":" and two digits a byte.
constexpr std::size_t kLongestRecordLine = 1 + 2 * kLongestRecord;

/// One record, decoded and checked.
struct Record {
  unsigned type = 0;
  unsigned offset = 0;
  std::size_t count = 0;  // data bytes
  std::array<std::uint8_t, kLongestRecord> bytes{};
  const std::uint8_t* Data() const { return bytes.data() + 4; }
};

/// The bytes a data record writes, and the line it stands on.
struct Span {
  AddressRange range;
  std::size_t line;
};

class HexFileReader {
 public:
  explicit HexFileReader(const std::string& path) : source_(path) { image_.path = path; }

  HexImage Read() {
    bool ended = false;
    std::string line;
    while (!source_.AtEnd()) {
      bool whole = source_.ReadLineUpTo(line, kLongestRecordLine);
      ++line_number_;
      if (!whole)
        Damaged("the line is longer than any record (" + Decimal(kLongestRecordLine) +
                " characters)");
      std::string_view text = Trim(line);
      if (text.empty()) {
        NoteControlBytes(line);
        continue;
      }
      if (ended) Damaged("more follows the end-of-file record");
      ended = Take(Decode(text));
    }
    if (!ended) Damaged("the file ends without an end-of-file record");
    source_.Close();
    Collect();
    return std::move(image_);
  }

 private:
  [[noreturn]] void Damaged(const std::string& what) const { throw Failure(Where() + ": " + what); }
  std::string Where() const {
    return image_.path + ", line " + Decimal(std::max<std::size_t>(line_number_, 1));
  }

  /// A line that Trim empties but that holds more than blanks is no blank
  /// line: passed over like one, but said, since a damaged file looks so.
  void NoteControlBytes(std::string_view line) {
    if (line.find_first_not_of(" \t") != std::string_view::npos)
      image_.notes.push_back(Where() + ": a line of control bytes only, passed over");
  }

  Record Decode(std::string_view text) const {
    if (text[0] != ':') Damaged("not a record: a record begins with ':'");
    std::string_view digits = text.substr(1);
    for (char c : digits)
      if (HexDigitValue(c) < 0) Damaged("not a record: a record holds hexadecimal digits only");
    if (digits.size() % 2 != 0) Damaged("the record ends in half a byte");
    if (digits.size() < 2 * kRecordFrame) Damaged("the record is cut short");
    auto byte_at = [&](std::size_t i) {
      return static_cast<std::uint8_t>(HexDigitValue(digits[2 * i]) << 4 |
                                       HexDigitValue(digits[2 * i + 1]));
    };
    Record record;
    record.count = byte_at(0);
    std::size_t held = digits.size() / 2 - kRecordFrame;
    if (held != record.count)
      Damaged("the record holds " + Decimal(held) + " data bytes, its byte count says " +
              Decimal(record.count));
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < record.count + kRecordFrame; ++i) {
      record.bytes[i] = byte_at(i);
      sum = static_cast<std::uint8_t>(sum + record.bytes[i]);
    }
    if (sum != 0) {
      std::uint8_t given = record.bytes[record.count + kRecordFrame - 1];
      Damaged("wrong checksum " + Hex2(given) + ", the record's bytes give " +
              Hex2(static_cast<std::uint8_t>(given - sum)));
    }
    record.offset = static_cast<unsigned>(record.bytes[1] << 8 | record.bytes[2]);
    record.type = record.bytes[3];
    return record;
  }

  /// Takes one record in; true for the end-of-file record.
  bool Take(const Record& record) {
    auto expect_count = [&](std::size_t count) {
      if (record.count != count)
        Damaged("a record of type " + Hex2(record.type) + " holds " + Decimal(count) +
                " data bytes, this one " + Decimal(record.count));
    };
    auto word = [&] {
      return static_cast<std::uint64_t>(record.Data()[0] << 8 | record.Data()[1]);
    };
    switch (record.type) {
      case kData:
        if (record.count > 0) {
          std::uint64_t first = base_ + record.offset;
          spans_.push_back({{first, first + record.count}, line_number_});
          image_.data.push_back({first, {record.Data(), record.Data() + record.count}});
        }
        return false;
      case kEndOfFile:
        expect_count(0);
        return true;
      case kExtendedSegment:
        expect_count(2);
        base_ = word() << 4;
        return false;
      case kExtendedLinear:
        expect_count(2);
        base_ = word() << 16;
        return false;
      case kStartSegment:
      case kStartLinear:
        expect_count(4);
        image_.notes.push_back(Where() + ": a start address (record type " + Hex2(record.type) +
                               "), ignored");
        return false;
      default:
        Damaged("unknown record type " + Hex2(record.type));
    }
  }

  /// Joins the spans into used ranges and finds where they overlap. In
  /// address order, the span that reaches furthest so far starts at or
  /// before the next one; so whatever the next one writes twice, that span
  /// wrote first. Addresses written more than once are joined into ranges
  /// as the used ones are, each named by the first two records found to
  /// write it, so that many records over one place make one overlap.
  void Collect() {
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
      return a.range.first != b.range.first ? a.range.first < b.range.first : a.line < b.line;
    });
    const Span* furthest = nullptr;
    for (const Span& span : spans_) {
      if (furthest && span.range.first < furthest->range.end) {
        AddressRange twice{span.range.first, std::min(span.range.end, furthest->range.end)};
        if (!image_.overlaps.empty() && twice.first <= image_.overlaps.back().range.end)
          image_.overlaps.back().range.end = std::max(image_.overlaps.back().range.end, twice.end);
        else
          image_.overlaps.push_back(
              {twice, std::min(furthest->line, span.line), std::max(furthest->line, span.line)});
      }
      if (!image_.used.empty() && span.range.first <= image_.used.back().end)
        image_.used.back().end = std::max(image_.used.back().end, span.range.end);
      else
        image_.used.push_back(span.range);
      if (!furthest || span.range.end > furthest->range.end) furthest = &span;
    }
  }

  TextReader source_;
  HexImage image_;
  std::size_t line_number_ = 0;
  std::uint64_t base_ = 0;
  std::vector<Span> spans_;
};

}  // namespace

HexImage ReadIntelHex(const std::string& path) { return HexFileReader(path).Read(); }

}  // namespace merrow
