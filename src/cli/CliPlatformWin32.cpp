#include "cli/CliPlatform.h"

namespace merrow::cli {

std::string_view ToolEndingHelp() {
  return "A tool still running at --timeout is ended, with every program it\n"
         "started. Ctrl-C reaches the tool too; merrow-cli waits for it, then\n"
         "reports the Ctrl-C.\n";
}

std::string_view SettingsPlaceHelp() {
  return "The tool paths and compiler options come from the settings file,\n"
         "merrow.ini in %APPDATA%; here:\n";
}

std::string_view SimulatorRemedy() { return "install SDCC, whose bin folder holds s51.exe"; }

}  // namespace merrow::cli
