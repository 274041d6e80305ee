// fake-tandor-compiler: a test double for the outside Pascal compiler, so
// that the whole chain can run on a machine without it. Takes the compiler's
// command line (optional "-d", "-e", "-xADDR", then the bare names of the
// compiler source, the compiler output and the listing) in the current
// directory, and writes a compiler output that holds exactly the line forms
// the post-processor relies on and that an ASM51 assembler accepts:
//
//   - every source line again as a ";" comment, as a compiler listing would;
//   - an EQU line for each absolute string declaration;
//   - a label line "NAME:" at the start of each procedure and a RET line at
//     its end; procedure bodies compile to nothing else;
//   - for the main program: a load of DPTR for each string named, of A for
//     each "$XX" constant and a call for each procedure named, in that order
//     per line, then an endless loop;
//   - the relocate-segment marker line and the END line "\tEND\t".
//
// It understands only as much Pascal as that needs: comments, string
// literals, and begin/end nesting.
//
// A line of the compiler source holding "{FAKE ERROR: FORMAT}" makes it
// report an error for that line and exit 1, writing nothing: FORMAT is the
// message, with %f for the compiler source's name as given, %F for it in
// upper case, %p for its absolute path, %l for the line's number and %%
// for "%". A FORMAT ending in "%-" is written without a line end.

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/TextReader.h"
#include "common/TextRules.h"
#include "common/TextWriter.h"
#include "project/ToolChain.h"

namespace {

using merrow::UpperCase;

struct CommandLine {
  std::string external_start;
  std::string source;
  std::string output;
  std::string listing;
};

bool ParseCommandLine(int argc, char** argv, CommandLine& command_line) {
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "-d" || word == "-e") continue;
    if (word.starts_with("-x"))
      command_line.external_start = word.substr(2);
    else if (word.starts_with("-"))
      return false;
    else
      names.push_back(word);
  }
  if (names.size() != 3) return false;
  command_line.source = names[0];
  command_line.output = names[1];
  command_line.listing = names[2];
  return true;
}

/// The error a "{FAKE ERROR: FORMAT}" marker in line `number` asks for;
/// empty when the line holds none.
std::string FakeError(const std::string& line, size_t number, const std::string& source) {
  constexpr std::string_view kMarker = "{FAKE ERROR: ";
  size_t begin = line.find(kMarker);
  size_t end = begin == std::string::npos ? begin : line.find('}', begin);
  if (end == std::string::npos) return "";
  std::string format = line.substr(begin + kMarker.size(), end - begin - kMarker.size());
  bool line_end = !format.ends_with("%-");
  if (!line_end) format.resize(format.size() - 2);
  char cwd[PATH_MAX];
  std::string absolute = (::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : "") + source;
  std::string message;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      message += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'f':
        message += source;
        break;
      case 'F':
        message += UpperCase(source);
        break;
      case 'p':
        message += absolute;
        break;
      case 'l':
        message += std::to_string(number);
        break;
      default:
        message += format[i];
        break;
    }
  }
  return line_end ? message + "\n" : message;
}

/// An 8051 assembler number: hexadecimal digits with a leading 0 and "H".
std::string AsmHex(const std::string& digits) {
  std::string hex = "0";
  hex += UpperCase(digits);
  return hex + "H";
}

/// Compiles the source a line at a time.
class FakeCompiler {
 public:
  std::vector<std::string> output;

  FakeCompiler() {
    output = {"; fake-tandor-compiler output (a test double)", "\tCSEG\tAT\t0000H", "\tLJMP\tMAIN"};
  }

  void CompileLine(const std::string& line) {
    output.push_back("; " + line);
    std::string code = WithoutCommentsAndStrings(line);
    std::smatch match;
    if (std::regex_search(code, match, kStringDeclaration)) {
      std::string name = UpperCase(match[1].str());
      strings_.insert(name);
      output.push_back(name + "\tEQU\t" + AsmHex(match[2].str()));
      return;
    }
    if (depth_ == 0 && std::regex_search(code, match, kProcedureHeader)) {
      procedure_ = UpperCase(match[2].str());
      procedures_.insert(procedure_);
      output.push_back(procedure_ + ":");
      return;
    }
    CompileStatements(code);
  }

  void Finish() {
    output.push_back("; " + std::string(merrow::kRelocateSegmentMarker));
    output.push_back(std::string(merrow::kEndLine));
  }

 private:
  /// Walks the words of a line: keeps the block nesting, and in the main
  /// program emits code for the strings, constants and procedures it names.
  void CompileStatements(const std::string& code) {
    std::vector<std::string> calls;
    for (std::sregex_iterator it(code.begin(), code.end(), kWord), end; it != end; ++it) {
      std::string word = UpperCase(it->str());
      if (word == "BEGIN") {
        if (depth_++ == 0 && procedure_.empty()) StartMain();
      } else if (word == "END") {
        if (depth_ > 0 && --depth_ == 0) EndBlock();
      } else if (!in_main_) {
        continue;
      } else if (word.starts_with("$")) {
        output.push_back("\tMOV\tA,#" + AsmHex(word.substr(1)));
      } else if (strings_.contains(word)) {
        output.push_back("\tMOV\tDPTR,#" + word);
      } else if (procedures_.contains(word)) {
        calls.push_back("\tLCALL\t" + word);
      }
    }
    output.insert(output.end(), calls.begin(), calls.end());
  }

  void StartMain() {
    in_main_ = true;
    output.push_back("MAIN:\tMOV\tSP,#2FH");
  }

  void EndBlock() {
    if (in_main_) {
      output.push_back("MAIN_END:\tSJMP\tMAIN_END");
      in_main_ = false;
    } else if (!procedure_.empty()) {
      output.push_back("\tRET");
      procedure_.clear();
    }
  }

  /// The line with comments and string literals blanked out; a comment may
  /// run on over several lines.
  std::string WithoutCommentsAndStrings(const std::string& line) {
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (comment_end_) {
        if (line.compare(i, comment_end_->size(), *comment_end_) == 0) {
          i += comment_end_->size() - 1;
          comment_end_ = nullptr;
        }
        continue;
      }
      if (c == '{') {
        comment_end_ = &kBraceEnd;
      } else if (line.compare(i, 2, "(*") == 0) {
        comment_end_ = &kParenEnd;
        ++i;
      } else if (c == '\'') {
        size_t close = line.find('\'', i + 1);
        i = close == std::string::npos ? line.size() : close;
        code += "''";
      } else {
        code += c;
      }
    }
    return code;
  }

  inline static const std::string kBraceEnd = "}";
  inline static const std::string kParenEnd = "*)";
  inline static const std::regex kStringDeclaration{
      R"(^\s*([A-Za-z_]\w*)\s+at\s+\$([0-9A-Fa-f]+)\s*:\s*string\s*;)", std::regex::icase};
  inline static const std::regex kProcedureHeader{R"(^\s*(procedure|function)\s+([A-Za-z_]\w*))",
                                                  std::regex::icase};
  inline static const std::regex kWord{R"(\$[0-9A-Fa-f]+|[A-Za-z_]\w*)"};

  const std::string* comment_end_ = nullptr;
  std::set<std::string> strings_;
  std::set<std::string> procedures_;
  std::string procedure_;  // the procedure being compiled, empty outside one
  int depth_ = 0;
  bool in_main_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  CommandLine command_line;
  if (!ParseCommandLine(argc, argv, command_line)) {
    std::fputs("usage: fake-tandor-compiler [-d] [-e] -xADDR SOURCE.p51 OUTPUT.a51 LISTING.l51\n",
               stderr);
    return 2;
  }
  try {
    merrow::TextReader source(command_line.source);
    FakeCompiler compiler;
    std::vector<std::string> listing;
    std::string errors;
    while (!source.AtEnd()) {
      std::string line = source.ReadLine();
      compiler.CompileLine(line);
      listing.push_back(std::to_string(listing.size() + 1) + "\t" + line);
      errors += FakeError(line, listing.size(), command_line.source);
    }
    compiler.Finish();
    source.Close();
    if (!errors.empty()) {
      std::fputs(errors.c_str(), stdout);
      return 1;
    }
    merrow::TextWriter output(command_line.output);
    for (const std::string& line : compiler.output) output.WriteLine(line);
    output.Close();
    output.Replace();
    merrow::TextWriter listing_file(command_line.listing);
    listing_file.WriteLine("External memory from $" + command_line.external_start);
    for (const std::string& line : listing) listing_file.WriteLine(line);
    listing_file.Close();
    listing_file.Replace();
  } catch (const merrow::Failure& failure) {
    std::fprintf(stderr, "fake-tandor-compiler: %s\n", failure.Text().c_str());
    return 1;
  }
  return 0;
}
