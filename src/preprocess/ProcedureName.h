#pragma once

#include <string>
#include <string_view>

namespace merrow {

/// The upper-cased name of a directive procedure from its header line: the
/// identifier (letters, digits, "_") after the first "PROCEDURE" or
/// "FUNCTION" (in any case) and the blanks that follow it. A header with neither word is read from
/// its tenth character on. Parameter lists and result types never belong to the name, so it matches
/// the label the compiler gives the procedure. Empty when no identifier stands there.
std::string ProcedureName(std::string_view header);

}  // namespace merrow
