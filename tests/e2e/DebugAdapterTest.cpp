// merrow-cli debug through an editor's protocol, with the serial example
// built by the whole chain (the stand-in compiler, the real assembler) and
// run in the real simulator: breakpoints in the source and the compiler
// output, steps across calls, a pause, the chip's state, the serial output
// and the run's end, and nothing left behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DapClient.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using json = nlohmann::json;
using test::DapClient;

/// Lines of the serial example's source and of its compiler output.
constexpr int kSerialInitPort = 20;   // SerialInit: MOV P1,#0
constexpr int kSendByteWait = 33;     // SendByte: JNB TI,$
constexpr int kSendTextCall = 48;     // SendText: LCALL SENDBYTE
constexpr int kNewLineFirst = 56;     // NewLine: MOV A,#0DH
constexpr int kAnswerLinesWait = 71;  // AnswerLines: AREAD: JNB RI,$

struct DebugAdapter : ::testing::Test {
  test::TempDir dir;
  std::string folder = dir.File("serial");
  std::string temporary = dir.File("tmp");
  std::unique_ptr<DapClient> client;

  DebugAdapter() {
    std::filesystem::copy(EXAMPLE_DIR "/../serial", folder);
    std::filesystem::create_directory(temporary);
    test::ProgramResult built = test::RunCli(
        {"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, "serial.p80"},
        folder, {"XDG_CONFIG_HOME=" + dir.File("config")});
    EXPECT_EQ(built.status, 0) << built.out << built.err;
    client = std::make_unique<DapClient>(
        std::vector<std::string>{MERROW_CLI_PATH, "debug"}, folder,
        std::vector<std::string>{"XDG_CONFIG_HOME=" + dir.File("config"), "TMPDIR=" + temporary});
  }

  /// The compiler output's line that holds `text` first after MAIN's label.
  int CompilerLine(const std::string& text) const {
    std::ifstream in(folder + "/serial.a51");
    std::string line;
    bool in_main = false;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.starts_with("MAIN:")) in_main = true;
      if (in_main && line.find(text) != std::string::npos) return number;
    }
    return 0;
  }

  /// initialize, launch with `arguments` besides the project, and the
  /// initialized event.
  void Launch(json arguments = json::object()) {
    ASSERT_EQ(client->Ask("initialize", {{"adapterID", "merrow"}})["success"], true);
    arguments["project"] = "serial.p80";
    json launched = client->Ask("launch", arguments);
    ASSERT_EQ(launched["success"], true) << launched.dump();
    ASSERT_FALSE(client->Event("initialized").is_null());
  }
  json SetBreakpoints(const std::string& file, const std::vector<int>& lines) {
    json breakpoints = json::array();
    for (int line : lines) breakpoints.push_back({{"line", line}});
    return client->Ask("setBreakpoints",
                       {{"source", {{"path", folder + "/" + file}}}, {"breakpoints", breakpoints}});
  }
  /// The reason of the next stop.
  std::string Stopped() {
    json stopped = client->Event("stopped");
    return stopped.is_null() ? "(no stop)" : stopped["body"]["reason"].get<std::string>();
  }
  json Frames() { return client->Ask("stackTrace", {{"threadId", 1}})["body"]["stackFrames"]; }
  /// "serial.p80:33 SENDBYTE": where a frame stands.
  static std::string Place(const json& frame) {
    return frame["source"]["name"].get<std::string>() + ":" +
           std::to_string(frame["line"].get<int>()) + " " + frame["name"].get<std::string>();
  }
  std::string Top() { return Place(Frames()[0]); }
  /// The value of `name` in the scope `reference`.
  std::string Value(int reference, const std::string& name) {
    json answered = client->Ask("variables", {{"variablesReference", reference}});
    for (const json& variable : answered["body"]["variables"])
      if (variable["name"] == name) return variable["value"];
    return "(none)";
  }
  bool Go(const std::string& command) {
    return client->Ask(command, {{"threadId", 1}})["success"] == true;
  }
};

TEST_F(DebugAdapter, StopsAtABreakpointInAnAssemblerProcedureWithItsCallersBelow) {
  Launch({{"input", ".\r"}});
  json set = SetBreakpoints("serial.p80", {kSendByteWait, 29});
  EXPECT_EQ(set["body"]["breakpoints"][0]["verified"], true);
  // The "begin" of SendByte moves to its first instruction.
  EXPECT_EQ(set["body"]["breakpoints"][1]["line"], 31);
  ASSERT_TRUE(Go("configurationDone"));
  ASSERT_EQ(Stopped(), "breakpoint");
  json frames = Frames();
  ASSERT_GE(frames.size(), 3u) << frames.dump();
  EXPECT_EQ(Place(frames[0]), "serial.p80:31 SENDBYTE");
  EXPECT_EQ(frames[0]["source"]["path"], folder + "/serial.p80");
  EXPECT_EQ(Place(frames[1]), "serial.p80:" + std::to_string(kSendTextCall) + " SENDTEXT");
  EXPECT_EQ(Place(frames[2]),
            "serial.a51:" + std::to_string(CompilerLine("LCALL\tSENDTEXT")) + " MAIN");
  ASSERT_TRUE(Go("continue"));
  ASSERT_EQ(Stopped(), "breakpoint");
  EXPECT_EQ(Top(), "serial.p80:" + std::to_string(kSendByteWait) + " SENDBYTE");
}

TEST_F(DebugAdapter, ShowsTheRegistersPortsAndMemoryAfterAStep) {
  Launch();
  SetBreakpoints("serial.p80", {kSerialInitPort});
  ASSERT_TRUE(Go("configurationDone"));
  ASSERT_EQ(Stopped(), "breakpoint");
  EXPECT_EQ(Value(2, "P1"), "0xFF");
  ASSERT_TRUE(Go("next"));
  ASSERT_EQ(Stopped(), "step");
  EXPECT_EQ(Top(), "serial.p80:21 SERIALINIT");
  EXPECT_EQ(Value(2, "P1"), "0x00");
  EXPECT_EQ(Value(1, "PC"), "0x0023");
  EXPECT_EQ(Value(1, "SP"), "0x31");  // MAIN set it to 2F, the call pushed two bytes
  ASSERT_TRUE(Go("next"));
  ASSERT_EQ(Stopped(), "step");
  EXPECT_EQ(Value(3, "SCON"), "0x50");
  // The return address on the stack, and the LCALL SERIALINIT it follows.
  json stack = client->Ask("readMemory", {{"memoryReference", "iram:0x30"}, {"count", 2}});
  EXPECT_EQ(stack["body"]["data"], "CQA=") << stack.dump();  // 09 00
  json code = client->Ask("readMemory", {{"memoryReference", "code:0x0006"}, {"count", 3}});
  EXPECT_EQ(code["body"]["data"], "EgAg") << code.dump();  // 12 00 20
  json external = client->Ask("readMemory", {{"memoryReference", "xram:0"}, {"count", 4}});
  EXPECT_EQ(external["success"], true) << external.dump();
}

TEST_F(DebugAdapter, StepsInOutAndOverCallsFromTheCompilerOutput) {
  Launch({{"input", "hi\r.\r"}});
  int new_line_call = CompilerLine("LCALL\tNEWLINE");
  json set = SetBreakpoints("serial.a51", {new_line_call});
  ASSERT_EQ(set["body"]["breakpoints"][0]["verified"], true) << set.dump();
  ASSERT_TRUE(Go("configurationDone"));
  ASSERT_EQ(Stopped(), "breakpoint");
  EXPECT_EQ(Top(), "serial.a51:" + std::to_string(new_line_call) + " MAIN");
  ASSERT_TRUE(Go("stepIn"));
  ASSERT_EQ(Stopped(), "step");
  EXPECT_EQ(Top(), "serial.p80:" + std::to_string(kNewLineFirst) + " NEWLINE");
  EXPECT_EQ(Frames().size(), 2u);
  ASSERT_TRUE(Go("stepOut"));
  ASSERT_EQ(Stopped(), "step");
  int answer_call = CompilerLine("LCALL\tANSWERLINES");
  EXPECT_EQ(Top(), "serial.a51:" + std::to_string(answer_call) + " MAIN");
  // Over the call that reads the lines and answers them: the next line.
  ASSERT_TRUE(Go("next"));
  ASSERT_EQ(Stopped(), "step");
  EXPECT_EQ(Top(), "serial.a51:" + std::to_string(CompilerLine("MOV\tDPTR,#FAREWELL")) + " MAIN");
  std::string sent;
  for (const json& output : client->EventsSoFar("output")) sent += output["body"]["output"];
  EXPECT_NE(sent.find("You said: hi\r\n"), std::string::npos) << "[" << sent << "]";
}

TEST_F(DebugAdapter, PauseStopsAPollingLoopAtItsLine) {
  Launch();
  ASSERT_TRUE(Go("configurationDone"));
  // Without input the program waits for a line.
  ::usleep(300'000);
  auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(Go("pause"));
  ASSERT_EQ(Stopped(), "pause");
  // Within 100 ms on an idle machine (bench/debug-bench measures it); the
  // tests run beside others, so this only catches a pause that waits on
  // more than the steps already asked for.
  auto took = std::chrono::steady_clock::now() - asked;
  EXPECT_LT(took, std::chrono::milliseconds(400));
  EXPECT_EQ(Top(), "serial.p80:" + std::to_string(kAnswerLinesWait) + " ANSWERLINES");
}

TEST_F(DebugAdapter, SendsTheSerialOutputInOrderAndTheRunsEnd) {
  Launch({{"inputFile", "input.txt"}, {"stopOnEntry", true}});
  ASSERT_TRUE(Go("configurationDone"));
  ASSERT_EQ(Stopped(), "entry");
  EXPECT_EQ(Value(1, "PC"), "0x0000");
  ASSERT_TRUE(Go("continue"));
  json exited = client->Event("exited");
  ASSERT_FALSE(exited.is_null());
  EXPECT_EQ(exited["body"]["exitCode"], 0);
  EXPECT_FALSE(client->Event("terminated").is_null());
  std::string sent;
  for (const json& output : client->EventsSoFar("output"))
    if (output["body"]["category"] == "stdout") sent += output["body"]["output"];
  EXPECT_EQ(sent, test::ReadFile(folder + "/expected.txt"));
  EXPECT_EQ(client->Ask("disconnect")["success"], true);
  EXPECT_EQ(client->Exit(), 0);
}

/// The pid of the child of `parent` named `name`; 0 when it has none.
pid_t ChildNamed(pid_t parent, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, comm, state, ppid;
    if (!(stat >> pid >> comm >> state >> ppid)) continue;
    if (comm == "(" + name + ")" && ppid == std::to_string(parent)) return std::stoi(pid);
  }
  return 0;
}

TEST_F(DebugAdapter, EndingInTheMiddleOfARunLeavesNoSimulatorAndNoFolder) {
  Launch();
  ASSERT_TRUE(Go("configurationDone"));
  pid_t simulator = 0;
  for (int tries = 0; tries < 100 && !simulator; ++tries, ::usleep(20'000))
    simulator = ChildNamed(client->Pid(), "s51");
  ASSERT_NE(simulator, 0);
  ASSERT_FALSE(std::filesystem::is_empty(temporary));
  EXPECT_EQ(client->Ask("disconnect")["success"], true);
  EXPECT_EQ(client->Exit(), 0);
  EXPECT_NE(::kill(simulator, 0), 0) << "s51 is still there";
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

TEST_F(DebugAdapter, TheEndOfItsInputEndsTheRun) {
  Launch();
  ASSERT_TRUE(Go("configurationDone"));
  client->CloseInput();
  EXPECT_EQ(client->Exit(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

TEST_F(DebugAdapter, AStaleProgramFailsTheLaunchWithSimulatesWords) {
  auto later = std::filesystem::last_write_time(folder + "/serial.hex") + std::chrono::seconds(5);
  std::filesystem::last_write_time(folder + "/serial.p80", later);
  client->Ask("initialize");
  json launched = client->Ask("launch", {{"project", "serial.p80"}});
  EXPECT_EQ(launched["success"], false);
  EXPECT_EQ(launched["message"],
            "serial.hex is older than serial.p80: build first (merrow-cli build serial.p80)");
}

TEST_F(DebugAdapter, AnswersWhatItCannotTakeAndEndsAStreamItCannotRead) {
  client->SendBytes("Content-Length: 7\r\n\r\n{broken");
  json broken = client->Next();
  EXPECT_EQ(broken["success"], false) << broken.dump();
  json unknown = client->Ask("frobnicate");
  EXPECT_EQ(unknown["success"], false);
  EXPECT_EQ(unknown["message"], "unknown request 'frobnicate'");
  EXPECT_EQ(client->Ask("initialize")["success"], true);
  client->SendBytes("Content-Length: 99999999999\r\n\r\n");
  EXPECT_EQ(client->Exit(), 1);
}

TEST_F(DebugAdapter, EndsAStreamWithoutContentLength) {
  client->SendBytes("Content-Type: text\r\n\r\n{}");
  EXPECT_EQ(client->Exit(), 1);
}

}  // namespace
}  // namespace merrow
