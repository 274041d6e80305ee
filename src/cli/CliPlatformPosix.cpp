/*
 * Supplies the help text for systems with signals; by its rule SIGTERM, signal 15, gives exit
 * status 143.
 */
#include "cli/CliPlatform.h"

namespace merrow::cli {

std::string_view ToolEndingHelp() {
  return "A tool still running at --timeout gets SIGTERM, then SIGKILL three\n"
         "seconds later. Ctrl-C, SIGTERM and SIGHUP reach the tool too; merrow-cli\n"
         "waits for it and exits with 128 + the signal.\n";
}

}  // namespace merrow::cli
