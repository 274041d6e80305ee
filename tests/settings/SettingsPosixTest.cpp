// The settings place on POSIX systems: $XDG_CONFIG_HOME and ~/.config.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "cli/CliSettings.h"
#include "common/Failure.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

using test::ReadFile;
using test::TempDir;

/// Sets or unsets an environment variable for one test and restores it.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv or unsetenv may invalidate the
  // pointer that getenv gave. A null value unsets the variable, while "" sets it to an empty text;
  // the tests need both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // A variable that was unset before is unset again, not left empty.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Held as a bare pointer, so the name must outlive the guard; the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Settings, LivesInTheConfigDirectory) {
  {
    ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(Settings::DefaultFilePath(), "/somewhere/config/merrow.ini");
  }
  ScopedEnv home("HOME", "/home/ann");
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
    ScopedEnv config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(Settings::DefaultFilePath(), "/home/ann/.config/merrow.ini");
  }
}

TEST(Settings, TheFirstWriteCreatesTheConfigDirectory) {
  TempDir dir;
  // setenv copies the text, so the temporary string behind c_str() may end with this statement.
  ScopedEnv config("XDG_CONFIG_HOME", dir.File("config").c_str());
  Settings settings;
  EXPECT_EQ(settings.FilePath(), dir.File("config/merrow.ini"));
  EXPECT_EQ(cli::OpenCliSettings().FilePath(), settings.FilePath());
  settings.Write(keys::kProjectPath, "/home/ann/demo.p80");
  // A separately opened object reads the value back, so the check does not rest on what `settings`
  // itself holds.
  EXPECT_EQ(cli::OpenCliSettings().Read(keys::kProjectPath), "/home/ann/demo.p80");
}

TEST(Settings, AnUnwritableConfigDirectoryRaisesWithTheFileName) {
  TempDir dir;
  // A regular file in the middle of the path makes creating a directory below it fail whatever the
  // user's rights, even for root.
  test::WriteFile(dir.File("config"), "a file where the directory should be");
  ScopedEnv config("XDG_CONFIG_HOME", dir.File("config/merrow").c_str());
  Settings settings;
  try {
    settings.Write(keys::kCompilerStart, "4000");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Text(), "Unable to write to merrow.ini");
  }
  // The refused 4000 is not kept in memory either: the read still gives the default.
  EXPECT_EQ(settings.Read(keys::kCompilerStart), "8000");
}

TEST(Settings, WithoutAConfigHomeTheFileIsInTheHomesConfigFolder) {
  TempDir home;
  auto help = test::RunCli({"--help"}, "", {"HOME=" + home.Path(), "XDG_CONFIG_HOME="});
  EXPECT_TRUE(help.out.ends_with("\n  " + home.File(".config/merrow.ini") + "\n")) << help.out;
}

}  // namespace
}  // namespace merrow
