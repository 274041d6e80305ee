#pragma once

#include <optional>
#include <string>

namespace merrow {

/// The path a new project named `name` gets: `name` itself when it ends in
/// ".p80", else `name` + ".p80".
std::string NewProjectPath(const std::string& name);

/// The program name of a new project whose file is `path`: the file
/// name's stem, made an identifier ("my blinker.p80" gives my_blinker).
std::string NewProgramName(const std::string& path);

/// The source of a new project whose file is `path`: a small program in
/// the dialect with each of its features (a string section, an assembler
/// procedure, a character literal), which builds as it stands, named
/// NewProgramName(`path`).
std::string NewProjectSource(const std::string& path);

/// Writes NewProjectSource(`path`) to `path`, which must not exist yet:
/// never over a file. The message that refuses it when something is there
/// already; else nothing. Raises a file failure naming the file when it
/// cannot be written.
std::optional<std::string> WriteNewProject(const std::string& path);

}  // namespace merrow
