// How the programmer message says to get a programmer: what the system the
// program runs on offers (Debian's packages are not offered on Windows).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/ProgrammerPresets.h"

namespace merrow {
namespace {

#ifdef _WIN32
const std::optional<std::string> kFromDebian = std::nullopt;
#else
const std::optional<std::string> kFromDebian = "sudo apt install avrdude";
#endif

TEST(ProgrammerPresets, HowToInstallSaysWhatThisSystemOffers) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"avrdude -c usbasp -p 8052 -U flash:w:%f:i", kFromDebian},
      {"/home/ann/.local/bin/stcgal -P stc89 %b", "pip install stcgal"},
      {"  ch55xtool -f %b", "pip install ch55xtool"},
      {"my-programmer %f", std::nullopt},
      {"nuvoprog.EXE -t n76e003 %b", "go install, from its Go source"},
#ifdef _WIN32
      {"C:\\Python312\\Scripts\\stcgal.exe -P stc89 %b", "pip install stcgal"},
#endif
  };
  for (const auto& [command, hint] : cases) EXPECT_EQ(HowToInstall(command), hint) << command;
}

}  // namespace
}  // namespace merrow
