#include "preprocess/ParallelConversion.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/ByteScan.h"

namespace merrow {
namespace {

/// Converts whole lines as a run does: in bulk up to a line that holds
/// "{*" (one the run found to be no directive), which is converted as a
/// single line. Returns the end of the output.
char* ConvertText(CharLiteralConverter& converter, std::string_view text, char* out,
                  std::string& line) {
  for (;;) {
    CharLiteralConverter::Converted converted = converter.ConvertLines(text, false, out);
    out += converted.written;
    text.remove_prefix(converted.taken);
    if (!converted.stopped) return out;
    size_t end = FindFirstOf(text, 0, '\r', '\n', '\n');
    line.assign(text.substr(0, end));
    converter.ConvertCharLiterals(line);
    std::memcpy(out, line.data(), line.size());
    out += line.size();
    *out++ = '\r';
    *out++ = '\n';
    bool cr_lf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    text.remove_prefix(std::min(text.size(), end + (cr_lf ? 2 : 1)));
  }
}

}  // namespace

ParallelConversion::ParallelConversion(LineSink& out, const ConversionThreads& threads)
    : out_(out), threads_(threads), again_(threads.instructions) {
  threads_.workers = std::max(threads_.workers, 1u);
  for (unsigned i = 0; i < threads_.workers; ++i)
    workers_.push_back(std::make_unique<BackgroundTask>());
  writer_ = std::make_unique<BackgroundTask>();
}

ParallelConversion::~ParallelConversion() = default;

void ParallelConversion::WriteLine(std::string_view line) {
  if (line.size() < LongLine()) return Add(line, "\r\n", false);
  Finish();
  out_.WriteLine(line);
}

void ParallelConversion::Convert(std::string_view lines, std::shared_ptr<const char> kept) {
  if (kept)
    AddKept(lines, std::move(kept));
  else
    Add(lines, "", true);
}

void ParallelConversion::ConvertLine(std::string& line) {
  if (line.size() < LongLine()) return Add(line, "\r\n", true);
  Finish();
  again_.ContinueIn(written_state_);
  again_.ConvertCharLiterals(line);
  written_state_ = again_.state();
  out_.WriteLine(line);
}

void ParallelConversion::Add(std::string_view text, std::string_view line_end, bool convert) {
  Batch& batch = batches_[gathering_];
  const size_t size = text.size() + line_end.size();
  const size_t needed = batch.copied + size + CharLiteralConverter::kReadPast;
  if (needed > batch.capacity) {
    size_t capacity = std::max({needed, 2 * batch.capacity, size_t{64 * 1024}});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (batch.copied > 0) std::memcpy(grown.get(), batch.text.get(), batch.copied);
    batch.text = std::move(grown);
    batch.capacity = capacity;
  }
  std::memcpy(batch.text.get() + batch.copied, text.data(), text.size());
  std::memcpy(batch.text.get() + batch.copied + text.size(), line_end.data(), line_end.size());
  const bool follows = !batch.pieces.empty() && !batch.pieces.back().data &&
                       batch.pieces.back().at + batch.pieces.back().size == batch.copied;
  batch.copied += size;
  AddPiece({nullptr, batch.copied - size, size, convert}, follows);
}

void ParallelConversion::AddKept(std::string_view text, std::shared_ptr<const char> kept) {
  Batch& batch = batches_[gathering_];
  if (batch.kept.empty() || batch.kept.back() != kept) batch.kept.push_back(std::move(kept));
  const bool follows = !batch.pieces.empty() && batch.pieces.back().data &&
                       batch.pieces.back().data + batch.pieces.back().size == text.data();
  AddPiece({text.data(), 0, text.size(), true}, follows);
}

void ParallelConversion::AddPiece(const Piece& piece, bool follows) {
  // A batch keeps only a few of the source's buffers, so that the source
  // needs only a few more than it has.
  constexpr size_t kMostKept = 4;
  Batch& batch = batches_[gathering_];
  // Neighbouring pieces of a kind are one, up to a size that still lets a
  // batch be cut into parts of about the same size.
  const size_t piece_limit = std::max<size_t>(threads_.batch_size / (4 * workers_.size()), 4096);
  Piece* last = batch.pieces.empty() ? nullptr : &batch.pieces.back();
  if (follows && last->convert == piece.convert && last->size < piece_limit)
    last->size += piece.size;
  else
    batch.pieces.push_back(piece);
  batch.size += piece.size;
  if (batch.size >= threads_.batch_size || batch.kept.size() >= kMostKept) HandOver();
}

void ParallelConversion::HandOver() {
  Batch& batch = batches_[gathering_];
  if (batch.pieces.empty()) return;
  // The conversion reads a little past the last piece copied; give those
  // bytes a value.
  if (batch.copied > 0)
    std::memset(batch.text.get() + batch.copied, 0, CharLiteralConverter::kReadPast);
  for (Piece& piece : batch.pieces)
    if (!piece.data) piece.data = batch.text.get() + piece.at;
  CutIntoParts(batch);
  // A thread may take its part while it still converts one of the batch
  // before: at most two batches are converted at a time.
  for (size_t i = 0; i < batch.part_count; ++i) {
    Part& part = batch.parts[i];
    part.done = false;
    part.raised = nullptr;
    workers_[i]->Queue(
        [this, &batch, &part] {
          try {
            ConvertPart(batch, part);
          } catch (...) {
            part.raised = std::current_exception();
          }
          part.done = true;
          part.done.notify_one();
        },
        kBatches - 1);
  }
  // Once the batch is among those to write, the one to gather into next
  // has been written.
  writer_->Queue([this, &batch] { WriteConverted(batch); }, kBatches - 1);
  gathering_ = (gathering_ + 1) % kBatches;
  Batch& next = batches_[gathering_];
  next.copied = 0;
  next.kept.clear();
  next.size = 0;
  next.pieces.clear();
}

void ParallelConversion::CutIntoParts(Batch& batch) const {
  // A part keeps its output buffer from one batch to the next. Each part
  // is guessed to start in code, as nearly every line of a source does:
  // what the parts before it leave open is not known yet.
  const size_t count = std::min(workers_.size(), batch.pieces.size());
  while (batch.parts.size() < count) batch.parts.emplace_back();
  const size_t share = batch.size / count;
  size_t part = 0;
  size_t taken = 0;
  batch.parts[0].first = 0;
  for (size_t i = 0; i < batch.pieces.size(); ++i) {
    taken += batch.pieces[i].size;
    if (part + 1 < count && taken >= share * (part + 1) && i + 1 < batch.pieces.size()) {
      batch.parts[part].end = i + 1;
      batch.parts[++part].first = i + 1;
    }
  }
  batch.parts[part].end = batch.pieces.size();
  batch.part_count = part + 1;
  for (size_t i = 0; i < batch.part_count; ++i) batch.parts[i].assumed = State::kCode;
}

void ParallelConversion::ConvertPart(Batch& batch, Part& part) const {
  size_t room = 0;
  for (size_t i = part.first; i < part.end; ++i) {
    const Piece& piece = batch.pieces[i];
    room += piece.convert ? CharLiteralConverter::OutputRoom(piece.size) : piece.size;
  }
  if (part.room < room) {
    part.out = std::make_unique_for_overwrite<char[]>(room);
    part.room = room;
  }
  CharLiteralConverter converter(threads_.instructions);
  converter.ContinueIn(part.assumed);
  std::string line;
  char* const begin = part.out.get();
  char* out = begin;
  for (size_t i = part.first; i < part.end; ++i) {
    Piece& piece = batch.pieces[i];
    std::string_view text(piece.data, piece.size);
    piece.out_at = static_cast<size_t>(out - begin);
    if (piece.convert) {
      out = ConvertText(converter, text, out, line);
    } else {
      std::memcpy(out, text.data(), text.size());
      out += text.size();
    }
    piece.after = converter.state();
  }
  part.after = converter.state();
  part.written = static_cast<size_t>(out - begin);
}

void ParallelConversion::WriteConverted(const Batch& batch) {
  for (size_t i = 0; i < batch.part_count; ++i) {
    const Part& part = batch.parts[i];
    part.done.wait(false);
    if (part.raised) std::rethrow_exception(part.raised);
    if (part.assumed != written_state_) {
      WriteConvertedAgain(batch, part);
      continue;
    }
    out_.WriteText(std::string_view(part.out.get(), part.written));
    written_state_ = part.after;
  }
}

void ParallelConversion::WriteConvertedAgain(const Batch& batch, const Part& part) {
  again_.ContinueIn(written_state_);
  for (size_t i = part.first; i < part.end; ++i) {
    const Piece& piece = batch.pieces[i];
    // Once a piece starts in the state the part's conversion had there, the
    // rest of that conversion is what this one would write.
    State before = i == part.first ? part.assumed : batch.pieces[i - 1].after;
    if (again_.state() == before) {
      out_.WriteText(std::string_view(part.out.get() + piece.out_at, part.written - piece.out_at));
      written_state_ = part.after;
      return;
    }
    std::string_view text(piece.data, piece.size);
    if (!piece.convert) {
      out_.WriteText(text);
      continue;
    }
    again_out_.resize(CharLiteralConverter::OutputRoom(text.size()));
    char* end = ConvertText(again_, text, again_out_.data(), again_line_);
    out_.WriteText(
        std::string_view(again_out_.data(), static_cast<size_t>(end - again_out_.data())));
  }
  written_state_ = again_.state();
}

void ParallelConversion::Finish() {
  HandOver();
  writer_->Wait();
}

}  // namespace merrow
