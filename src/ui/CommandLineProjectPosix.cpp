/*
 * Makes the first argument absolute against the current directory, without a text conversion.
 */
#include <filesystem>

#include "ui/CommandLineProject.h"

namespace merrow {

std::optional<std::string> CommandLineProject(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  return std::filesystem::absolute(argv[1]).string();
}

}  // namespace merrow
