#include "debugger/ClientText.h"

namespace merrow {
namespace {

/// The byte's Latin-1 character in UTF-8.
void AppendLatin1(std::string& text, unsigned char byte) {
  if (byte < 0x80) {
    text += static_cast<char>(byte);
    return;
  }
  text += static_cast<char>(0xC0 | (byte >> 6));
  text += static_cast<char>(0x80 | (byte & 0x3F));
}

/// How many bytes the UTF-8 sequence that `lead` begins has; 0 for a byte
/// that begins none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

/// True when the `length` bytes at `at` are a whole UTF-8 character:
/// continuation bytes, and none of the overlong or surrogate forms.
bool IsCharacter(std::string_view bytes, size_t at, size_t length) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  for (size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return false;
  if (length == 3 && byte(0) == 0xE0 && byte(1) < 0xA0) return false;
  if (length == 3 && byte(0) == 0xED && byte(1) >= 0xA0) return false;
  if (length == 4 && byte(0) == 0xF0 && byte(1) < 0x90) return false;
  if (length == 4 && byte(0) == 0xF4 && byte(1) >= 0x90) return false;
  return true;
}

/// True when the bytes from `at` to the end could still become a whole
/// character once more bytes come.
bool MayContinue(std::string_view bytes, size_t at, size_t length) {
  if (bytes.size() - at >= length) return false;
  for (size_t i = at + 1; i < bytes.size(); ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  return true;
}

}  // namespace

std::string ClientText::Take(std::string_view bytes) {
  std::string all = std::move(held_);
  held_.clear();
  all.append(bytes);
  std::string text;
  for (size_t at = 0; at < all.size();) {
    auto lead = static_cast<unsigned char>(all[at]);
    size_t length = SequenceLength(lead);
    if (length > 1 && MayContinue(all, at, length)) {
      held_ = all.substr(at);
      break;
    }
    if (length == 0 || at + length > all.size() || !IsCharacter(all, at, length)) {
      AppendLatin1(text, lead);
      ++at;
      continue;
    }
    text.append(all, at, length);
    at += length;
  }
  return text;
}

std::string ClientText::Flush() {
  std::string text;
  for (char c : held_) AppendLatin1(text, static_cast<unsigned char>(c));
  held_.clear();
  return text;
}

}  // namespace merrow
