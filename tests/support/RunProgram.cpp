/*
 * Runs the program at MERROW_CLI_PATH by placing that path ahead of the arguments and handing over
 * to RunProgram.
 */
#include "support/RunProgram.h"

namespace merrow::test {

ProgramResult RunCli(const std::vector<std::string>& args, const std::string& directory,
                     const std::vector<std::string>& env_overrides) {
  std::vector<std::string> argv{MERROW_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, directory, env_overrides);
}

}  // namespace merrow::test
