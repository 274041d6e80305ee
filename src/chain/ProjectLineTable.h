#pragma once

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

}  // namespace merrow
