/*
 * Classifies a program file by its header bytes and uses that to say why wine cannot run it. The
 * header is read first, and wine is questioned only about an image that needs its 32-bit side.
 */
#include "tools/WindowsProgram.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/FileSystem.h"

namespace merrow {
namespace {

/// Reads `size` bytes at `offset`; fewer when the file ends before.
std::string ReadAt(std::FILE* file, long offset, size_t size) {
  // An offset past the end gives an empty string, so callers check the length or the prefix of
  // what they get.
  std::string bytes(size, '\0');
  if (std::fseek(file, offset, SEEK_SET) != 0) return "";
  bytes.resize(std::fread(bytes.data(), 1, size, file));
  return bytes;
}

// Goes from the last byte to the first: 4C 01 gives 0x01, then 0x01 << 8 | 0x4C = 0x14C. The cast
// to unsigned char keeps bytes above 0x7F from being sign-extended.
std::uint32_t LittleEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

WindowsImage ReadWindowsImage(const std::string& path, bool com) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return WindowsImage::kOther;
  // The DOS header; a Windows program's gives where its own header is, at
  // offset 0x3C.
  std::string dos_header = ReadAt(file, 0, 0x40);
  WindowsImage image = com ? WindowsImage::kDos : WindowsImage::kOther;
  if (dos_header.starts_with("MZ")) {
    image = WindowsImage::kDos;
    // The four-byte offset at 0x3C is there only in a full 0x40-byte header; a shorter file stays
    // a DOS program.
    if (dos_header.size() == 0x40) {
      constexpr uint32_t kI386 = 0x14C;
      std::string header =
          ReadAt(file, static_cast<long>(LittleEndian(dos_header.substr(0x3C))), 6);
      // The explicit length 4 keeps the two zero bytes in the comparison. Six bytes are needed:
      // the signature and the two-byte machine field after it.
      if (header.starts_with(std::string_view("PE\0\0", 4)) && header.size() == 6)
        image = LittleEndian(header.substr(4)) == kI386 ? WindowsImage::kWindows32
                                                        : WindowsImage::kOther;
      else if (header.starts_with("NE"))
        image = WindowsImage::kWindows32;
    }
  }
  std::fclose(file);
  return image;
}

std::optional<std::string> WineProblemText(const std::string& file, const std::string& path,
                                           const std::string& extension, const std::string& wine) {
  WindowsImage image =
      extension == "bat" ? WindowsImage::kOther : ReadWindowsImage(path, extension == "com");
  std::string name = NamePart(file);
  // Tested before whether wine is installed, since installing it would not help with a DOS
  // program.
  if (image == WindowsImage::kDos)
    return name + " is a DOS program, which wine cannot run (DOSBox can: see the user guide)";
  if (wine.empty()) return "wine is not installed";
  if (image != WindowsImage::kWindows32) return std::nullopt;
  // Asking means running wine, so it comes last, after the cases that can be settled without it.
  std::string reason = WineWithout32Bit(wine);
  if (reason.empty()) return std::nullopt;
  std::string problem = name;
  return problem.append(" is a 32-bit Windows program, which wine cannot run here: ")
      .append(reason);
}

}  // namespace merrow
