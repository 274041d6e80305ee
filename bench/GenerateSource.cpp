// merrow-bench-gen: writes large project sources for timing the
// pre-processor.
//
//   merrow-bench-gen source BYTES FILE      a realistic .p80 of about BYTES bytes
//   merrow-bench-gen ordinary BYTES FILE    ordinary lines only, about BYTES bytes
//   merrow-bench-gen directives BYTES FILE  a directive every five lines or so
//   merrow-bench-gen strings COUNT FILE     a string section of COUNT strings
//   merrow-bench-gen line FILE              one 1 MB line of 100,000 literals
//   merrow-bench-gen quotes FILE            one 1 MB line of quotes in threes
//   merrow-bench-gen comment FILE           one 1 MB line in an unclosed comment
//
// The realistic source mixes what real programs hold: a string section of
// thousands of strings, ordinary lines (most without quotes), lines with
// character literals and longer strings, brace and "(*" comments (some over
// several lines, some holding literals), and external and assembler
// procedures. The ordinary source is its Pascal procedures alone; the
// directive source has the string section, then short assembler and
// external procedures with a few ordinary lines between them. The output is the same for the
// same arguments.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kStringCount = 5000;
constexpr int kPathologicalLiterals = 100000;

/// A small deterministic generator, so that every run times the same input.
class Random {
 public:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  /// A printable character other than the quote.
  char Printable() {
    char c = static_cast<char>(32 + Below(95));
    return c == '\'' ? 'q' : c;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

/// Collects lines and writes them out in large blocks.
class Output {
 public:
  explicit Output(const char* path) : file_(std::fopen(path, "wb")) {
    if (!file_) {
      std::perror(path);
      std::exit(1);
    }
  }
  ~Output() {
    Flush();
    if (std::fclose(file_) != 0) {
      std::perror("close");
      std::exit(1);
    }
  }
  void Line(const std::string& text) {
    buffer_ += text;
    buffer_ += "\r\n";
    written_ += text.size() + 2;
    if (buffer_.size() > (1 << 20)) Flush();
  }
  std::uint64_t Written() const { return written_; }

 private:
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("write");
      std::exit(1);
    }
    buffer_.clear();
  }

  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

std::string Quoted(char c) { return std::string("'") + c + "'"; }

void StringSection(Output& out, Random& random, int count = kStringCount) {
  out.Line("{ Messages }");
  out.Line("Strings");
  out.Line("  START AT $8000");
  for (int i = 0; i < count; ++i) {
    std::string text = "Message " + std::to_string(i);
    if (random.Below(4) == 0) text += " - it''s ready";
    if (random.Below(3) == 0) text += ", press any key to go on";
    out.Line("  Msg" + std::to_string(i) + " := '" + text + "';");
  }
  out.Line("");
}

void AssemblerProcedure(Output& out, Random& random, int n) {
  out.Line("PROCEDURE Delay" + std::to_string(n) + "; {*ASSEMBLER}");
  out.Line("BEGIN");
  int lines = 3 + random.Below(8);
  for (int i = 0; i < lines; ++i) {
    switch (random.Below(4)) {
      case 0:
        out.Line("        MOV   R7,#" + std::to_string(random.Below(256)));
        break;
      case 1: {
        std::string label = 'L' + std::to_string(n) + '_' + std::to_string(i);
        out.Line(label + ": DJNZ  R7," + label);
        break;
      }
      case 2:
        out.Line("        MOV   A,#'" + std::string(1, random.Printable()) + "'  ; a character");
        break;
      default:
        out.Line("        NOP");
        break;
    }
  }
  out.Line("END;");
}

void PascalProcedure(Output& out, Random& random, int n, bool externals = true) {
  std::string name = "Work" + std::to_string(n);
  if (externals && random.Below(10) == 0) {
    out.Line("PROCEDURE Send" + std::to_string(n) + "(B: BYTE); {*EXTERNAL}");
    return;
  }
  out.Line("{ " + name + ": handles one request of kind 'A' to 'Z' }");
  out.Line("PROCEDURE " + name + "(C: CHAR);");
  out.Line("VAR i, j: INTEGER;");
  out.Line("BEGIN");
  int lines = 10 + random.Below(30);
  for (int i = 0; i < lines; ++i) {
    switch (random.Below(12)) {
      case 0:
        out.Line("  IF C = " + Quoted(random.Printable()) +
                 " THEN C := " + Quoted(random.Printable()) + ";");
        break;
      case 1:
        out.Line("  Show(" + Quoted(random.Printable()) + "," + Quoted(random.Printable()) + ");");
        break;
      case 2:
        out.Line("  WriteText('Value of counter: ', i, ' it''s done');");
        break;
      case 3:
        out.Line("  (* keep the old value of j");
        out.Line("     until the next round 'x' *)");
        break;
      case 4:
        out.Line("  c := '''';  { the quote itself; '}' is $7D }");
        break;
      default:
        out.Line("  j := j + i * " + std::to_string(random.Below(1000)) + ";  { step " +
                 std::to_string(i) + " }");
        break;
    }
  }
  out.Line("END;");
}

void Source(std::uint64_t bytes, const char* path) {
  Output out(path);
  Random random;
  out.Line("PROGRAM Bench;");
  StringSection(out, random);
  for (int n = 0; out.Written() < bytes; ++n) {
    if (random.Below(8) == 0)
      AssemblerProcedure(out, random, n);
    else
      PascalProcedure(out, random, n);
  }
  out.Line("BEGIN");
  out.Line("END.");
}

void OrdinarySource(std::uint64_t bytes, const char* path) {
  Output out(path);
  Random random;
  out.Line("PROGRAM Bench;");
  for (int n = 0; out.Written() < bytes; ++n) PascalProcedure(out, random, n, false);
  out.Line("BEGIN");
  out.Line("END.");
}

void DirectiveSource(std::uint64_t bytes, const char* path) {
  Output out(path);
  Random random;
  out.Line("PROGRAM Bench;");
  StringSection(out, random);
  // A directive every five lines or so: an external procedure's header or
  // a short assembler procedure, then a few ordinary lines.
  for (int n = 0; out.Written() < bytes; ++n) {
    if (random.Below(2) == 0) {
      out.Line("PROCEDURE Send" + std::to_string(n) + "(B: BYTE); {*EXTERNAL}");
    } else {
      out.Line("PROCEDURE Delay" + std::to_string(n) + "; {*ASSEMBLER}");
      out.Line("BEGIN");
      out.Line("        MOV   R7,#" + std::to_string(random.Below(256)));
      out.Line("END;");
    }
    for (int i = 2 + random.Below(3); i > 0; --i)
      out.Line("  x := " + Quoted(random.Printable()) + ";  { step " + std::to_string(i) + " }");
  }
  out.Line("BEGIN");
  out.Line("END.");
}

/// A short program with a string section of `count` strings: as many lines
/// in the log.
void StringsSource(int count, const char* path) {
  Output out(path);
  Random random;
  out.Line("PROGRAM Bench;");
  StringSection(out, random, count);
  out.Line("BEGIN");
  out.Line("END.");
}

/// One line of `repeats` copies of `piece`, after `opener`.
void OneLine(const char* path, const std::string& opener, const std::string& piece, int repeats) {
  Output out(path);
  std::string line = opener;
  line.reserve(opener.size() + piece.size() * static_cast<size_t>(repeats));
  for (int i = 0; i < repeats; ++i) line += piece;
  out.Line(line);
}

/// One line of 100,000 one-character literals among two-character strings:
/// 10 bytes each, 1,000,000 bytes in all.
void PathologicalLine(const char* path) {
  Output out(path);
  Random random;
  std::string line;
  line.reserve(kPathologicalLiterals * 10);
  for (int i = 0; i < kPathologicalLiterals; ++i) line += Quoted(random.Printable()) + ",'xy', ";
  out.Line(line);
}

int Usage() {
  std::fputs(
      "usage: merrow-bench-gen source|ordinary|directives BYTES FILE\n"
      "       merrow-bench-gen strings COUNT FILE\n"
      "       merrow-bench-gen line|quotes|comment FILE\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 4) {
    std::uint64_t bytes = std::strtoull(argv[2], nullptr, 10);
    if (mode == "source") return Source(bytes, argv[3]), 0;
    if (mode == "ordinary") return OrdinarySource(bytes, argv[3]), 0;
    if (mode == "directives") return DirectiveSource(bytes, argv[3]), 0;
    if (mode == "strings") return StringsSource(static_cast<int>(bytes), argv[3]), 0;
  }
  if (argc == 3) {
    constexpr int kMegabyte = 1000 * 1000;
    if (mode == "line") return PathologicalLine(argv[2]), 0;
    if (mode == "quotes") return OneLine(argv[2], "x := ", "'''", kMegabyte / 3), 0;
    if (mode == "comment") return OneLine(argv[2], "(* ", "*(*{'A'", kMegabyte / 7), 0;
  }
  return Usage();
}
