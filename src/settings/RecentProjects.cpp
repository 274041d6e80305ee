/*
 * Keeps the recent projects as one setting per slot: a change reads all slots into a list,
 * reorders it and stores it slot by slot.
 */
#include "settings/RecentProjects.h"

#include <algorithm>

namespace merrow {
namespace {

const SettingKey& RecentKey(std::size_t index) { return keys::kRecentProjects[index]; }

}  // namespace

std::vector<std::string> RecentProjects(const Settings& settings) {
  std::vector<std::string> recent;
  for (std::size_t index = 0; index < kRecentProjectCount; ++index)
    if (std::string path = settings.Read(RecentKey(index)); !path.empty()) recent.push_back(path);
  return recent;
}

void RememberRecentProject(Settings& settings, const std::string& path) {
  std::vector<std::string> recent = RecentProjects(settings);
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  recent.resize(std::min(recent.size(), kRecentProjectCount));
  for (std::size_t index = 0; index < kRecentProjectCount; ++index) {
    // Slots past the list's end get empty text, so closing a gap (A, empty, B becomes A, B, empty)
    // leaves no stale path behind.
    std::string stored = index < recent.size() ? recent[index] : "";
    if (settings.Read(RecentKey(index)) != stored) settings.Write(RecentKey(index), stored);
  }
}

}  // namespace merrow
