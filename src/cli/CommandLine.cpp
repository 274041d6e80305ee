#include <string_view>

#include "cli/Commands.h"

namespace merrow::cli {
namespace {

/// Splits "--name=value" into its name and value.
bool SplitAssignment(const std::string& word, std::string& name, std::string& value) {
  size_t equals = word.find('=');
  if (equals == std::string::npos) return false;
  name = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
  ParsedCommandLine parsed;
  std::vector<std::string> positional;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word == "--help" || word == "-h") {
      parsed.kind = ParsedCommandLine::kHelp;
      return parsed;
    }
    if (word == "--") {  // everything after it is positional, even "-x.p80"
      positional.insert(positional.end(), words.begin() + static_cast<long>(i) + 1, words.end());
      break;
    }
    if (!word.starts_with("--")) {
      positional.push_back(word);
      continue;
    }
    std::string name = word;
    std::string value;
    bool has_value = SplitAssignment(word, name, value);
    std::optional<std::string>* target = name == "--compiler"    ? &parsed.args.compiler
                                         : name == "--assembler" ? &parsed.args.assembler
                                         : name == "--start"     ? &parsed.args.start
                                                                 : nullptr;
    if (target) {
      if (!has_value) {
        if (i + 1 == words.size()) {
          parsed.problem = name + " needs a value";
          return parsed;
        }
        value = words[++i];
      }
      *target = value;
    } else if (!has_value && name == "--debug") {
      parsed.args.debug = true;
    } else if (!has_value && name == "--stop-on-error") {
      parsed.args.stop_on_error = true;
    } else {
      parsed.problem = "unknown option " + word;
      return parsed;
    }
  }
  // Every command takes the project; locate takes a line of one of its files too.
  const size_t expected = !positional.empty() && positional[0] == "locate" ? 3 : 2;
  if (positional.size() != expected) return parsed;
  parsed.args.command = positional[0];
  parsed.args.project = positional[1];
  if (expected == 3) parsed.args.location = positional[2];
  parsed.kind = ParsedCommandLine::kRun;
  return parsed;
}

}  // namespace merrow::cli
