/*
 * Runs the tools on a private copy of the example project and checks the program they make. The
 * steps pass data on through files in one folder that differ only in extension, so a chain run by
 * hand must go in order: Cli("preprocess"), Compile, Cli("postprocess"), Assemble. Build covers
 * the same steps in one call. ExpectTheDemoProgram reads the .hex, .p51, .a51 and .a80 files
 * afterwards, so it needs a chain that got through the assembler.
 */
#include "DemoProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "IntelHex.h"
#include "support/LineLists.h"

namespace merrow::test {
namespace {

/// The address of the length byte that the compiler source gives `name`.
std::uint32_t DeclaredAddress(const std::string& compiler_source, const std::string& name) {
  std::smatch match;
  // Expects the exact layout of a declaration in the .p51 file: three spaces, then at least four
  // upper-case hexadecimal digits, so "$8000" gives 32768. The name goes into the pattern
  // unescaped and must be a plain identifier.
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
    // The map goes up by address, so this only ever lengthens the text and each index equals its
    // address. With bytes at 0002 and 0005, the resize to 5 fills 0003 and 0004.
    code.resize(address, '\xFF');
    code.push_back(static_cast<char>(byte));
  }
  return code;
}

}  // namespace

// The member dir is declared first and so exists before folder is set from it. In the initializers
// the bare names mean the parameters, hence this->folder in the body.
DemoCopy::DemoCopy(const std::string& folder, const std::string& name)
    : folder(folder.empty() ? dir.Path() : dir.File(folder)), name(name) {
  std::filesystem::create_directories(PathOf(this->folder));
  // substr(1) drops the dot because File adds its own; a file without an extension would make it
  // throw. Two example files with the same extension would get the same name, and copy_file throws
  // when the target exists.
  for (const auto& entry : std::filesystem::directory_iterator(EXAMPLE_DIR))
    std::filesystem::copy_file(entry.path(),
                               PathOf(File(entry.path().extension().string().substr(1))));
}

ProgramResult DemoCopy::Cli(const std::string& command,
                            const std::vector<std::string>& options) const {
  std::vector<std::string> args = options;
  args.insert(args.end(), {command, name + ".p80"});
  return RunCli(args, folder, {"LC_ALL=C", SettingsFolderEntry(dir.File(".config"))});
}

ProgramResult DemoCopy::Build(const std::vector<std::string>& options) const {
  std::vector<std::string> args{"build", "--compiler", FAKE_COMPILER_PATH, "--assembler",
                                ASM51_PATH};
  // The caller's options come after the defaults, so that a repeated --compiler is the later one.
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(name + ".p80");
  return RunCli(args, folder, {"LC_ALL=C", SettingsFolderEntry(dir.File(".config"))});
}

ProgramResult DemoCopy::Compile() const {
  // The same arguments that merrow-cli build passes, as DemoBuildTest checks; bare names work
  // because the program runs in the project's folder.
  return RunProgram({FAKE_COMPILER_PATH, "-x8000", name + ".p51", name + ".a51", name + ".l51"},
                    folder);
}

ProgramResult DemoCopy::Assemble() const { return RunProgram({ASM51_PATH, name + ".a80"}, folder); }

std::string BuildStoppedLine(const std::string& step, int status) {
  std::string line = "merrow-cli: build stopped at the ";
  return line.append(step)
      .append(" step (exit status ")
      .append(std::to_string(status))
      .append(")\n");
}

void ExpectTheDemoProgram(const DemoCopy& demo) {
  // Byte for byte what the chain gave on Linux, wherever it ran.
  EXPECT_EQ(ReadFile(demo.File("hex")), ReadFile(DEMO_HEX_PATH));
  auto memory = ReadIntelHex(ReadFile(demo.File("hex")));
  std::string compiler_source = ReadFile(demo.File("p51"));
  // Each string as the assembler lays it down: a doubled quote is one byte.
  const std::pair<const char*, std::string> kStrings[] = {
      {"Greeting", "Hello from Merrow"}, {"Prompt", "Letters: "}, {"Farewell", "That's all"}};
  // Matches a declaration of any name, so a string added to the example but not listed above fails
  // the count.
  std::regex any_declaration(R"(\n   \w+ at \$[0-9A-F]+ : string;)");
  EXPECT_EQ(std::distance(std::sregex_iterator(compiler_source.begin(), compiler_source.end(),
                                               any_declaration),
                          std::sregex_iterator()),
            static_cast<std::ptrdiff_t>(std::size(kStrings)));
  // Ends as the lowest string address, or 8000 if none is lower, and limits the code search below
  // so that string data cannot pass for code.
  std::uint32_t strings_start = 0x8000;
  for (const auto& [name, text] : kStrings) {
    SCOPED_TRACE(name);
    std::uint32_t address = DeclaredAddress(compiler_source, name);
    std::string laid;
    // Runs to text.size() inclusive because the length byte comes first: Prompt takes 10 bytes, 09
    // and then its 9 characters. A byte missing from the HEX is left out, which makes the
    // comparison fail.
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
  std::vector<std::string> compiler_output = SplitTextFile(ReadFile(demo.File("a51")));
  std::vector<std::string> final_source = SplitTextFile(ReadFile(demo.File("a80")));
  EXPECT_EQ(count(compiler_output, "SENDBYTE:"), 1);
  EXPECT_EQ(count(compiler_output, "DELAY:"), 1);
  EXPECT_EQ(count(final_source, "SENDBYTE:"), 0);
  auto delay = std::find(final_source.begin(), final_source.end(), "DELAY:");
  // Must be an ASSERT: it returns before the last check would step past the end of the list.
  ASSERT_NE(delay, final_source.end());
  EXPECT_EQ(count(final_source, "DELAY:"), 1);
  // The line after the label tells the inline body from the stub, where a RET would follow
  // instead.
  EXPECT_EQ(*std::next(delay), "        MOV     R7,#200");
}

}  // namespace merrow::test
