#pragma once

#include <map>
#include <string>
#include <vector>

#include "debugger/LineTable.h"
#include "memory/CodeMemory.h"
#include "project/ProjectFiles.h"
#include "simulator/CallProfile.h"

namespace merrow {

/// What a run times for the profile of `table`'s procedures: the entry of
/// each, in the table's order, and the address after every call in `code`
/// (LCALL or ACALL, from an instruction of the table) that goes to one.
ProfiledCalls ProfiledCallsOf(const LineTable& table, const CodeMemory& code);

/// The procedures' names as the source writes them, by the upper-cased
/// label of each: from the procedure and function headers of the
/// project's source, and the program's own name (its "program" line) for
/// the main program's body. A name not found stays as the label has it.
std::map<std::string, std::string> WrittenProcedureNames(const ProjectFiles& files);

/// The profile as lines of text: a heading, then one line per procedure
/// with its calls, its clock cycles (with what it calls) and its name,
/// the most cycles first (then the most calls, then the table's order).
/// `costs` are in the order of the table's procedures.
std::vector<std::string> ProfileLines(const LineTable& table,
                                      const std::vector<ProcedureCost>& costs,
                                      const std::map<std::string, std::string>& names);

}  // namespace merrow
