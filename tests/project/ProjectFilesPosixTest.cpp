// Derived names on POSIX systems: symbolic and hard links, FIFOs and devices.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileSystem.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

TEST(ProjectFiles, FindsAnOutputThatIsTheSourceItself) {
  test::TempDir dir;
  test::WriteFile(dir.File("x.p51"), "program x;\r\n");
  ProjectFiles named_like_output(dir.File("x.p51"));
  auto refused = named_like_output.OutputRefusal({ext::kCompilerSource, ext::kStringData});
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find(dir.File("x.p51")), std::string::npos) << *refused;

  // A link whose derived output resolves to the source.
  test::WriteFile(dir.File("real.p80"), "program y;\r\n");
  ASSERT_EQ(::symlink(dir.File("real.p80").c_str(), dir.File("y.asi").c_str()), 0);
  // y.p80 does not exist: nothing is the source.
  EXPECT_FALSE(ProjectFiles(dir.File("y.p80")).OutputRefusal({ext::kStringData}));
  ASSERT_EQ(::symlink(dir.File("real.p80").c_str(), dir.File("y.p80").c_str()), 0);
  EXPECT_TRUE(ProjectFiles(dir.File("y.p80")).OutputRefusal({ext::kStringData}).has_value());

  EXPECT_FALSE(ProjectFiles(dir.File("real.p80")).OutputRefusal({ext::kCompilerSource}));

  // A second hard link is a name of its own: the new file takes its place
  // and the source keeps its own.
  ASSERT_EQ(::link(dir.File("real.p80").c_str(), dir.File("real.p51").c_str()), 0);
  EXPECT_FALSE(ProjectFiles(dir.File("real.p80")).OutputRefusal({ext::kCompilerSource}));
}

TEST(ProjectFiles, RefusesAnOutputThatIsNoRegularFileNamingIt) {
  test::TempDir dir;
  test::WriteFile(dir.File("x.p80"), "program x;\r\n");
  ASSERT_EQ(::mkfifo(dir.File("x.asi").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.File("x.a80").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.File("x.ila").c_str()), 0);
  ProjectFiles files(dir.File("x.p80"));
  EXPECT_EQ(files.OutputRefusal({ext::kCompilerSource, ext::kStringData}),
            "Output file " + dir.File("x.asi") + " is a FIFO, not a file - remove or rename it.");
  EXPECT_EQ(
      files.OutputRefusal({ext::kFinalSource}),
      "Output file " + dir.File("x.a80") + " is a directory, not a file - remove or rename it.");
  EXPECT_EQ(files.OutputRefusal({ext::kInlineAsm}),
            "Output file " + dir.File("x.ila") + " is a device, not a file - remove or rename it.");
}

}  // namespace
}  // namespace merrow
