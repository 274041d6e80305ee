#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/ProjectFiles.h"

namespace merrow {

/// Extensions of the project's files, in the order a project is processed.
namespace ext {
inline constexpr std::string_view kSource = "p80";          // the user's source
inline constexpr std::string_view kCompilerSource = "p51";  // pre-processor output
inline constexpr std::string_view kStringData = "asi";      // string section data
inline constexpr std::string_view kInlineAsm = "ila";       // assembler bodies
inline constexpr std::string_view kCompilerOutput = "a51";  // compiler's assembler
inline constexpr std::string_view kCompilerListing = "l51";
inline constexpr std::string_view kFinalSource = "a80";  // post-processor output
inline constexpr std::string_view kAssemblerListing = "lst";
inline constexpr std::string_view kLinkBatch = "bat";    // the user's link batch
inline constexpr std::string_view kProgram = "hex";      // the built program, Intel HEX
inline constexpr std::string_view kBinaryImage = "bin";  // the program as a binary image
inline constexpr std::string_view kBoard = "board";      // the project's board, the user's
}  // namespace ext

/// The line of the compiler output where its relocatable segment ends; the
/// inline assembler goes in its place.
inline constexpr std::string_view kRelocateSegmentMarker =
    "----- End Of Tandor Relocate Segment -----";

/// The END directive as the compiler writes it and as the final source ends.
inline constexpr std::string_view kEndLine = "\tEND\t";

/// The label of the program body's code in the compiler output; each
/// procedure's code is labelled with the procedure's name.
inline constexpr std::string_view kMainProgramLabel = "MAIN";

/// The compiler options that go on its command line.
struct CompilerOptions {
  bool debug = false;          // "-d "
  bool stop_on_error = false;  // "-e "
  std::string start_address;   // "-x" + the text as typed
};

/// A tool's arguments as the system makes them: the option text, split at
/// blanks as the user typed it, then the file names it builds, each one
/// argument however many blanks the project's name holds.
struct ToolArguments {
  std::string options;
  std::vector<std::string> files;

  bool operator==(const ToolArguments&) const = default;
};

/// The compiler's: "-d -e -x8000", then demo.p51, demo.a51 and demo.l51.
ToolArguments CompileArguments(const CompilerOptions& options, const ProjectFiles& files);

/// The assembler's: the final source's bare name.
ToolArguments AssembleArguments(const ProjectFiles& files);

/// The link batch's: its own bare name.
ToolArguments LinkArguments(const ProjectFiles& files);

}  // namespace merrow
