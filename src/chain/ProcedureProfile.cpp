/*
 * Prepares what a run needs to time procedures, and prints the costs that come back.
 * ProfiledCallsOf derives entries and return addresses from the line table and the code.
 * WrittenProcedureNames reads the source for the spelling of each name, and ProfileLines joins
 * both with the costs. The position of a procedure in the table is the index that ties entries,
 * returns and costs together, so that order must not change between the steps.
 */
#include "chain/ProcedureProfile.h"

#include <algorithm>
#include <numeric>

#include "common/FileSystem.h"
#include "common/TextReader.h"
#include "common/TextRules.h"
#include "debugger/CallStack.h"
#include "memory/MapText.h"
#include "preprocess/ProcedureName.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// The identifier that follows `word` (upper case) at the start of the
/// trimmed `line`, as written; empty when the line does not begin so.
std::string NameAfterWord(std::string_view line, std::string_view word) {
  std::string_view text = Trim(line);
  // The word must end here: "PROGRAMS" does not pass for "PROGRAM".
  if (!StartsWithUpperCased(text, word) ||
      (text.size() > word.size() && IsIdentifierCharacter(text[word.size()])))
    return "";
  text = TrimStart(text.substr(word.size()));
  size_t end = 0;
  while (end < text.size() && IsIdentifierCharacter(text[end])) ++end;
  return std::string(text.substr(0, end));
}

/// The name `label` (upper case) as `header` writes it.
std::string AsWritten(std::string_view header, const std::string& label) {
  size_t at = FindUpperCased(header, label);
  // Upper-casing keeps the length, so the label's size cuts the same name out of the header.
  return at == std::string_view::npos ? label : std::string(header.substr(at, label.size()));
}

/// Right-aligned in `width` characters.
std::string Column(const std::string& text, size_t width) {
  // Text wider than the column stays whole; the test keeps the unsigned subtraction from wrapping
  // round.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

ProfiledCalls ProfiledCallsOf(const LineTable& table, const CodeMemory& code) {
  ProfiledCalls calls;
  const std::vector<CodeProcedure>& procedures = table.Procedures();
  // All entries go in before the scan below, so that a call to a procedure later in the table
  // finds its index.
  for (const CodeProcedure& procedure : procedures) calls.entries.push_back(procedure.entry);
  for (const CodeProcedure& caller : procedures) {
    for (const LineTable::Instruction& instruction : table.InstructionsOf(caller)) {
      std::optional<Call> call = CallAt(code, instruction.address);
      if (!call) continue;
      auto callee = std::find(calls.entries.begin(), calls.entries.end(), call->target);
      // Calls to code that is no procedure's entry are left out.
      if (callee == calls.entries.end()) continue;
      // The address the call returns to: a 3-byte LCALL at 0x0100 gives 0x0103, paired with the
      // index of the procedure called.
      calls.returns.emplace_back(static_cast<std::uint16_t>(call->at + call->size),
                                 static_cast<std::size_t>(callee - calls.entries.begin()));
    }
  }
  return calls;
}

std::map<std::string, std::string> WrittenProcedureNames(const ProjectFiles& files) {
  std::map<std::string, std::string> names;
  // Without a source the map is empty, and ProfileLines falls back on the labels.
  if (!FileExists(files.ProjectPath())) return names;
  TextReader reader(files.ProjectPath());
  std::string line;
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    if (std::string program = NameAfterWord(line, "PROGRAM"); !program.empty()) {
      names.emplace(std::string(kMainProgramLabel), program);
    } else if (!NameAfterWord(line, "PROCEDURE").empty() ||
               !NameAfterWord(line, "FUNCTION").empty()) {
      // NameAfterWord has just recognised the header; the key comes from ProcedureName, and
      // emplace keeps the first spelling when a label turns up again.
      std::string label = ProcedureName(line);
      if (!label.empty()) names.emplace(label, AsWritten(line, label));
    }
  }
  reader.Close();
  return names;
}

std::vector<std::string> ProfileLines(const LineTable& table,
                                      const std::vector<ProcedureCost>& costs,
                                      const std::map<std::string, std::string>& names) {
  const std::vector<CodeProcedure>& procedures = table.Procedures();
  // Indexes are sorted, not the costs, so each cost stays with its procedure; the smaller size
  // keeps them valid in both lists.
  std::vector<size_t> order(std::min(procedures.size(), costs.size()));
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (costs[a].clocks != costs[b].clocks) return costs[a].clocks > costs[b].clocks;
    return costs[a].calls > costs[b].calls;
  });
  constexpr size_t kCallsWidth = 10;
  constexpr size_t kClocksWidth = 16;
  std::vector<std::string> lines = {Column("calls", kCallsWidth) +
                                    Column("clock cycles", kClocksWidth) + "  procedure"};
  for (size_t index : order) {
    auto written = names.find(procedures[index].name);
    lines.push_back(Column(GroupedDecimal(costs[index].calls), kCallsWidth) +
                    Column(GroupedDecimal(costs[index].clocks), kClocksWidth) + "  " +
                    (written == names.end() ? procedures[index].name : written->second));
  }
  return lines;
}

}  // namespace merrow
