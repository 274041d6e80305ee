#include <cmath>
#include <cstdlib>
#include <string_view>

#include "cli/Commands.h"
#include "memory/CodeSize.h"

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

bool IsCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.name == name) return true;
  return false;
}

ParsedCommandLine WrongUsage(std::string problem) {
  ParsedCommandLine parsed;
  parsed.problem = std::move(problem);
  return parsed;
}

/// `before`, then `word` in single quotes, then `after`. Built by appending:
/// GCC 12 at -O3 warns (-Wrestrict, wrongly) where a literal is put before a
/// temporary string.
std::string Quoting(std::string before, std::string_view word, std::string_view after = "") {
  before += '\'';
  before += word;
  before += '\'';
  before += after;
  return before;
}

/// "2" or "0.5" seconds; nothing for anything else, 0 or less included.
std::optional<std::chrono::milliseconds> Seconds(const std::string& text) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(seconds > 0) || seconds > 1e9) return std::nullopt;
  return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
  ParsedCommandLine parsed;
  std::vector<std::string> positional;
  std::optional<std::string> timeout;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word == "--help" || word == "-h" || word == "--version") {
      parsed.kind = word == "--version" ? ParsedCommandLine::kVersion : ParsedCommandLine::kHelp;
      return parsed;
    }
    if (word == "--") {  // everything after it is positional, even "-x.p80"
      positional.insert(positional.end(), words.begin() + static_cast<long>(i) + 1, words.end());
      break;
    }
    // "-" alone is a name like any other.
    if (!word.starts_with("-") || word == "-") {
      positional.push_back(word);
      continue;
    }
    std::string name = word;
    std::string value;
    bool has_value = SplitAssignment(word, name, value);
    std::optional<std::string>* target = name == "--compiler"    ? &parsed.args.compiler
                                         : name == "--assembler" ? &parsed.args.assembler
                                         : name == "--start"     ? &parsed.args.start
                                         : name == "--code-size" ? &parsed.args.code_size
                                         : name == "--timeout"   ? &timeout
                                                                 : nullptr;
    if (target) {
      if (!has_value) {
        if (i + 1 == words.size()) return WrongUsage(Quoting("option ", name, " needs a value"));
        value = words[++i];
      }
      *target = value;
    } else if (!has_value && name == "--debug") {
      parsed.args.debug = true;
    } else if (!has_value && name == "--stop-on-error") {
      parsed.args.stop_on_error = true;
    } else {
      return WrongUsage(Quoting("unknown option ", word));
    }
  }
  if (parsed.args.code_size && !ParseCodeSize(*parsed.args.code_size))
    return WrongUsage(
        Quoting("option '--code-size' takes " + std::string(kCodeSizeForms) + ", not ",
                *parsed.args.code_size));
  if (timeout && !(parsed.args.timeout = Seconds(*timeout)))
    return WrongUsage(Quoting("option '--timeout' takes a number of seconds above 0, not ",
                              *timeout));
  if (positional.empty()) return WrongUsage("");
  const std::string& command = positional[0];
  if (!IsCommand(command)) return WrongUsage(Quoting("unknown command ", command));
  // Every command takes the project; locate takes a line of one of its files too.
  const size_t expected = command == "locate" ? 3 : 2;
  if (positional.size() == 1)
    return WrongUsage(Quoting(
        "", command, expected == 3 ? " needs a PROJECT and a FILE:LINE" : " needs a PROJECT"));
  if (positional.size() == 2 && expected == 3)
    return WrongUsage(Quoting("", command, " needs a FILE:LINE after the PROJECT"));
  if (positional.size() > expected)
    return WrongUsage(Quoting("unexpected argument ", positional[expected]));
  parsed.args.command = positional[0];
  parsed.args.project = positional[1];
  if (expected == 3) parsed.args.location = positional[2];
  parsed.kind = ParsedCommandLine::kRun;
  return parsed;
}

}  // namespace merrow::cli
