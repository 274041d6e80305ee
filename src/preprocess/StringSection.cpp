#include "preprocess/PreProcessRun.h"

namespace merrow {

void PreProcessRun::ProcessStrings() { state_.StringsDone = true; }

std::uint64_t PreProcessRun::GetStartAddr(const std::string&) {
  state_.StringCount = 0;
  return 0;
}

}  // namespace merrow
