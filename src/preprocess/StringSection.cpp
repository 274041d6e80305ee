#include "common/TextRules.h"
#include "preprocess/PreProcessRun.h"
#include "preprocess/QuotedText.h"
#include "preprocess/StringDeclaration.h"

namespace merrow {

void PreProcessRun::ProcessStrings() {
  state_.StringsDone = true;
  // Each section starts from nothing, so a section without a start-address
  // line reports zeros rather than what an earlier run left behind.
  strings_ = {};
  std::string line;
  std::string_view trimmed = ReadTrimmed(line);
  if (!trimmed.empty()) {
    strings_.StartAddr = strings_.NextAddr = GetStartAddr(std::string(trimmed));
    trimmed = ReadTrimmed(line);
    WriteStringHeaders();
    while (!trimmed.empty()) {
      ProcessDeclaration(trimmed);
      trimmed = ReadTrimmed(line);
    }
  }
  WriteStringSummary();
}

std::uint64_t PreProcessRun::GetStartAddr(const std::string& line) {
  strings_.StringCount = 0;
  if (std::optional<std::uint64_t> address = FindStartAddress(line)) return *address;
  log_.Append(line);
  log_.Append("Error - No Start address found for strings");
  return 0;
}

std::string_view PreProcessRun::ReadTrimmed(std::string& line) {
  source_.ReadLine(line);
  return Trim(line);
}

void PreProcessRun::WriteStringHeaders() {
  compiler_source_.WriteLine("   {Stringlist generated on " + clock_.DateText() + " at " +
                             clock_.TimeText() + "}");
  LineSink& data = outputs_.StringData();
  data.WriteLine(";");
  data.WriteLine("; Stringlist generated on " + clock_.DateText() + " at " + clock_.TimeText());
  data.WriteLine("\tCSEG at " + Hex4(strings_.NextAddr) + "H");
  data.WriteLine("\tORG " + Hex4(strings_.NextAddr) + "H");
}

void PreProcessRun::ProcessDeclaration(std::string_view line) {
  // The length byte holds at most this.
  constexpr std::uint64_t kLongestString = 255;
  StringDeclaration declaration = ParseStringDeclaration(line);
  std::string name(declaration.name);
  std::string text(declaration.text);
  std::uint64_t length = AssembledLength(text);
  std::string address = Hex4(strings_.NextAddr);
  log_.Append("Processing string at $" + address);
  if (!declaration.valid)
    log_.Append("Error - Not a valid string declaration: " + std::string(line));
  if (length > kLongestString)
    log_.Append("Error - String " + name + " is " + Decimal(length) +
                " characters long; a string holds at most " + Decimal(kLongestString));
  compiler_source_.WriteLine("   " + name + " at $" + address + " : string; {" + text + "}");
  outputs_.StringData().WriteLine("\tDB " + Decimal(length));
  outputs_.StringData().WriteLine("\tDB '" + text + "'");
  strings_.NextAddr += length + 1;
  ++strings_.StringCount;
}

void PreProcessRun::WriteStringSummary() {
  std::uint64_t space = strings_.NextAddr - strings_.StartAddr;
  log_.Append("Finished processing " + Decimal(strings_.StringCount) + " string(s)");
  log_.Append("Strings Start Address = $" + Hex4(strings_.StartAddr) + ", Last Address = $" +
              Hex4(strings_.NextAddr));
  log_.Append("Total string space = $" + Hex4(space) + "  (" + Decimal(space) + " bytes)");
}

}  // namespace merrow
