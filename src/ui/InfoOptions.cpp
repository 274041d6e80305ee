/*
 * Answers the help and version options on standard output and tells the caller whether to exit.
 * The arguments are read from left to right and the first one known decides, so "--version --help"
 * prints the version alone. Words it does not know are passed over and left to the caller.
 */
#include "ui/InfoOptions.h"

#include <cstdio>
#include <string_view>

#include "settings/Settings.h"

namespace merrow {
namespace {

constexpr const char* kUsage =
    "usage: merrow [PROJECT]\n"
    "       merrow --help | --version\n"
    "\n"
    "Opens the window of Pascal for 8051, which runs an 8051 Pascal tool chain\n"
    "step by step. PROJECT, the path of a .p80 source, becomes the project as\n"
    "if chosen through the Project label, and is remembered; without it the\n"
    "window opens on the project chosen last. A file manager opens a .p80 file\n"
    "this way.\n"
    "\n"
    "  -h, --help     show this help, then exit\n"
    "  --version      show the version, then exit\n"
    "\n"
    "Qt's own options, such as -platform offscreen, are taken as well.\n"
    "The same steps without a window: merrow-cli --help.\n";

}  // namespace

std::optional<int> AnswerInfoOptions(int argc, char** argv) {
  // Counting starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word == "--help" || word == "-h") {
      std::fputs(kUsage, stdout);
      // The "%.*s" takes the length from size(), so the text needs no terminating zero.
      std::printf("The settings are kept in merrow.ini (%.*s); here:\n",
                  static_cast<int>(Settings::DefaultFolderText().size()),
                  Settings::DefaultFolderText().data());
      std::printf("  %s\n", Settings::DefaultFilePath().c_str());
      return 0;
    }
    if (word == "--version") {
      std::puts("merrow " MERROW_VERSION);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace merrow
