/*
 * Names a new project, makes its starter source and writes it out. The path's stem becomes the
 * program name inside the text, so the source depends on the path it is written to.
 */
#include "project/NewProject.h"

#include <cerrno>

#include "common/Failure.h"
#include "common/FileSystem.h"

namespace merrow {
namespace {

constexpr std::string_view kSourceExtension = ".p80";

/// `stem` as a program name: letters, digits and "_", beginning with a letter.
std::string ProgramName(const std::string& stem) {
  std::string name;
  // Works byte by byte, so a character that UTF-8 stores in two bytes becomes two underscores.
  for (char c : stem) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    name += letter || (c >= '0' && c <= '9') ? c : '_';
  }
  // An empty stem gives "P", "2nd" gives "P2nd", and "-x", by now "_x", gives "P_x".
  if (name.empty() || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
    name.insert(0, "P");
  return name;
}

}  // namespace

std::string NewProgramName(const std::string& path) {
  std::string stem = NamePart(path);
  // The comparison minds case: "demo.P80" keeps its ending and gives demo_P80.
  if (stem.ends_with(kSourceExtension)) stem.resize(stem.size() - kSourceExtension.size());
  return ProgramName(stem);
}

std::string NewProjectPath(const std::string& name) {
  // Likewise "demo.P80" becomes "demo.P80.p80".
  return name.ends_with(kSourceExtension) ? name : name + std::string(kSourceExtension);
}

std::string NewProjectSource(const std::string& path) {
  return "program " + NewProgramName(path) +
         ";\n"
         "{ A new Merrow project. It has a string section, an assembler procedure\n"
         "  and a character literal; Build All builds it as it stands. }\n"
         "\n"
         "var\n"
         "{ Strings in code memory, one after another from $8000 }\n"
         "START AT $8000\n"
         "Greeting := 'Hello';\n"
         "\n"
         "  Letter : char;\n"
         "\n"
         "procedure Pause; {*ASSEMBLER}\n"
         "begin\n"
         "        MOV     R7,#100\n"
         "PLOOP:  DJNZ    R7,PLOOP\n"
         "        RET\n"
         "end;\n"
         "\n"
         "begin\n"
         "  Letter := 'A';\n"
         "  Pause;\n"
         "end.\n";
}

std::optional<std::string> WriteNewProject(const std::string& path) {
  // A false result is taken to mean that the path is occupied; other failures do not come back as
  // a message.
  if (!WriteNewFile(path, NewProjectSource(path)))
    return path + " already exists - Merrow does not write over it.";
  return std::nullopt;
}

}  // namespace merrow
