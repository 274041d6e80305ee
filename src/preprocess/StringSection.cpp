/*
 * Turns the string section of the source into compiler declarations at fixed addresses and
 * matching DB lines for the assembler. The first line read gives the start address, and the lines
 * after it are declarations until one is blank. strings_ carries the running address and count
 * from line to line, and its totals are logged and copied to state_ at the end.
 */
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
    // Must come before WriteStringHeaders, which puts NextAddr in the CSEG and ORG lines.
    strings_.StartAddr = strings_.NextAddr = GetStartAddr(std::string(trimmed));
    trimmed = ReadTrimmed(line);
    WriteStringHeaders();
    while (!trimmed.empty()) {
      ProcessDeclaration(trimmed);
      trimmed = ReadTrimmed(line);
    }
  }
  WriteStringSummary();
  state_.StringsStart = strings_.StartAddr;
  state_.StringsEnd = strings_.NextAddr;
}

// A line without a start address is logged as an error and the section goes on from 0; that line
// is used up, not read as a declaration. A malformed address raises a Failure instead.
std::uint64_t PreProcessRun::GetStartAddr(const std::string& line) {
  strings_.StringCount = 0;
  if (std::optional<std::uint64_t> address = FindStartAddress(line, source_.LineNumber()))
    return *address;
  log_.Append(line);
  log_.AppendError("Error - No Start address found for strings", source_.LineNumber());
  return 0;
}

// The result is a view into the caller's buffer, so it holds only until the next read into that
// buffer.
std::string_view PreProcessRun::ReadTrimmed(std::string& line) {
  source_.ReadLine(line);
  return Trim(line);
}

void PreProcessRun::WriteStringHeaders() {
  compiler_source_.Write(
      "   {Stringlist generated on " + clock_.DateText() + " at " + clock_.TimeText() + "}",
      kGenerated);
  string_data_.Write(";", kGenerated);
  string_data_.Write("; Stringlist generated on " + clock_.DateText() + " at " + clock_.TimeText(),
                     kGenerated);
  string_data_.Write("\tCSEG at " + Hex4(strings_.NextAddr) + "H", kGenerated);
  string_data_.Write("\tORG " + Hex4(strings_.NextAddr) + "H", kGenerated);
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
  // Neither error stops the declaration: it is still written and still takes up its address space.
  if (!declaration.valid)
    log_.AppendError("Error - Not a valid string declaration: " + std::string(line),
                     source_.LineNumber());
  if (length > kLongestString)
    log_.AppendError("Error - String " + name + " is " + Decimal(length) +
                         " characters long; a string holds at most " + Decimal(kLongestString),
                     source_.LineNumber());
  compiler_source_.Write("   " + name + " at $" + address + " : string; {" + text + "}",
                         FromSource());
  string_data_.Write("\tDB " + Decimal(length), FromSource());
  string_data_.Write("\tDB '" + text + "'", FromSource());
  // The extra one is the length byte. 'Hello' at $1000 has length 5, so the next string starts at
  // $1006.
  strings_.NextAddr += length + 1;
  ++strings_.StringCount;
}

void PreProcessRun::WriteStringSummary() {
  // Length bytes are counted too: a section holding only 'Hello' reports 6 bytes.
  std::uint64_t space = strings_.NextAddr - strings_.StartAddr;
  log_.Append("Finished processing " + Decimal(strings_.StringCount) + " string(s)");
  log_.Append("Strings Start Address = $" + Hex4(strings_.StartAddr) + ", Last Address = $" +
              Hex4(strings_.NextAddr));
  log_.Append("Total string space = $" + Hex4(space) + "  (" + Decimal(space) + " bytes)");
}

}  // namespace merrow
