#include <string_view>

#include "cli/CliOptions.h"
#include "cli/Commands.h"

namespace merrow::cli {
namespace {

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

/// `parsed`, which knows the command word when there is one, as wrong usage.
ParsedCommandLine WrongUsage(ParsedCommandLine& parsed, std::optional<std::string> problem) {
  parsed.kind = ParsedCommandLine::kWrongUsage;
  parsed.problem = std::move(problem);
  return parsed;
}

/// A word that, anywhere before "--", asks for one thing and nothing else.
struct Question {
  std::string_view word;
  ParsedCommandLine::Kind kind;
};

constexpr Question kQuestions[] = {
    {"--help", ParsedCommandLine::kHelp},
    {"-h", ParsedCommandLine::kHelp},
    {"--version", ParsedCommandLine::kVersion},
};

/// The words read once, left to right: each option's values, in the order of
/// Options(), and the other words.
struct SortedWords {
  std::vector<std::vector<std::string>> values{Options().size()};
  std::vector<std::string> operands;                // the command word, then what it takes
  std::optional<ParsedCommandLine::Kind> question;  // --help or --version, the first one
  std::optional<std::string> problem;               // the first word that is wrong
};

/// Splits "--name=value" into its name and value.
bool SplitAssignment(const std::string& word, std::string& name, std::string& value) {
  size_t equals = word.find('=');
  if (equals == std::string::npos) return false;
  name = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

/// Sorts the option at `words[at]`, and its value when that is the next word;
/// the problem when there is one.
std::optional<std::string> SortOption(const std::vector<std::string>& words, size_t& at,
                                      SortedWords& sorted) {
  std::string name = words[at];
  std::string value;
  bool has_value = SplitAssignment(words[at], name, value);
  const Option* option = FindOption(name);
  const bool takes_value = option && !option->value.empty();
  if (!option || (has_value && !takes_value)) return Quoting("unknown option ", words[at]);
  if (takes_value && !has_value) {
    if (at + 1 == words.size()) return Quoting("option ", name, " needs a value");
    value = words[++at];
  }
  sorted.values[static_cast<size_t>(option - Options().data())].push_back(value);
  return std::nullopt;
}

/// Sorts every word. A question settles the outcome whatever else stands
/// beside it; otherwise the first problem does.
void SortWords(const std::vector<std::string>& words, SortedWords& sorted) {
  for (size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    for (const Question& question : kQuestions)
      if (word == question.word && !sorted.question) sorted.question = question.kind;
    if (sorted.question && word.starts_with("-")) continue;
    if (word == "--") {  // everything after it is an operand, even "-x.p80"
      sorted.operands.insert(sorted.operands.end(), words.begin() + static_cast<long>(at) + 1,
                             words.end());
      break;
    }
    // "-" alone is a name like any other.
    if (!word.starts_with("-") || word == "-") {
      sorted.operands.push_back(word);
      continue;
    }
    std::optional<std::string> problem = SortOption(words, at, sorted);
    if (problem && !sorted.problem) sorted.problem = std::move(problem);
  }
}

std::optional<std::string> TakeOptions(const SortedWords& sorted, CliArgs& args) {
  for (size_t index = 0; index < Options().size(); ++index) {
    if (sorted.values[index].empty()) continue;
    const Option& option = Options()[index];
    if (std::optional<std::string> problem = option.take(option, sorted.values[index], args))
      return problem;
  }
  return std::nullopt;
}

/// "'locate' needs a FILE:LINE after the PROJECT": the operands from `given` on.
std::string MissingOperands(const Command& command, size_t given) {
  std::string problem = Quoting("", command.name, " needs a ");
  for (size_t index = given; index < command.operands.size(); ++index) {
    if (index > given) problem += " and a ";
    problem += command.operands[index].name;
  }
  if (given > 0) {
    problem += " after the ";
    problem += command.operands[given - 1].name;
  }
  return problem;
}

/// Whether `command` uses the option; one it does not is refused rather
/// than passed over, so that nobody believes it counted.
bool Takes(const Command& command, const Option& option) {
  for (std::string_view name : command.options)
    if (name == option.name) return true;
  return false;
}

/// The problem of the first option given that `command` does not use.
std::optional<std::string> UnusedOption(const Command& command, const SortedWords& sorted) {
  for (size_t index = 0; index < Options().size(); ++index) {
    const Option& option = Options()[index];
    if (!sorted.values[index].empty() && !Takes(command, option))
      return Quoting(Quoting("option ", option.name, " does not go with "), command.name);
  }
  return std::nullopt;
}

/// The command word and its operands, into `parsed`.
ParsedCommandLine TakeOperands(const SortedWords& sorted, const Command* command,
                               ParsedCommandLine parsed) {
  const std::vector<std::string>& words = sorted.operands;
  if (words.empty()) return WrongUsage(parsed, std::nullopt);
  if (!command) return WrongUsage(parsed, Quoting("unknown command ", words[0]));
  const size_t given = words.size() - 1;
  const size_t wanted = command->operands.size();
  if (given < wanted) return WrongUsage(parsed, MissingOperands(*command, given));
  if (given > wanted) return WrongUsage(parsed, Quoting("unexpected argument ", words[wanted + 1]));
  if (std::optional<std::string> unused = UnusedOption(*command, sorted))
    return WrongUsage(parsed, std::move(unused));
  if (parsed.args.input && parsed.args.input_file)
    return WrongUsage(parsed, "option '--input' does not go with '--input-file'");
  for (size_t index = 0; index < wanted; ++index) {
    const Operand& operand = command->operands[index];
    const std::string& word = words[index + 1];
    if (operand.fits && !operand.fits(word))
      return WrongUsage(parsed, Quoting(Quoting("", command->name, " takes a ") +
                                            std::string(operand.name) + ", not ",
                                        word));
    parsed.args.*operand.field = word;
  }
  parsed.kind = ParsedCommandLine::kRun;
  return parsed;
}

}  // namespace

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
}

bool IsFileLine(std::string_view word) {
  size_t colon = word.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == word.size()) return false;
  return word.find_first_not_of("0123456789", colon + 1) == std::string_view::npos;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
  SortedWords sorted;
  SortWords(words, sorted);
  ParsedCommandLine parsed;
  const Command* command = sorted.operands.empty() ? nullptr : FindCommand(sorted.operands[0]);
  if (command) parsed.args.command = command->name;
  if (sorted.question) {
    parsed.kind = *sorted.question;
    return parsed;
  }
  if (sorted.problem) return WrongUsage(parsed, *sorted.problem);
  if (std::optional<std::string> problem = TakeOptions(sorted, parsed.args))
    return WrongUsage(parsed, *problem);
  return TakeOperands(sorted, command, std::move(parsed));
}

}  // namespace merrow::cli
