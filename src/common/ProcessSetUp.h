#pragma once

#include <string>
#include <vector>

namespace merrow {

/// What a front end does first, before it opens any file. On POSIX
/// systems (ProcessSetUpPosix.cpp):
/// - descriptors 0, 1 and 2 that are closed are opened on /dev/null, so that
///   no file opened later gets one of those numbers and the log or a
///   message lands in an output;
/// - SIGPIPE and SIGXFSZ are ignored: a log pipe that nobody reads and a
///   file-size limit make a write fail, which the run reports, instead of
///   ending the process in the middle of it;
/// - SIGINT, SIGTERM and SIGHUP remove the new files that have not taken
///   their old ones' place yet (RemoveUnfinishedFiles), then end the
///   process with exit status 128 + the signal.
/// Programs it starts get the default dispositions back (ProgramStart).
/// On Windows (ProcessSetUpWin32.cpp):
/// - standard output and error write bytes as they are, so that a line
///   ends in LF there as on Linux, not in the CR LF of the C library's text
///   mode;
/// - Ctrl-C, Ctrl-Break and the closing of the console remove the
///   unfinished new files, then end the process with exit status 130
///   (128 + SIGINT, as on Linux).
void SetUpProcess();

/// The program's arguments after its name, as UTF-8 bytes: `argv` as it
/// stands on POSIX systems; on Windows the wide command line, since the
/// C library's `argv` there is in the system's code page, which cannot hold
/// every file name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace merrow
