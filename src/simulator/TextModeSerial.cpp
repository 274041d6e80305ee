/*
 * Converts serial bytes between the program's form and that of text-mode files: input is
 * translated whole, while output passes through Take piece by piece and needs Finish after the
 * last, or a trailing CR is lost.
 */
#include "simulator/TextModeSerial.h"

namespace merrow {

std::string TextModeSerialInput(std::string_view input) {
  std::string file;
  file.reserve(input.size() + input.size() / 8);
  for (char c : input) {
    if (c == '\n') file.push_back('\r');
    file.push_back(c);
  }
  return file;
}

std::optional<size_t> TextModeInputEnd(std::string_view input) {
  size_t end = input.find('\x1a');
  if (end == std::string_view::npos) return std::nullopt;
  return end;
}

std::string TextModeSerialOutput::Take(std::string_view file_bytes) {
  std::string sent;
  sent.reserve(file_bytes.size() + 1);
  for (char c : file_bytes) {
    if (cr_waiting_) {
      cr_waiting_ = false;
      // The CR before an LF is the writing's; any other is the program's.
      if (c != '\n') sent.push_back('\r');
    }
    // A CR is held even right after another: in CR CR LF the second releases the first, then the
    // LF drops the second, leaving CR LF.
    if (c == '\r')
      cr_waiting_ = true;
    else
      sent.push_back(c);
  }
  return sent;
}

std::string TextModeSerialOutput::Finish() {
  if (!cr_waiting_) return "";
  cr_waiting_ = false;
  return "\r";
}

}  // namespace merrow
