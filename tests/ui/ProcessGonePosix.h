#pragma once

#include <signal.h>

#include <fstream>
#include <string>

namespace merrow::test {

/// True once the process `pid` has gone; a zombie has gone too, only its
/// parent has yet to reap it.
inline bool ProcessGone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string fields;
  std::getline(stat, fields);
  size_t paren = fields.rfind(')');
  return paren != std::string::npos && fields.size() > paren + 2 && fields[paren + 2] == 'Z';
}

}  // namespace merrow::test
