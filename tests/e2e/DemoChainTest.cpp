// The example project through the whole chain: merrow-cli pre-processes it,
// the stand-in compiler compiles it, merrow-cli post-processes it and the real
// assembler assembles the final source into Intel HEX.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <regex>

#include "IntelHex.h"
#include "common/Clock.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "support/RecordingMessages.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ProgramResult;
using test::ReadFile;
using test::RunProgram;
using test::TempDir;

/// A copy of the example project in a directory of its own.
struct DemoCopy {
  TempDir dir;
  DemoCopy() {
    std::filesystem::copy(EXAMPLE_DIR, dir.Path(), std::filesystem::copy_options::recursive);
  }
  std::string File(const std::string& ext) const { return dir.File("demo." + ext); }

  // The date and time texts of the C locale, so that they can be read back.
  ProgramResult Cli(const std::string& command) const {
    return test::RunCli({command, "demo.p80"}, dir.Path(), {"LC_ALL=C"});
  }
  ProgramResult Compile() const {
    return RunProgram({FAKE_COMPILER_PATH, "-x8000", "demo.p51", "demo.a51", "demo.l51"},
                      dir.Path());
  }
  ProgramResult Assemble() const { return RunProgram({ASM51_PATH, "demo.a80"}, dir.Path()); }
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// The address of the length byte that the compiler source gives `name`.
std::uint32_t DeclaredAddress(const std::string& compiler_source, const std::string& name) {
  std::smatch match;
  std::regex declaration("\n   " + name + R"( at \$([0-9A-F]{4,}) : string;)");
  if (!std::regex_search(compiler_source, match, declaration))
    throw std::runtime_error("no declaration of " + name);
  return static_cast<std::uint32_t>(std::stoul(match[1].str(), nullptr, 16));
}

/// Code memory below the string data, with gaps filled with 0xFF.
std::string CodeBytes(const std::map<std::uint32_t, std::uint8_t>& memory, std::uint32_t limit) {
  std::string code;
  for (auto [address, byte] : memory) {
    if (address >= limit) break;
    code.resize(address, '\xFF');
    code.push_back(static_cast<char>(byte));
  }
  return code;
}

TEST(DemoChain, StringsAndInlineAssemblerReachTheProgram) {
  DemoCopy demo;
  ProgramResult pre = demo.Cli("preprocess");
  ASSERT_EQ(pre.status, 0) << pre.out << pre.err;
  ProgramResult compile = demo.Compile();
  ASSERT_EQ(compile.status, 0) << compile.err;
  ProgramResult post = demo.Cli("postprocess");
  ASSERT_EQ(post.status, 0) << post.out << post.err;
  EXPECT_EQ(post.out,
            "Assembler procedure SENDBYTE processed\n"
            "Assembler procedure DELAY processed\n"
            "Finished processing assembler file\n");
  ProgramResult assemble = demo.Assemble();
  ASSERT_EQ(assemble.status, 0) << assemble.out << assemble.err;

  auto memory = test::ReadIntelHex(ReadFile(demo.dir.File("demo.hex")));
  std::string compiler_source = ReadFile(demo.File("p51"));
  // Each string as the assembler lays it down: a doubled quote is one byte.
  const std::pair<const char*, std::string> kStrings[] = {
      {"Greeting", "Hello from Merrow"}, {"Prompt", "Letters: "}, {"Farewell", "That's all"}};
  std::regex any_declaration(R"(\n   \w+ at \$[0-9A-F]+ : string;)");
  EXPECT_EQ(std::distance(std::sregex_iterator(compiler_source.begin(), compiler_source.end(),
                                               any_declaration),
                          std::sregex_iterator()),
            static_cast<std::ptrdiff_t>(std::size(kStrings)));
  std::uint32_t strings_start = 0x8000;
  for (const auto& [name, text] : kStrings) {
    SCOPED_TRACE(name);
    std::uint32_t address = DeclaredAddress(compiler_source, name);
    std::string laid;
    for (std::uint32_t i = 0; i <= text.size(); ++i)
      if (memory.contains(address + i)) laid.push_back(static_cast<char>(memory[address + i]));
    EXPECT_EQ(laid, static_cast<char>(text.size()) + text);
    strings_start = std::min(strings_start, address);
  }

  // MOV R7,#200; DJNZ R7,DLOOP; RET, as written in the assembler procedure.
  EXPECT_NE(CodeBytes(memory, strings_start).find("\x7F\xC8\xDF\xFE\x22"), std::string::npos);

  // The stand-in made a stub for each directive procedure; only the inline
  // assembler's DELAY label is left.
  auto count = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  std::vector<std::string> compiler_output = SplitLines(ReadFile(demo.File("a51")));
  std::vector<std::string> final_source = SplitLines(ReadFile(demo.File("a80")));
  EXPECT_EQ(count(compiler_output, "SENDBYTE:"), 1);
  EXPECT_EQ(count(compiler_output, "DELAY:"), 1);
  EXPECT_EQ(count(final_source, "SENDBYTE:"), 0);
  auto delay = std::find(final_source.begin(), final_source.end(), "DELAY:");
  ASSERT_NE(delay, final_source.end());
  EXPECT_EQ(count(final_source, "DELAY:"), 1);
  EXPECT_EQ(*std::next(delay), "        MOV     R7,#200");
}

/// Gives back the date and time texts that an earlier run wrote, in order.
class ReplayClock : public Clock {
 public:
  /// Collects "generated on DATE at TIME" from each of `texts` in turn.
  explicit ReplayClock(const std::vector<std::string>& texts) {
    std::regex header(R"(generated on (.+) at ([^}\r\n]+))");
    for (const std::string& text : texts)
      for (std::sregex_iterator it(text.begin(), text.end(), header), end; it != end; ++it) {
        dates_.push_back((*it)[1].str());
        times_.push_back((*it)[2].str());
      }
  }
  std::string DateText() override { return Next(dates_); }
  std::string TimeText() override { return Next(times_); }

 private:
  static std::string Next(std::deque<std::string>& texts) {
    if (texts.empty()) return "";
    std::string text = texts.front();
    texts.pop_front();
    return text;
  }
  std::deque<std::string> dates_;
  std::deque<std::string> times_;
};

TEST(DemoChain, TwoCliRunsGiveTheFinalSourceOfOneProcess) {
  DemoCopy separate;
  ASSERT_EQ(separate.Cli("preprocess").status, 0);
  ASSERT_EQ(separate.Compile().status, 0);
  ASSERT_EQ(separate.Cli("postprocess").status, 0);

  DemoCopy together;
  ReplayClock clock({ReadFile(separate.File("p51")), ReadFile(separate.File("asi")),
                     ReadFile(separate.File("ila"))});
  RunState state;
  LineListLog log;
  test::RecordingMessages messages;
  std::string project = together.File("p80");
  PreProcess(project, state, log, messages, clock);
  ASSERT_EQ(together.Compile().status, 0);
  PostProcess(project, state, log, messages);
  EXPECT_TRUE(messages.texts.empty());

  EXPECT_EQ(ReadFile(together.File("a80")), ReadFile(separate.File("a80")));
  EXPECT_NE(ReadFile(together.File("a80")), "");
}

}  // namespace
}  // namespace merrow
