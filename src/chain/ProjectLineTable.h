#pragma once

#include <optional>
#include <string>

#include "debugger/LineTable.h"
#include "project/ProjectFiles.h"

namespace merrow {

/// The line table of the project's built program: the code from its
/// assembler listing (`NAME.lst`), the procedures from the label lines of
/// the final source (`NAME.a80`) that name a procedure or function of the
/// source, or the program's body; and the line map rebuilt from the
/// source, the compiler output and the final source as the runs read
/// them. Raises the file failure of a listing that cannot be read; a final
/// source or source that is missing gives no procedures.
LineTable LoadLineTable(const ProjectFiles& files);

/// What stands in the way of placing the built program's code at its
/// lines, in the words a stale program gets (StaleProgram): "demo.lst not
/// found: build first (HINT)", "demo.lst is older than demo.a80: build
/// first (HINT)". Nothing when the listing is as new as the final source.
std::optional<std::string> StaleListing(const ProjectFiles& files, const std::string& build_hint);

}  // namespace merrow
