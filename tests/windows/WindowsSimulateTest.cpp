// merrow-cli.exe simulate on Windows (under wine) with the s51.exe that
// scripts/windows-s51 builds as a Windows user's is built: the serial
// example as on Linux, serial bytes exact in both directions, the ends of a
// run, and nothing left in the temporary folder.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/RunProgram.h"
#include "support/SimulatedPrograms.h"
#include "support/TempDir.h"
#include "tools/ProgramStartWin32.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::WriteFile;

struct WindowsSimulate : ::testing::Test {
  test::TempDir dir;
  std::string temporary = dir.File("tmp");
  std::string simulator;

  void SetUp() override {
    // make test-windows builds it and names it; a bare ctest run has none.
    const char* built = std::getenv("MERROW_WINDOWS_S51");
    if (!built || !*built)
      GTEST_SKIP() << "MERROW_WINDOWS_S51 names no s51.exe (make test-windows)";
    simulator = std::string("Z:") + built;
    std::filesystem::create_directories(test::PathOf(temporary));
  }
  /// The project `name` with its program assembled from `source`.
  std::string Built(const std::string& name, const std::string& source) const {
    WriteFile(dir.File(name + ".p80"), "program " + name + ";\r\nbegin\r\nend.\r\n");
    WriteFile(dir.File(name + ".a80"), source);
    test::ProgramResult assembled = test::RunProgram({ASM51_PATH, name + ".a80"}, dir.Path());
    EXPECT_EQ(assembled.status, 0) << assembled.out << assembled.err;
    return name + ".p80";
  }
  std::vector<std::string> Environment() const {
    return {test::SettingsFolderEntry(dir.File("config")), "TMP=" + temporary, "TEMP=" + temporary};
  }
  test::ProgramResult Simulate(std::vector<std::string> words,
                               const std::string& folder = "") const {
    words.insert(words.begin(), {"--simulator", simulator});
    return test::RunCli(words, folder.empty() ? dir.Path() : folder, Environment());
  }
  bool NothingLeft() const { return std::filesystem::is_empty(test::PathOf(temporary)); }
};

TEST_F(WindowsSimulate, TheSerialExampleAnswersAsOnLinux) {
  std::string folder = dir.File("serial example");
  std::filesystem::copy(test::PathOf(EXAMPLE_DIR "/../serial"), test::PathOf(folder));
  test::ProgramResult built = test::RunCli(
      {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, "serial.p80"}, folder,
      {test::SettingsFolderEntry(dir.File("config"))});
  ASSERT_EQ(built.status, 0) << built.out << built.err;

  test::ProgramResult result = Simulate(
      {"--input-file", "input.txt", "--expect", "expected.txt", "simulate", "serial.p80"}, folder);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, ReadFile(folder + "/expected.txt"));
  EXPECT_NE(result.err.find("s51.exe -q -b -t 8052 -X 11059200 -C commands -S "
                            "in=serial-in,out=serial-out\n"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(result.err.ends_with(
      "merrow-cli: the program ended at 001E (a jump to itself) after 0.065 s, 715,164 clock "
      "cycles\n"
      "merrow-cli: ports P0=FF P1=02 P2=FF P3=FF\n"))
      << result.err;
  EXPECT_TRUE(NothingLeft());
}

TEST_F(WindowsSimulate, SerialBytesPassExactlyBothWays) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  test::ProgramResult sent = Simulate({"simulate", Built("bytes", test::kEveryByte)});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.out, every_byte);

  // Every line end and its parts, a NUL, the top byte, and a CR last.
  std::string input("A\r\nB\nC\rD\0E\r\r\nF\n\n\r\r\xff\r", 20);
  WriteFile(dir.File("input"), input);
  test::ProgramResult echoed = Simulate(
      {"--input-file", "input", "--for", "50ms", "simulate", Built("echo", test::kEchoBack)});
  EXPECT_EQ(echoed.status, 0) << echoed.err;
  EXPECT_EQ(echoed.out, input);
  EXPECT_TRUE(NothingLeft());
}

TEST_F(WindowsSimulate, EachEndOfARunSaysWhyAndLeavesNothing) {
  std::string project = Built("echo", test::kEcho);
  const struct {
    std::vector<std::string> options;
    int status;
    const char* last_line;
  } cases[] = {
      {{"--for", "20ms"},
       0,
       "merrow-cli: stopped at the time limit of 0.02 s, at 000B\n"
       "merrow-cli: ports P0=FF P1=FF P2=FF P3=FF\n"},
      {{"--for", "1000s", "--timeout", "1"},
       1,
       " ran longer than the timeout of 1 second and was ended\n"},
      // The C library's text-mode reading would end the input there.
      {{"--input", "HA\x1aL."},
       1,
       "merrow-cli: the serial input holds the byte 1A at offset 2, where s51.exe on Windows "
       "ends its serial input (its serial files are read as text)\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.options;
    words.insert(words.end(), {"simulate", project});
    test::ProgramResult result = Simulate(words);
    EXPECT_EQ(result.status, c.status) << c.options[1];
    EXPECT_TRUE(result.err.ends_with(c.last_line)) << result.err;
    EXPECT_TRUE(NothingLeft()) << c.options[1];
  }
  EXPECT_EQ(Simulate({"--input", "HAL.", "simulate", project}).out, "IBM");
}

// Killed, merrow-cli.exe cannot end s51.exe itself: the job it is in does.
// s51.exe holds its files in the run's folder open, without letting others
// remove them, until it has ended. Nor can it remove its folder: the next
// run does.
TEST_F(WindowsSimulate, TheSimulatorEndsWithMerrowCliAndTheNextRunSweepsItsFolder) {
  std::string project = Built("echo", test::kEcho);
  std::wstring command_line = CommandLineOf(
      {MERROW_CLI_PATH, "--simulator", simulator, "--for", "1000s", "simulate", project});
  std::wstring environment = EnvironmentBlock(Environment());
  std::wstring folder(dir.Path().begin(), dir.Path().end());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION cli;
  ASSERT_TRUE(::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE,
                               CREATE_UNICODE_ENVIRONMENT, environment.data(), folder.c_str(),
                               &startup, &cli));
  auto waited = [](auto done) {
    for (int i = 0; i < 500 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
  };
  auto run_folder = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(test::PathOf(temporary)))
      return entry.path();
    return std::filesystem::path();
  };
  // Running once its replies have begun.
  EXPECT_TRUE(waited([&] {
    std::filesystem::path run = run_folder();
    std::error_code error;
    return !run.empty() && std::filesystem::file_size(run / "console-out", error) > 0 && !error;
  }));
  std::filesystem::path run = run_folder();
  ::TerminateProcess(cli.hProcess, 9);
  ::WaitForSingleObject(cli.hProcess, INFINITE);
  ::CloseHandle(cli.hProcess);
  ::CloseHandle(cli.hThread);
  EXPECT_TRUE(waited([&] {
    // Opened by nobody else once s51.exe has ended.
    HANDLE alone = ::CreateFileW((run / "console-out").wstring().c_str(), GENERIC_READ, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (alone == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(alone);
    return true;
  })) << "s51.exe still holds "
      << run.string();
  EXPECT_TRUE(std::filesystem::exists(run));
  EXPECT_EQ(Simulate({"--for", "1ms", "simulate", project}).status, 0);
  EXPECT_TRUE(NothingLeft());
}

}  // namespace
}  // namespace merrow
