// A source built from the input, with a string section of arbitrary texts
// and directive procedures of arbitrary names and assembler bodies, taken
// through pre-processing and then post-processing of a compiler output that
// has a stub for each procedure. Checks the chain: the declarations' addresses
// and lengths, the string data, the names, the inline assembler, and the final
// source with every stub cut and both files merged in.

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/Clock.h"
#include "common/ProcessingLog.h"
#include "common/TextRules.h"
#include "postprocess/PostProcessRun.h"
#include "preprocess/PreProcessRun.h"
#include "project/ToolChain.h"
#include "support/LineLists.h"
#include "support/MemoryOutputs.h"

namespace {

using merrow::Hex4;
using merrow::UpperCase;
using merrow::fuzz::Check;
using merrow::test::LineListSink;
using merrow::test::LineListSource;
using merrow::test::MemoryOutputs;
using Lines = std::vector<std::string>;

std::string Identifier(FuzzedDataProvider& input) {
  static constexpr char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  std::string name(input.ConsumeIntegralInRange<size_t>(0, 12), ' ');
  for (char& c : name) c = kChars[input.ConsumeIntegralInRange<size_t>(0, sizeof kChars - 2)];
  return name;
}

/// Bytes the assembler counts: a doubled quote lays down one quote.
uint64_t Assembled(std::string_view text) {
  uint64_t length = 0;
  for (size_t at = 0; at < text.size(); ++at, ++length)
    if (text[at] == '\'' && at + 1 < text.size() && text[at + 1] == '\'') ++at;
  return length;
}

struct Declaration {
  std::string name;
  std::string text;
};

struct Procedure {
  std::string name;  // as written in the header
  bool assembler;
  Lines body;
};

bool EndsBody(const std::string& line) {
  std::string upper = UpperCase(line);
  return upper.find("END;") != std::string::npos || upper.find("BEGIN") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint64_t start = input.ConsumeIntegralInRange<uint64_t>(0, 0xFFFF);
  std::vector<Declaration> declarations(input.ConsumeIntegralInRange<size_t>(0, 16));
  for (Declaration& d : declarations) {
    d.name = Identifier(input);
    // Each quote doubled, so that the text is one quoted literal as written.
    for (char c : input.ConsumeRandomLengthString(40))
      d.text += c == '\'' ? "''" : std::string(1, c);
  }
  std::vector<Procedure> procedures(input.ConsumeIntegralInRange<size_t>(0, 8));
  for (Procedure& p : procedures) {
    p.name = Identifier(input);
    p.assembler = input.ConsumeBool();
    if (!p.assembler) continue;
    p.body.resize(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (std::string& line : p.body) {
      line = input.ConsumeRandomLengthString(30);
      if (EndsBody(line)) line = "\tNOP";
    }
  }
  const bool lower_case = input.ConsumeBool();

  Lines source = {"program Chain;", "var", "{ Strings }",
                  std::string(lower_case ? "start at $" : "START AT $") + Hex4(start)};
  for (const Declaration& d : declarations) source.push_back(d.name + " := '" + d.text + "';");
  source.push_back("");
  for (const Procedure& p : procedures) {
    const char* mark = p.assembler ? (lower_case ? "{*assembler}" : "{*ASSEMBLER}")
                                   : (lower_case ? "{*external}" : "{*EXTERNAL}");
    source.push_back("PROCEDURE " + p.name + "; " + mark);
    if (!p.assembler) continue;
    source.push_back("BEGIN");
    source.insert(source.end(), p.body.begin(), p.body.end());
    source.push_back("END;");
  }

  MemoryOutputs outputs;
  merrow::RunState state;
  state.ProcNames.emplace();
  merrow::LineListLog log;
  merrow::FixedClock clock("D", "T");
  LineListSource source_lines(source);
  merrow::PreProcessRun(source_lines, outputs, state, log, clock).Run();

  // The string section: declarations at increasing addresses, data behind them.
  const Lines& compiled = outputs.compiler_source.lines;
  Check(compiled.size() >= 3 + declarations.size(), "compiler source holds the declarations");
  Check(compiled[2] == "   {Stringlist generated on D at T}", "declaration header");
  Lines string_data_lines = {";", "; Stringlist generated on D at T",
                             "\tCSEG at " + Hex4(start) + "H", "\tORG " + Hex4(start) + "H"};
  uint64_t address = start;
  for (size_t i = 0; i < declarations.size(); ++i) {
    const Declaration& d = declarations[i];
    Check(
        compiled[3 + i] == "   " + d.name + " at $" + Hex4(address) + " : string; {" + d.text + "}",
        "declaration line");
    string_data_lines.push_back("\tDB " + std::to_string(Assembled(d.text)));
    string_data_lines.push_back("\tDB '" + d.text + "'");
    address += Assembled(d.text) + 1;
  }
  Check(outputs.string_data.lines == string_data_lines, "string data");
  Lines summary = {"Finished processing " + std::to_string(declarations.size()) + " string(s)",
                   "Strings Start Address = $" + Hex4(start) + ", Last Address = $" + Hex4(address),
                   "Total string space = $" + Hex4(address - start) + "  (" +
                       std::to_string(address - start) + " bytes)"};
  const Lines& logged = log.Lines();
  Check(logged.size() >= declarations.size() + 3 &&
            Lines(logged.begin() + declarations.size(), logged.begin() + declarations.size() + 3) ==
                summary,
        "string summary logged");

  // The directive procedures: their names, and the bodies moved out.
  Lines names;
  Lines inline_asm = {";", "; Inline assembler generated on D at T", ";"};
  bool any_assembler = false;
  for (const Procedure& p : procedures) {
    names.push_back(UpperCase(p.name));
    if (!p.assembler) continue;
    any_assembler = true;
    inline_asm.push_back(UpperCase(p.name) + ":");
    inline_asm.insert(inline_asm.end(), p.body.begin(), p.body.end());
    inline_asm.push_back(";");
  }
  Check(*state.ProcNames == names, "procedure names");
  Check(state.IlaMade == any_assembler, "IlaMade");
  if (any_assembler) Check(outputs.inline_asm->lines == inline_asm, "inline assembler");

  // Post-processing of an output with a stub per procedure: the stubs go,
  // the inline assembler takes the marker's place, the strings go before END.
  Lines a51;
  for (const Procedure& p : procedures) {
    a51.push_back(p.name + ":");
    a51.push_back("\tMOV\tA,#1");
    a51.push_back("\tRET");
  }
  const std::string main_label = "MAIN$:";  // no identifier: never a directive name
  a51.insert(a51.end(),
             {main_label, "\tSJMP\tMAIN$", "; " + std::string(merrow::kRelocateSegmentMarker),
              std::string(merrow::kEndLine)});
  LineListSource compiler_output(a51);
  LineListSource string_data(outputs.string_data.lines);
  LineListSource inline_source(any_assembler ? outputs.inline_asm->lines : Lines{});
  LineListSink final_source;
  merrow::LineListLog post_log;
  merrow::PostProcessRun(
      {compiler_output, string_data, state.IlaMade ? &inline_source : nullptr, final_source}, state,
      post_log)
      .Run();
  Lines expected = {main_label, "\tSJMP\tMAIN$"};
  if (any_assembler) expected.insert(expected.end(), inline_asm.begin(), inline_asm.end());
  expected.insert(expected.end(), string_data_lines.begin(), string_data_lines.end());
  expected.emplace_back(merrow::kEndLine);
  Check(final_source.lines == expected, "final source");
  Lines expected_log;
  for (const Procedure& p : procedures)
    expected_log.push_back("Assembler procedure " + UpperCase(p.name) + " processed");
  expected_log.emplace_back("Finished processing assembler file");
  Check(post_log.Lines() == expected_log, "post-processing log");
  return 0;
}
