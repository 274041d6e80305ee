#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace merrow {

/// File failure codes of the text-file layer, beside the operating system's.
enum FailureCode : int {
  kFileNotFound = 2,
  kInvalidFilename = 3,
  kTooManyOpenFiles = 4,
  kFileAccessDenied = 5,
  kReadBeyondEnd = 100,
  kDiskFull = 101,
  kInvalidNumericInput = 106,
};

/// An unexpected failure that ends an operation. Runs raise it and never catch
/// it; the front end shows Text() at the edge of the operation.
class Failure : public std::runtime_error {
 public:
  /// A failure with a text of its own and no file error code.
  explicit Failure(const std::string& text) : std::runtime_error(text), text_(text) {}
  Failure(int code, const std::string& text) : std::runtime_error(text), code_(code), text_(text) {}
  /// A file failure about the file at `path`.
  Failure(int code, const std::string& text, std::string path)
      : std::runtime_error(text), code_(code), text_(text), path_(std::move(path)) {}

  /// The file error code, 0 when the failure is not a file failure.
  int Code() const { return code_; }
  /// The whole text, bytes as they are: it may quote a NUL byte of the
  /// source, where what() would stop.
  const std::string& Text() const { return text_; }
  /// The file the failure is about; empty when it names none.
  const std::string& Path() const { return path_; }
  /// The line of the project's source (from 1) the failure is about; 0
  /// when it is about none.
  std::uint32_t SourceLine() const { return source_line_; }
  /// The same failure, about line `line` of the source.
  Failure AtSourceLine(std::uint32_t line) const {
    Failure about(*this);
    about.source_line_ = line;
    return about;
  }

 private:
  int code_ = 0;
  std::string text_;
  std::string path_;
  std::uint32_t source_line_ = 0;
};

/// The text shown for a file failure code: "File not found", ..., "I/O error 32".
std::string FileFailureText(int code);

/// The file failure code for an errno value of a failed file operation;
/// minus the errno value for one without a code of its own ("I/O error %d").
int FileFailureCodeFromErrno(int errnum);

/// A file failure raised from errno after a failed system call.
Failure FileFailureFromErrno(int errnum);
/// The same, about the file at `path`.
Failure FileFailureFromErrno(int errnum, const std::string& path);

/// The text as an error box shows it: a full stop is added when the last
/// character comes after "." in code order.
std::string WithFullStop(const std::string& text);

/// A failure as a front end shows it: its text with the full-stop rule, and
/// the file's path on a line of its own when it is about a file.
std::string ShownFailure(const Failure& failure);

}  // namespace merrow
