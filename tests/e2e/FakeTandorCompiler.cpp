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
// for "%". A FORMAT ending in "%-" is written without a line end. A line
// holding "{FAKE EXIT: N}" makes it exit with status N, writing nothing.
//
// It uses the standard library only, so that the same source also builds as
// a Windows console program (FAKE-TANDOR.EXE) for the runs through wine.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "project/ToolChain.h"
#include "support/LineLists.h"

namespace {

/// Upper-cases a-z only, as the compiler does.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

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
  std::error_code ignored;
  std::string absolute = std::filesystem::absolute(source, ignored).string();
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

/// The status a "{FAKE EXIT: N}" marker in `line` asks for; 0 when it holds
/// none.
int FakeExit(const std::string& line) {
  constexpr std::string_view kMarker = "{FAKE EXIT: ";
  size_t begin = line.find(kMarker);
  return begin == std::string::npos ? 0 : std::atoi(line.c_str() + begin + kMarker.size());
}

/// Reads the whole file at `path`; false, with errno saying why, when it
/// cannot.
bool ReadBytes(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  bool read = !std::ferror(file);
  std::fclose(file);
  return read;
}

/// Writes `lines` to `path`, each ending in CR LF as the compiler's files
/// do; false, with errno saying why, when it cannot.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = true;
  for (const std::string& line : lines)
    written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
              std::fwrite("\r\n", 1, 2, file) == 2;
  return std::fclose(file) == 0 && written;
}

int Fail(const std::string& what, const std::string& path) {
  std::fprintf(stderr, "fake-tandor-compiler: cannot %s %s: %s\n", what.c_str(), path.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine command_line;
  if (!ParseCommandLine(argc, argv, command_line)) {
    std::fputs("usage: fake-tandor-compiler [-d] [-e] -xADDR SOURCE.p51 OUTPUT.a51 LISTING.l51\n",
               stderr);
    return 2;
  }
  std::string source;
  if (!ReadBytes(command_line.source, source)) return Fail("read", command_line.source);
  FakeCompiler compiler;
  std::vector<std::string> listing{"External memory from $" + command_line.external_start};
  std::string errors;
  int exit_status = 0;
  for (const std::string& line : merrow::test::SplitTextFile(source)) {
    compiler.CompileLine(line);
    listing.push_back(std::to_string(listing.size()) + "\t" + line);
    errors += FakeError(line, listing.size() - 1, command_line.source);
    if (int status = FakeExit(line)) exit_status = status;
  }
  compiler.Finish();
  std::fputs(errors.c_str(), stdout);
  if (exit_status) return exit_status;
  if (!errors.empty()) return 1;
  if (!WriteLines(command_line.output, compiler.output)) return Fail("write", command_line.output);
  if (!WriteLines(command_line.listing, listing)) return Fail("write", command_line.listing);
  return 0;
}
