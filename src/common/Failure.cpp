/*
 * Turns errno values into file failure codes and texts, and builds the text a front end shows. An
 * errno without a code of its own travels as a negative number between the functions here, so that
 * it cannot pass for a code such as 2 or 5.
 */
#include "common/Failure.h"

#include <cerrno>

namespace merrow {

std::string FileFailureText(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kInvalidFilename:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kFileAccessDenied:
      return "File access denied";
    case kReadBeyondEnd:
      return "Read beyond end of file";
    case kDiskFull:
      return "Disk full";
    case kInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(code);
  }
}

int FileFailureCodeFromErrno(int errnum) {
  switch (errnum) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kFileAccessDenied;
    case ENOSPC:
#ifdef EDQUOT  // a quota is POSIX's: Windows' C library has no code for it
    case EDQUOT:
#endif
    case EFBIG:
      return kDiskFull;
    default:
      return -errnum;  // kept apart from the codes above
  }
}

Failure FileFailureFromErrno(int errnum) {
  int code = FileFailureCodeFromErrno(errnum);
  // On Linux EPIPE is 32: the code comes back as -32, and the failure holds 32 with "I/O error
  // 32".
  if (code < 0) return Failure(errnum, "I/O error " + std::to_string(errnum));
  return Failure(code, FileFailureText(code));
}

Failure FileFailureFromErrno(int errnum, const std::string& path) {
  Failure failure = FileFailureFromErrno(errnum);
  return Failure(failure.Code(), failure.Text(), path);
}

std::string WithFullStop(const std::string& text) {
  // Letters and digits come after "." in code order, so "Disk full" gains a stop, while a text
  // ending in "." or ")" stays as it is. The cast keeps bytes from 0x80 up from comparing as
  // negative where char is signed.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

std::string ShownFailure(const Failure& failure) {
  std::string shown = WithFullStop(failure.Text());
  if (!failure.Path().empty()) shown.append("\n").append(failure.Path());
  return shown;
}

}  // namespace merrow
