/*
 * Writes a one-program project into a temporary folder and builds it on construction, so that a
 * test can run further commands there. A failed build marks the test as failed but does not stop
 * it.
 */
#include "LineProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace merrow::test {

LineProject::LineProject(const std::string& name, const std::vector<std::string>& lines)
    : folder(dir.File(name)) {
  std::filesystem::create_directory(folder);
  std::ofstream source(folder + "/" + name + ".p80", std::ios::binary);
  for (const std::string& line : lines) source << line << "\r\n";
  // Flushes the source to disk before the build reads it.
  source.close();
  ProgramResult built =
      Cli({"build", "--compiler", FAKE_COMPILER_PATH, "--assembler", ASM51_PATH, name + ".p80"});
  EXPECT_EQ(built.status, 0) << built.out << built.err;
}

ProgramResult LineProject::Cli(const std::vector<std::string>& words) const {
  return RunCli(words, folder, {"XDG_CONFIG_HOME=" + dir.File("config"), "TMPDIR=" + dir.Path()});
}

}  // namespace merrow::test
