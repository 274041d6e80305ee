#include "preprocess/PreProcessRun.h"

namespace merrow {

void PreProcessRun::ExternalProcedureHeader(const std::string&) {}

std::string PreProcessRun::AssemblerProcedureHeader(const std::string& line, const std::string&) {
  return line;
}

}  // namespace merrow
