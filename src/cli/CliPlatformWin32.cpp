/*
 * Supplies the help text for Windows, which promises no grace period and no signal-based exit
 * status.
 */
#include "cli/CliPlatform.h"

namespace merrow::cli {

std::string_view ToolEndingHelp() {
  return "A tool still running at --timeout is ended, with every program it\n"
         "started. Ctrl-C reaches the tool too; merrow-cli waits for it, then\n"
         "reports the Ctrl-C.\n";
}

}  // namespace merrow::cli
