#pragma once

#include <string>

namespace merrow {

/// The user guide that Help > User Guide opens: the installed one
/// (UserGuidePosix.cpp: in the documents folder; UserGuideWin32.cpp:
/// beside the program), else, for a build that is not installed, the one
/// of its source tree.
std::string UserGuidePath();

}  // namespace merrow
