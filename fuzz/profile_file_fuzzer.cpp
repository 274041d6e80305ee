// The profile-file reader and writer on an arbitrary file and an arbitrary
// section, key and value, through the real file in a scratch directory. A
// write either raises and leaves the file byte for byte as it was, or reads
// back as the value (less blanks at its ends, at most 1,023 characters) and
// leaves every other key's value as it was.
//
// Input: the file, the section, the key and the value, with a NUL byte
// between them.

#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "common/Failure.h"
#include "common/TextRules.h"
#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace {

using merrow::Trim;
using merrow::fuzz::Check;

/// A text that no value read from the file can be: it holds a line break.
constexpr std::string_view kAbsent = "\r\n(absent)";

struct Probe {
  std::string section;
  std::string key;
};

/// Section and key names that appear in `contents`, found roughly: every
/// name is a fair probe, whether the reader takes it as a key or not.
std::vector<Probe> ProbesOf(std::string_view contents) {
  std::vector<Probe> probes;
  std::string section;
  size_t begin = 0;
  while (begin <= contents.size()) {
    size_t end = contents.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = Trim(contents.substr(begin, end - begin));
    if (line.starts_with('[')) {
      section = Trim(line.substr(1, line.find(']') - 1));
    } else if (size_t equals = line.find('='); equals != std::string_view::npos) {
      probes.push_back({section, std::string(Trim(line.substr(0, equals)))});
    }
    begin = end + 1;
  }
  return probes;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && merrow::UpperCase(a) == merrow::UpperCase(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> parts =
      merrow::fuzz::SplitParts(merrow::fuzz::AsText(data, size), 4);
  std::string_view contents = parts[0], section = parts[1], key = parts[2], value = parts[3];
  std::string path = merrow::fuzz::ScratchDir() + "/merrow.ini";
  merrow::test::WriteFile(path, std::string(contents));
  merrow::ProfileFile file(path);
  std::vector<Probe> probes = ProbesOf(contents);
  std::vector<std::string> before;
  for (const Probe& probe : probes)
    before.push_back(file.ReadString(probe.section, probe.key, kAbsent));

  try {
    file.WriteString(section, key, value);
  } catch (const merrow::Failure& failure) {
    Check(failure.Text() == "Unable to write to merrow.ini", "the refusal's text");
    Check(merrow::test::ReadFile(path) == contents, "a refused write leaves the file as it was");
    return 0;
  }
  Check(file.ReadString(section, key, kAbsent) == Trim(value), "a write reads back whole");
  for (size_t i = 0; i < probes.size(); ++i) {
    if (SameIgnoringCase(probes[i].section, section) && SameIgnoringCase(probes[i].key, key))
      continue;
    Check(file.ReadString(probes[i].section, probes[i].key, kAbsent) == before[i],
          "other keys keep their values");
  }
  return 0;
}
