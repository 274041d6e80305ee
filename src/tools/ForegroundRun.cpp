#include "tools/ForegroundRun.h"

#include <utility>

namespace merrow {
namespace {

std::string SecondsText(std::chrono::milliseconds time) {
  double seconds = static_cast<double>(time.count()) / 1000;
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

LineRelay AnnotatingRelay(std::function<void(std::string_view bytes)> pass_on,
                          const AnnotateLine& annotate) {
  return LineRelay(pass_on, [pass_on, &annotate](const RelayedLine& line) {
    if (line.Cut()) return;  // only its beginning could be read
    std::optional<std::string> added = annotate(line.text);
    // After a line the program left unended, or ended with a lone CR, the
    // addition starts a line of its own.
    if (added) pass_on((line.end == LineEnd::kLineFeed ? "" : "\n") + *added + "\n");
  });
}

std::string TimedOutText(const std::string& file, std::chrono::milliseconds timeout) {
  return file + " ran longer than the timeout of " + SecondsText(timeout) + " and was ended";
}

ForegroundResult NotStarted(std::string problem) {
  ForegroundResult result;
  result.status = 1;
  result.problem = std::move(problem);
  return result;
}

ForegroundResult EndedRun(ForegroundResult ended, int ending_signal, bool in_time,
                          const std::string& file,
                          std::optional<std::chrono::milliseconds> timeout) {
  ended.ending_signal = ending_signal;
  if (!in_time) {
    ended.status = 1;
    ended.problem = TimedOutText(file, *timeout);
  }
  return ended;
}

}  // namespace merrow
