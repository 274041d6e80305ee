#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/BackgroundTask.h"
#include "common/LineStreams.h"

namespace merrow {

/// Reads a text file a line at a time. A line ends at CR, CR LF or a lone LF;
/// the byte 0x1A ends the file; lines of any length are read whole; reading
/// past the end yields empty lines. Failures are raised as `Failure`. A large
/// file is read ahead on two more threads, a few parts ahead of the one
/// worked on.
class TextReader : public LineSource {
 public:
  /// How much of the file is read at a time.
  static constexpr size_t kBufferSize = 1024 * 1024;

  /// Opens `path` for reading; raises "File not found" and the like, and
  /// "File access denied" for anything but a regular file. With `marker`,
  /// each part is marked as it is read, on the thread that reads it. Without
  /// `read_ahead` (on a single core, say), every part is read when needed.
  explicit TextReader(const std::string& path, ByteMarker marker = nullptr, bool read_ahead = true);
  ~TextReader() override;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool AtEnd() override;
  void ReadLine(std::string& line) override;
  using LineSource::ReadLine;
  std::string_view BufferedLines() override;
  void SkipBuffered(size_t size) override { pos_ += size; }
  std::shared_ptr<const char> KeepBuffered() override;
  bool MarksBytes() const override { return marker_ != nullptr; }
  std::span<const char* const> BufferedMarks() override;

  /// Closes the file; raises when the system reports a failure. Idempotent.
  void Close();

 private:
  /// How many unread bytes a new part can keep in front of it: a part is
  /// this room, then the bytes read, then room to read past them.
  static constexpr size_t kKeep = kBufferSize;
  static constexpr size_t kPartSize = kKeep + kBufferSize + kReadPast;

  /// Makes sure at least one unread byte is buffered; false at the file's end.
  bool Fill();
  /// Reads the next part of the file, keeping the unread bytes in front of
  /// it when they fit; when they do not, reads nothing.
  void ReadMore();
  /// Reads the file's part `number` (kBufferSize bytes, fewer at the end)
  /// into `into`, gives the bytes readers may read past them a value and
  /// marks them into `marks`; how many bytes, 0 past the end.
  size_t ReadPart(std::uint64_t number, char* into, std::vector<const char*>& marks);
  /// A part that nothing but the reader holds, other than `other`; a new
  /// one when there is none.
  size_t FreePart(size_t other);
  /// Has the next part of the file read ahead into a free part.
  void ReadAhead();
  bool ReadsAhead() const;
  /// Waits for the reads under way and reads ahead no more.
  void StopReadingAhead();
  /// Where the next line end or 0x1A lies in the buffer; len_ when not there.
  size_t FindLineEnd() const;
  /// Where the whole lines that are buffered end; pos_ when there is none.
  size_t WholeLinesEnd() const;

  int fd_ = -1;
  /// The parts the file is read into, and which of them is being read: a
  /// few, for the parts read ahead and those readers of the buffered lines
  /// keep.
  std::vector<std::shared_ptr<char[]>> parts_;
  size_t current_ = 0;
  char* data_ = nullptr;  // the current part; the unread bytes are [pos_, len_)
  size_t pos_ = 0;
  size_t len_ = 0;
  bool eof_ = false;
  bool ended_ = false;  // the last part read was short: the file ends there
  /// The parts of the file read so far or under way.
  std::uint64_t parts_read_ = 0;
  /// For a large file: the next parts are read into free parts, each on
  /// one of two threads in turn, so that the file is read twice as fast.
  struct Ahead {
    std::shared_ptr<char[]> part;  // held, so that it is not free
    size_t index = 0;
    size_t got = 0;
    std::vector<const char*> marks;
  };
  static constexpr size_t kReaders = 2;
  static constexpr size_t kReadAhead = 4;  // reads under way, at most
  static_assert(kReadAhead % kReaders == 0, "each read keeps to one thread");
  std::unique_ptr<BackgroundTask> readers_[kReaders];
  size_t under_way_on_[kReaders] = {};
  Ahead reads_[kReadAhead];
  size_t next_read_ = 0;                 // the read to take next, of those under way
  std::vector<const char*> read_marks_;  // for a read made here
  /// The marks of the current part, and the first not passed over yet.
  ByteMarker marker_ = nullptr;
  std::vector<const char*> marks_;
  size_t next_mark_ = 0;
};

}  // namespace merrow
