#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "project/ProjectFiles.h"

namespace merrow {

/// A line of one of the project's generated files, as a tool's message
/// names it.
struct GeneratedLine {
  std::string extension;   // "p51", "a80", ...
  std::uint32_t line = 0;  // from 1
};

/// The generated file and line that a tool's output line names, in any of
/// the forms compilers and assemblers use: "FILE(LINE)", "FILE(LINE,COL)",
/// "FILE:LINE:", "FILE:LINE:COL:", "... at LINE in FILE", "... at LINE in
/// "FILE"" and "(FILE, line N)". FILE is the bare name of a generated file
/// of the project, matched without regard to case, with or without a
/// folder before it; LINE is a whole run of digits. Nothing when the line
/// names none. The cost is linear in the line's length.
std::optional<GeneratedLine> FindGeneratedLine(std::string_view tool_line,
                                               const ProjectFiles& files);

/// The extensions of the files the runs generate, whose lines a line map
/// traces to the source.
inline constexpr std::string_view kMappedExtensions[] = {"p51", "asi", "ila", "a80", "a51"};

}  // namespace merrow
