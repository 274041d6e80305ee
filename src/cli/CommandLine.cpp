#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "board/BoardKeys.h"
#include "board/Chip.h"
#include "cli/Commands.h"
#include "memory/CodeSize.h"
#include "simulator/SimulatorUnits.h"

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

ParsedCommandLine Outcome(ParsedCommandLine::Kind kind) {
  ParsedCommandLine parsed;
  parsed.kind = kind;
  return parsed;
}

ParsedCommandLine WrongUsage(std::optional<std::string> problem) {
  ParsedCommandLine parsed;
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

struct Option;

/// Takes an option's values, in the order given (a flag's are empty), into
/// the arguments; the problem when a value is wrong.
using TakeValues = std::optional<std::string> (*)(const Option& option,
                                                  const std::vector<std::string>& values,
                                                  CliArgs& args);

/// An option: its name, whether a value follows it, and where that goes.
struct Option {
  std::string_view name;
  bool takes_value;
  TakeValues take;
  std::string_view wants = "";        // what a value must be, for the problem when it is not
  BoardItem item = BoardItem::kChip;  // for a board option: the item it gives
};

std::optional<std::string> WrongValue(const Option& option, const std::string& value) {
  std::string takes = Quoting("option ", option.name, " takes ");
  takes += option.wants;
  takes += ", not ";
  return Quoting(std::move(takes), value);
}

/// The last value given, as it stands.
template <std::optional<std::string> CliArgs::*field>
std::optional<std::string> LastValue(const Option&, const std::vector<std::string>& values,
                                     CliArgs& args) {
  args.*field = values.back();
  return std::nullopt;
}

template <bool CliArgs::*field>
std::optional<std::string> Flag(const Option&, const std::vector<std::string>&, CliArgs& args) {
  args.*field = true;
  return std::nullopt;
}

/// "2" or "0.5" seconds, to the millisecond; nothing for anything else,
/// less than a millisecond included (it would be a timeout other than the
/// one given).
std::optional<std::chrono::milliseconds> Seconds(const std::string& text) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(seconds >= 0.001) || seconds > 1e9) return std::nullopt;
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

std::optional<std::string> Timeout(const Option& option, const std::vector<std::string>& values,
                                   CliArgs& args) {
  args.timeout = Seconds(values.back());
  if (args.timeout) return std::nullopt;
  return WrongValue(option, values.back());
}

/// Nothing for a chip the table knows; else the refusal that names every
/// chip of the table, as a list to choose from.
std::optional<std::string> UnknownChip(const Option& option, const std::string& value) {
  if (FindChip(value)) return std::nullopt;
  return Quoting(Quoting("option ", option.name, " takes a chip the board knows (") +
                     KnownChipNames() + "), not ",
                 value);
}

/// A board option's value for one run, as the board file has it; the
/// chip, the crystal and the code size checked as the board checks them.
std::optional<std::string> BoardValue(const Option& option, const std::vector<std::string>& values,
                                      CliArgs& args) {
  const std::string& value = values.back();
  args.board[option.item] = value;
  switch (option.item) {
    case BoardItem::kChip:
      return UnknownChip(option, value);
    case BoardItem::kClock:
      if (ParseClockFrequency(value)) return std::nullopt;
      return WrongValue(option, value);
    case BoardItem::kCodeSize:
      if (ParseCodeSize(value)) return std::nullopt;
      return WrongValue(option, value);
    default:
      return std::nullopt;
  }
}

/// The chip of the board template that `new` writes.
std::optional<std::string> BoardTemplate(const Option& option,
                                         const std::vector<std::string>& values, CliArgs& args) {
  args.board_template = values.back();
  return UnknownChip(option, values.back());
}

/// What a board option's value must be, for the problem when it is not.
std::string_view BoardValueForms(BoardItem item) {
  if (item == BoardItem::kClock) return kClockFrequencyForms;
  if (item == BoardItem::kCodeSize) return kCodeSizeForms;
  return "";
}

std::optional<std::string> SimulatedTime(const Option& option,
                                         const std::vector<std::string>& values, CliArgs& args) {
  args.simulate_for = ParseSimulatedTime(values.back());
  if (args.simulate_for) return std::nullopt;
  return WrongValue(option, values.back());
}

/// The options of the tools and of the runs; each command takes all of
/// them but --dry-run.
constexpr Option kOwnOptions[] = {
    {"--compiler", true, LastValue<&CliArgs::compiler>},
    {"--assembler", true, LastValue<&CliArgs::assembler>},
    {"--start", true, LastValue<&CliArgs::start>},
    {"--timeout", true, Timeout, "a number of seconds from 0.001 on"},
    {"--board", true, BoardTemplate},
    {"--simulator", true, LastValue<&CliArgs::simulator>},
    {"--for", true, SimulatedTime, kSimulatedTimeForms},
    {"--input", true, LastValue<&CliArgs::input>},
    {"--input-file", true, LastValue<&CliArgs::input_file>},
    {"--expect", true, LastValue<&CliArgs::expect>},
    {"--debug", false, Flag<&CliArgs::debug>},
    {"--stop-on-error", false, Flag<&CliArgs::stop_on_error>},
    {"--dry-run", false, Flag<&CliArgs::dry_run>},
};

/// Every option: the own ones, then one for each item of the board's key
/// table. Their values are checked in this order, after every word has
/// been read.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> all(std::begin(kOwnOptions), std::end(kOwnOptions));
    for (const BoardKey& key : kBoardKeys)
      all.push_back({key.option, true, BoardValue, BoardValueForms(key.item), key.item});
    return all;
  }();
  return options;
}

/// The words read once, left to right: each option's values, in the order of
/// Options(), and the other words.
struct SortedWords {
  std::vector<std::vector<std::string>> values{Options().size()};
  std::vector<std::string> operands;  // the command word, then what it takes
};

/// Splits "--name=value" into its name and value.
bool SplitAssignment(const std::string& word, std::string& name, std::string& value) {
  size_t equals = word.find('=');
  if (equals == std::string::npos) return false;
  name = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

const Option* FindOption(std::string_view name) {
  for (const Option& option : Options())
    if (option.name == name) return &option;
  return nullptr;
}

/// Sorts the option at `words[at]`, and its value when that is the next word;
/// the problem when there is one.
std::optional<std::string> SortOption(const std::vector<std::string>& words, size_t& at,
                                      SortedWords& sorted) {
  std::string name = words[at];
  std::string value;
  bool has_value = SplitAssignment(words[at], name, value);
  const Option* option = FindOption(name);
  if (!option || (has_value && !option->takes_value)) return Quoting("unknown option ", words[at]);
  if (option->takes_value && !has_value) {
    if (at + 1 == words.size()) return Quoting("option ", name, " needs a value");
    value = words[++at];
  }
  sorted.values[static_cast<size_t>(option - Options().data())].push_back(value);
  return std::nullopt;
}

/// Sorts the words; the outcome instead when a word settles it.
std::optional<ParsedCommandLine> SortWords(const std::vector<std::string>& words,
                                           SortedWords& sorted) {
  for (size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    for (const Question& question : kQuestions)
      if (word == question.word) return Outcome(question.kind);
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
    if (std::optional<std::string> problem = SortOption(words, at, sorted))
      return WrongUsage(std::move(*problem));
  }
  return std::nullopt;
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

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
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

/// The command word and its operands, into `parsed`.
ParsedCommandLine TakeOperands(const std::vector<std::string>& words, ParsedCommandLine parsed) {
  if (words.empty()) return WrongUsage(std::nullopt);
  const Command* command = FindCommand(words[0]);
  if (!command) return WrongUsage(Quoting("unknown command ", words[0]));
  const size_t given = words.size() - 1;
  const size_t wanted = command->operands.size();
  if (given < wanted) return WrongUsage(MissingOperands(*command, given));
  if (given > wanted) return WrongUsage(Quoting("unexpected argument ", words[wanted + 1]));
  if (parsed.args.dry_run && !command->dry_run)
    return WrongUsage(Quoting("option '--dry-run' does not go with ", command->name));
  if (parsed.args.board_template && !command->board_template)
    return WrongUsage(Quoting("option '--board' does not go with ", command->name));
  if (parsed.args.input && parsed.args.input_file)
    return WrongUsage("option '--input' does not go with '--input-file'");
  parsed.args.command = words[0];
  for (size_t index = 0; index < wanted; ++index) {
    const Operand& operand = command->operands[index];
    const std::string& word = words[index + 1];
    if (operand.fits && !operand.fits(word))
      return WrongUsage(Quoting(
          Quoting("", command->name, " takes a ") + std::string(operand.name) + ", not ", word));
    parsed.args.*operand.field = word;
  }
  parsed.kind = ParsedCommandLine::kRun;
  return parsed;
}

}  // namespace

bool IsFileLine(std::string_view word) {
  size_t colon = word.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == word.size()) return false;
  return word.find_first_not_of("0123456789", colon + 1) == std::string_view::npos;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
  SortedWords sorted;
  if (std::optional<ParsedCommandLine> settled = SortWords(words, sorted)) return *settled;
  ParsedCommandLine parsed;
  if (std::optional<std::string> problem = TakeOptions(sorted, parsed.args)) {
    ParsedCommandLine wrong = WrongUsage(std::move(*problem));
    wrong.show_usage = false;
    return wrong;
  }
  return TakeOperands(sorted.operands, std::move(parsed));
}

}  // namespace merrow::cli
