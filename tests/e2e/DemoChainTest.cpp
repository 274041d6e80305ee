// The example project through the whole chain: merrow-cli pre-processes it,
// the stand-in compiler compiles it, merrow-cli post-processes it and the real
// assembler assembles the final source into Intel HEX.

#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "DemoProject.h"
#include "common/Clock.h"
#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "support/RecordingMessages.h"

namespace merrow {
namespace {

using test::DemoCopy;
using test::ProgramResult;
using test::ReadFile;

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

  ExpectTheDemoProgram(demo);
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
