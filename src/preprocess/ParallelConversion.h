#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/BackgroundTask.h"
#include "common/LineStreams.h"
#include "preprocess/CharLiterals.h"

namespace merrow {

/// How a run converts its ordinary lines on other threads.
struct ConversionThreads {
  /// How many threads convert; none: the run converts them itself.
  unsigned workers = 0;
  /// How much text is gathered before it is handed to the threads.
  size_t batch_size = size_t{1} << 20;
  CharLiteralConverter::Instructions instructions = CharLiteralConverter::Instructions::kWidest;
};

/// The compiler source of a run whose literal conversion is shared among
/// threads. The run hands over, in order, lines to write as they are and
/// ordinary lines to convert; they are gathered into batches, and while the
/// run goes on each batch is cut into parts converted side by side. Each
/// part starts as if no comment were open there; when a comment was open
/// after all, the part is converted again from the right state up to where
/// its conversion meets the first one. Everything reaches the sink in the
/// order it was handed over, as one converter would have written it, from a
/// thread of its own; only very long lines go there from the run's thread.
class ParallelConversion : public LineSink {
 public:
  ParallelConversion(LineSink& out, const ConversionThreads& threads);
  /// Waits for the threads; what was handed over since the last Finish may
  /// be dropped.
  ~ParallelConversion() override;
  ParallelConversion(const ParallelConversion&) = delete;
  ParallelConversion& operator=(const ParallelConversion&) = delete;

  /// Writes `line` as it is, after everything handed over before.
  void WriteLine(std::string_view line) override;
  /// Converts whole lines, each with its line end (CR, LF or CR LF, the last
  /// never a CR whose LF is split off), as ConvertLines does. With `kept`,
  /// the lines and kReadPast bytes after them stay where they are while it
  /// is held, and are not copied.
  void Convert(std::string_view lines, std::shared_ptr<const char> kept = nullptr);
  /// Converts one line given without its line end, as ConvertCharLiterals
  /// does, and writes it; a long line is converted in place.
  void ConvertLine(std::string& line);
  /// Writes everything handed over; raises what a thread or the sink raised.
  /// It may be handed more after.
  void Finish();

 private:
  using State = CharLiteralConverter::State;

  /// A run of text handed over: to convert or to write as it is.
  struct Piece {
    const char* data = nullptr;  // its text, when it is not in the batch's own
    size_t at = 0;               // where it lies in the batch's own text
    size_t size = 0;
    bool convert = false;
    size_t out_at = 0;           // where its output begins in its part's output
    State after = State::kCode;  // what its part's conversion left open after it
  };
  /// Pieces converted on one thread, one after the other.
  struct Part {
    size_t first = 0;  // its pieces are [first, end) of the batch's
    size_t end = 0;
    State assumed = State::kCode;  // what it was converted as starting in
    State after = State::kCode;
    std::unique_ptr<char[]> out;
    size_t room = 0;
    size_t written = 0;
    /// Set when the part is converted; with what its conversion raised.
    std::atomic<bool> done{false};
    std::exception_ptr raised;
  };
  struct Batch {
    /// The text copied into the batch: lines written or converted one at a time.
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    size_t copied = 0;
    /// What keeps the text of the other pieces where it is.
    std::vector<std::shared_ptr<const char>> kept;
    size_t size = 0;  // of all pieces
    std::vector<Piece> pieces;
    std::deque<Part> parts;  // a deque, for parts hold an atomic
    size_t part_count = 0;
  };

  /// Adds text to the batch being gathered, as a piece of its own or as
  /// the end of the last one; hands the batch over once it is full.
  void Add(std::string_view text, std::string_view line_end, bool convert);
  /// Adds text that stays where it is while `kept` is held.
  void AddKept(std::string_view text, std::shared_ptr<const char> kept);
  /// Lines at least this long go to the sink on the calling thread, once
  /// everything before them is written, so that they are never copied into
  /// a batch and converted into memory of their own.
  size_t LongLine() const { return threads_.batch_size; }
  /// Adds `piece` to the batch, or only its size to the last piece when it
  /// `follows` it; hands a full batch over.
  void AddPiece(const Piece& piece, bool follows);
  /// Has the batch gathered converted and written while the next one is
  /// gathered; waits when the batches before are not written yet.
  void HandOver();
  /// Cuts `batch` into one part for each thread.
  void CutIntoParts(Batch& batch) const;
  /// Converts the pieces of `part` from its assumed state.
  void ConvertPart(Batch& batch, Part& part) const;
  /// Waits for each part of `batch` and writes it (on the writing thread).
  void WriteConverted(const Batch& batch);
  /// Writes a part whose assumed state was wrong, converting it again up to
  /// where the two conversions meet.
  void WriteConvertedAgain(const Batch& batch, const Part& part);

  LineSink& out_;
  ConversionThreads threads_;
  /// One batch is gathered while those before it are converted and written.
  static constexpr size_t kBatches = 3;
  Batch batches_[kBatches];
  size_t gathering_ = 0;
  // What follows belongs to the writing thread while batches are written,
  // and to the calling thread only once all are.
  /// What is open after everything written to the sink.
  State written_state_ = State::kCode;
  /// Converts again the parts that started in the wrong state.
  CharLiteralConverter again_;
  std::vector<char> again_out_;
  std::string again_line_;
  /// Last, so that they stop before the batches they work on go: the
  /// threads that convert the parts, and the one that writes them.
  std::vector<std::unique_ptr<BackgroundTask>> workers_;
  std::unique_ptr<BackgroundTask> writer_;
};

}  // namespace merrow
