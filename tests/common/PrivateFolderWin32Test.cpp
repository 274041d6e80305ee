#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "common/PrivateFolder.h"
#include "support/TempDir.h"

namespace merrow {
namespace {

/// The user's temporary folder moved into a test's own while it lives.
struct OwnTemporaryFolder {
  test::TempDir dir;
  OwnTemporaryFolder() { Point(std::filesystem::path(test::PathOf(dir.Path())).wstring()); }
  ~OwnTemporaryFolder() { Point(before); }
  void Point(const std::wstring& folder) {
    for (const wchar_t* name : {L"TMP", L"TEMP"})
      ::SetEnvironmentVariableW(name, folder.empty() ? nullptr : folder.c_str());
  }
  std::wstring before = [] {
    wchar_t path[MAX_PATH];
    DWORD size = ::GetEnvironmentVariableW(L"TMP", path, MAX_PATH);
    return std::wstring(path, size < MAX_PATH ? size : 0);
  }();
};

// A killed run's simulator can hold its files a moment longer than the run
// lived; its folder is then swept by a later run, not left for good.
TEST(PrivateFolder, AFolderWithAFileStillInUseIsSweptOnceItIsFree) {
  OwnTemporaryFolder temporary;
  std::string dead = temporary.dir.File("merrow-simulate-AAAAAA");
  std::filesystem::create_directory(test::PathOf(dead));
  test::WriteFile(dead + "/" + PrivateFolder::kLockName, "");
  test::WriteFile(dead + "/console-out", "x");
  // Open as s51.exe holds its files: others may not remove it meanwhile.
  HANDLE held =
      ::CreateFileW(test::PathOf(dead + "/console-out").wstring().c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  PrivateFolder::SweepAbandoned("merrow-simulate");
  EXPECT_TRUE(std::filesystem::exists(test::PathOf(dead + "/" + PrivateFolder::kLockName)));
  ::CloseHandle(held);
  PrivateFolder::SweepAbandoned("merrow-simulate");
  EXPECT_FALSE(std::filesystem::exists(test::PathOf(dead)));
}

}  // namespace
}  // namespace merrow
