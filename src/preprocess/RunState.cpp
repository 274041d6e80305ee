/*
 * Looks up a recorded procedure name without regard to case; before the first is recorded, nothing
 * matches.
 */
#include "preprocess/RunState.h"

#include "common/TextRules.h"

namespace merrow {

bool RunState::HoldsProcName(std::string_view name) const {
  if (!ProcNames) return false;
  std::string upper = UpperCase(name);
  for (const std::string& held : *ProcNames)
    if (UpperCase(held) == upper) return true;
  return false;
}

}  // namespace merrow
