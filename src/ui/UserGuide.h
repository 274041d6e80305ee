#pragma once

#include <string>

namespace merrow {

/// The user guide that Help > User Guide opens for a program in
/// `program_folder`: the installed one, where the install puts it from the
/// program's own folder (beside it on Windows, in the documents folder of
/// its prefix elsewhere, whatever prefix a package chose), else, for a
/// build that is not installed, the one of its source tree.
std::string UserGuidePathFor(const std::string& program_folder);

/// UserGuidePathFor the folder of the running program.
std::string UserGuidePath();

}  // namespace merrow
