// The text-file layer on arbitrary bytes: TextReader must read exactly the
// lines the text-file rules give, and TextWriter must write them back so
// that they read the same again.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/TextReader.h"
#include "common/TextWriter.h"
#include "support/LineLists.h"
#include "support/TempDir.h"

namespace {

using merrow::fuzz::Check;

/// The reader's buffer size: inputs are moved across this boundary so that
/// line ends split between two reads are tried too.
constexpr size_t kReaderBuffer = 64 * 1024;

std::vector<std::string> ReadAllLines(const std::string& path) {
  merrow::TextReader reader(path);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  Check(reader.ReadLine().empty() && reader.ReadLine().empty(), "past the end: empty lines");
  Check(reader.AtEnd(), "still at the end");
  reader.Close();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = merrow::fuzz::AsText(data, size);
  // A first byte with its high bit set moves the rest of the input so that
  // it starts up to 127 bytes before the end of the reader's first buffer.
  std::string bytes;
  if (!input.empty() && (static_cast<unsigned char>(input[0]) & 0x80)) {
    bytes.assign(kReaderBuffer - (static_cast<unsigned char>(input[0]) & 0x7F), 'x');
    input.remove_prefix(1);
  }
  bytes.append(input);

  const std::string& dir = merrow::fuzz::ScratchDir();
  std::string in_path = dir + "/in.txt";
  merrow::test::WriteFile(in_path, std::string(bytes));
  std::vector<std::string> lines = ReadAllLines(in_path);
  Check(lines == merrow::test::SplitTextFile(bytes), "reader gives the lines of the rules");

  std::string out_path = dir + "/out.txt";
  merrow::TextWriter writer(out_path);
  std::string expected;
  for (const std::string& line : lines) {
    writer.WriteLine(line);
    expected += line + "\r\n";
  }
  writer.Close();
  writer.Replace();
  Check(merrow::test::ReadFile(out_path) == expected, "writer ends every line with CR LF");
  Check(ReadAllLines(out_path) == lines, "written lines read back the same");
  return 0;
}
