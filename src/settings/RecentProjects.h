#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace merrow {

/// How many projects the File menu offers again.
inline constexpr std::size_t kRecentProjectCount = std::size(keys::kRecentProjects);

/// The projects chosen last, the latest first, as stored; empty entries
/// left out.
std::vector<std::string> RecentProjects(const Settings& settings);

/// Puts `path` first among the recent projects and stores the list; a path
/// already in it moves up, and the oldest beyond kRecentProjectCount goes.
/// Raises a refused settings write.
void RememberRecentProject(Settings& settings, const std::string& path);

}  // namespace merrow
