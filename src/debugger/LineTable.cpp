/*
 * Joins the assembler's listing, the line map and the procedure labels into one table in the
 * constructor; the other methods only read it. Code sorted by address answers PlaceOf, and a map
 * sorted by file and line answers the searches by line. Each piece of code refers to its procedure
 * by index, while callers get pointers into procedures_, so those pointers hold only as long as
 * the table they came from.
 */
#include "debugger/LineTable.h"

#include <algorithm>

#include "common/TextRules.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// Where a line of the final source was written, or nothing for string data.
std::optional<LinePlace> WrittenAt(std::uint32_t final_line, const LineMap& map) {
  LineOrigin origin = map.final_source.At(final_line);
  switch (origin.file) {
    case LineOrigin::kCompilerOutput:
      return LinePlace{PlaceFile::kCompilerOutput, origin.line};
    case LineOrigin::kInlineAssembler:
      // The origin's line counts in the inline assembler, so a second map has to take it on to the
      // user's source; when that finds no source line, the final source line stands.
      if (LineOrigin source = map.inline_assembler.At(origin.line);
          source.file == LineOrigin::kSource)
        return LinePlace{PlaceFile::kSource, source.line};
      break;
    case LineOrigin::kStringData:
      return std::nullopt;
    case LineOrigin::kNone:
    case LineOrigin::kSource:
      break;
  }
  return LinePlace{PlaceFile::kFinalSource, final_line};
}

}  // namespace

std::string_view PlaceExtension(PlaceFile file) {
  switch (file) {
    case PlaceFile::kSource:
      return ext::kSource;
    case PlaceFile::kCompilerOutput:
      return ext::kCompilerOutput;
    case PlaceFile::kFinalSource:
      break;
  }
  return ext::kFinalSource;
}

std::optional<PlaceFile> PlaceFileOf(std::string_view extension) {
  for (PlaceFile file : {PlaceFile::kSource, PlaceFile::kCompilerOutput, PlaceFile::kFinalSource})
    if (UpperCase(extension) == UpperCase(PlaceExtension(file))) return file;
  return std::nullopt;
}

LineTable::LineTable(const std::vector<ListedCode>& listing, const LineMap& map,
                     const ProcedureLines& procedures) {
  // The listing is in the final source's order, and so are the labels: each
  // line of code belongs to the last procedure label at or before it.
  std::vector<std::pair<std::uint32_t, std::string>> labels = procedures.final_source;
  std::stable_sort(labels.begin(), labels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<bool> entered(labels.size(), false);
  size_t next_label = 0;
  int procedure = -1;
  for (const ListedCode& listed : listing) {
    while (next_label < labels.size() && labels[next_label].first <= listed.line) {
      procedure = static_cast<int>(next_label);
      ++next_label;
    }
    std::optional<LinePlace> place = WrittenAt(listed.line, map);
    if (!place) continue;  // string data
    // A procedure is entered at its first code that is not string data, so its entry is an
    // instruction or data line, and a label without code gets no entry.
    if (procedure >= 0 && !entered[static_cast<size_t>(procedure)]) {
      entered[static_cast<size_t>(procedure)] = true;
      procedures_.push_back(
          {UpperCase(labels[static_cast<size_t>(procedure)].second), listed.address});
    }
    // Not the label's index: if the second of three labels has no code, the third label's
    // procedure has index 1.
    int index = procedure >= 0 ? static_cast<int>(procedures_.size()) - 1 : -1;
    // A size of 0 would make PlaceOf miss the address, so each entry covers at least one byte.
    code_.push_back({listed.address, std::max<std::uint32_t>(listed.size, 1), *place, index});
    addresses_[*place].push_back(listed.address);
  }
  std::stable_sort(code_.begin(), code_.end(),
                   [](const Code& a, const Code& b) { return a.address < b.address; });

  // Where procedures begin in each file: the label lines in the final source
  // and, through the line map, in the compiler output; the headers in the
  // user's source.
  for (const auto& [line, name] : labels) {
    procedure_lines_[PlaceFile::kFinalSource].push_back(line);
    if (LineOrigin origin = map.final_source.At(line); origin.file == LineOrigin::kCompilerOutput)
      procedure_lines_[PlaceFile::kCompilerOutput].push_back(origin.line);
  }
  procedure_lines_[PlaceFile::kSource] = procedures.source;
  // LineWithCodeFrom searches these lists by halves and needs them ascending.
  for (auto& [file, lines] : procedure_lines_) std::sort(lines.begin(), lines.end());
}

std::optional<CodePlace> LineTable::PlaceOf(std::uint16_t address) const {
  // The last code that starts at or before the address.
  auto after = std::upper_bound(code_.begin(), code_.end(), address,
                                [](std::uint16_t at, const Code& c) { return at < c.address; });
  if (after == code_.begin()) return std::nullopt;
  const Code& code = *std::prev(after);
  // Code at 0x0100 of size 3 holds 0x0100 to 0x0102; 0x0103 falls in a gap and has no place.
  if (static_cast<std::uint32_t>(address - code.address) >= code.size) return std::nullopt;
  const CodeProcedure* procedure =
      code.procedure >= 0 ? &procedures_[static_cast<size_t>(code.procedure)] : nullptr;
  return CodePlace{code.line, procedure, code.address};
}

std::span<const std::uint16_t> LineTable::AddressesOf(LinePlace line) const {
  auto found = addresses_.find(line);
  if (found == addresses_.end()) return {};
  return found->second;
}

std::optional<LinePlace> LineTable::LineWithCodeFrom(LinePlace line) const {
  auto next = addresses_.lower_bound(line);
  if (next == addresses_.end() || next->first.file != line.file) return std::nullopt;
  LinePlace found = next->first;
  // A procedure that begins after the line and up to the code found: that
  // code is another procedure's.
  if (auto starts = procedure_lines_.find(line.file); starts != procedure_lines_.end()) {
    auto start = std::upper_bound(starts->second.begin(), starts->second.end(), line.line);
    if (start != starts->second.end() && *start <= found.line) return std::nullopt;
  }
  return found;
}

std::vector<std::uint32_t> LineTable::LinesWithCode(PlaceFile file) const {
  std::vector<std::uint32_t> lines;
  for (auto it = addresses_.lower_bound({file, 0});
       it != addresses_.end() && it->first.file == file; ++it)
    lines.push_back(it->first.line);
  return lines;
}

std::vector<LineTable::Instruction> LineTable::InstructionsOf(
    const CodeProcedure& procedure) const {
  std::vector<Instruction> instructions;
  // Compares identity, not name: a CodeProcedure copied out of the table matches nothing and gives
  // an empty list.
  for (const Code& code : code_)
    if (code.procedure >= 0 && &procedures_[static_cast<size_t>(code.procedure)] == &procedure)
      instructions.push_back({code.address, code.line});
  return instructions;
}

const CodeProcedure* LineTable::FindProcedure(std::string_view name) const {
  // Stored names are upper-cased already, so only the wanted one is converted; of equal names the
  // first in the listing wins.
  std::string wanted = UpperCase(name);
  for (const CodeProcedure& procedure : procedures_)
    if (procedure.name == wanted) return &procedure;
  return nullptr;
}

}  // namespace merrow
