// Faults that meet merrow-cli as a user runs it: the real program in a
// child process of its own, killed, cut off from its log, on a full or
// limited file system, with closed descriptors, and with tools that hang or
// write nothing. One row a fault; each checks the exit status, the last line
// on standard error, and that the source and every earlier output are byte
// for byte (and mode for mode) what they were, or, where the run may go
// through, what a run without the fault writes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace merrow::test {
namespace {

using namespace std::chrono_literals;

/// A source of about `bytes` bytes without a string section or assembler
/// procedures, so that its outputs hold no date or time and one run's are
/// byte for byte another's. Its external procedure gives a log line.
std::string PlainSource(size_t bytes) {
  std::string source =
      "program plain;\r\nvar x : char;\r\n"
      "procedure Send; {*EXTERNAL}\r\nbegin\r\nend;\r\n\r\nbegin\r\n";
  for (int i = 0; source.size() < bytes; ++i)
    source += "  x := 'A'; { line " + std::to_string(i) + " }\r\n";
  return source + "end.\r\n";
}

/// The outputs an earlier run left, each with a mode of its own.
struct OldFile {
  const char* name;
  const char* bytes;
  mode_t mode;
};
constexpr OldFile kOldFiles[] = {
    {"demo.p51", "old compiler source\r\n", 0640},  {"demo.asi", "old string data\r\n", 0604},
    {"demo.ila", "old inline assembler\r\n", 0600}, {"demo.a51", "old compiler output\r\n", 0644},
    {"demo.a80", "old final source\r\n", 0620},
};

/// A project directory in a directory of the test's own, which also holds
/// the home and settings directories, a tool and the tool's process id.
struct Project {
  TempDir root;
  std::string dir = root.File("project");
  std::string source_path = dir + "/demo.p80";
  std::string tool_pid = root.File("tool.pid");
  std::string note;  // what a row did at random, for its failure message

  Project() { std::filesystem::create_directories(dir); }
  std::string File(const std::string& name) const { return dir + "/" + name; }

  /// The source and the old outputs.
  void Arrange(const std::string& source) const {
    WriteFile(source_path, source);
    for (const OldFile& old : kOldFiles) {
      WriteFile(File(old.name), old.bytes);
      ::chmod(File(old.name).c_str(), old.mode);
    }
  }
};

/// What is in a directory: names to bytes and modes.
using Files = std::map<std::string, std::pair<std::string, mode_t>>;

Files FilesIn(const std::string& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st;
    ::lstat(entry.path().c_str(), &st);
    files[entry.path().filename()] = {S_ISREG(st.st_mode) ? ReadFile(entry.path()) : "(not a file)",
                                      st.st_mode & 07777};
  }
  return files;
}

/// `files` without those that the run numbered `pid` had made and not yet
/// locked (".NAME~PID-N.new"): killed then, it leaves one that the next
/// runs keep for a minute, as it may be another run's that is about to lock
/// it.
Files WithoutFilesBeingMade(Files files, pid_t pid) {
  const std::string tag = "~" + std::to_string(pid) + "-";
  std::erase_if(files, [&](const auto& file) {
    const std::string& name = file.first;
    return name.starts_with('.') && name.ends_with(".new") && name.find(tag) != std::string::npos;
  });
  return files;
}

/// Starts merrow-cli with `args` for `project`, with its own home and
/// settings, standard input and output on /dev/null and standard error into
/// a file; `in_child` runs in the child right before the program starts.
pid_t StartCli(
    const Project& project, std::vector<std::string> args,
    const std::function<void()>& in_child = [] {}) {
  args.insert(args.begin(), MERROW_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string home = "HOME=" + project.root.Path();
  const std::string config = "XDG_CONFIG_HOME=" + project.root.File("config");
  const std::string err_path = project.root.File("stderr");
  pid_t pid = ::fork();
  if (pid == 0) {
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null_out = ::open("/dev/null", O_WRONLY);
    int null_in = ::open("/dev/null", O_RDONLY);
    ::dup2(null_in, 0);
    ::dup2(null_out, 1);
    ::dup2(err, 2);
    ::putenv(const_cast<char*>(home.c_str()));
    ::putenv(const_cast<char*>(config.c_str()));
    in_child();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

/// "exit N" or "killed by signal N", once the process has ended.
std::string AwaitEnd(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                           : "killed by signal " + std::to_string(WTERMSIG(status));
}

/// What a run that meets no fault writes for `source` over the old outputs.
Files CleanRun(const std::string& source) {
  Project clean;
  clean.Arrange(source);
  AwaitEnd(StartCli(clean, {"preprocess", clean.source_path}));
  return FilesIn(clean.dir);
}

/// A fault and what merrow-cli must make of it. In the texts, "DIR/" stands
/// for the project's directory and "ROOT/" for the one around it.
struct Fault {
  const char* what;
  size_t source_bytes = 2000;
  std::vector<std::string> args = {"preprocess", "PROJECT"};
  std::function<void(Project&)> arrange = [](Project&) {};
  std::function<void()> in_child = [] {};  // in merrow-cli's process, before it starts
  std::function<void(pid_t, Project&)> meanwhile = [](pid_t, Project&) {};
  std::string status = "exit 1";
  std::string message = "";  // how standard error ends
  /// What the project holds afterwards: the old files; what a run without
  /// the fault writes; or either, the new ones visible in the order the run
  /// closes them, and new files of the run that the next run removes.
  enum Outputs { kAsTheyWere, kAsWithoutTheFault, kOldOrNew } outputs = kAsTheyWere;
  bool in_small_tmpfs = false;
};

/// A tool script that notes its process id, then runs `rest`.
std::string ToolScript(const Project& project, const std::string& rest) {
  return WriteExecutable(project.root.File("tool"),
                         "#!/bin/sh\necho $$ > '" + project.tool_pid + "'\n" + rest);
}

/// Waits until the tool has noted its process id (so it runs), 10 s at most.
void AwaitTool(const Project& project) {
  for (int i = 0; i < 1000 && ReadFile(project.tool_pid).empty(); ++i)
    std::this_thread::sleep_for(10ms);
}

std::string Placed(std::string text, const Project& project) {
  for (auto [mark, path] : {std::pair<std::string, std::string>{"DIR/", project.dir + "/"},
                            {"ROOT/", project.root.Path() + "/"}})
    for (size_t at; (at = text.find(mark)) != std::string::npos;)
      text.replace(at, mark.size(), path);
  return text;
}

/// Runs merrow-cli in `project` as `fault` has it and says how it went, in
/// one text: Expected(fault) when all is well, and a line more for each
/// thing that is not.
std::string Outcome(const Fault& fault, Project& project) {
  const std::string source = PlainSource(fault.source_bytes);
  project.Arrange(source);
  fault.arrange(project);
  const Files before = FilesIn(project.dir);
  std::vector<std::string> args;
  for (const std::string& arg : fault.args)
    args.push_back(arg == "PROJECT" ? project.source_path : Placed(arg, project));
  pid_t pid = StartCli(project, args, fault.in_child);
  fault.meanwhile(pid, project);
  std::string outcome = AwaitEnd(pid);

  std::string err = ReadFile(project.root.File("stderr"));
  if (err.ends_with('\n')) err.pop_back();
  // How standard error ends: the expected lines when it ends with them, else
  // its last line, to show what came instead.
  const std::string message = Placed(fault.message, project);
  outcome += "\nmessage: " + (err.ends_with(message) ? message : err.substr(err.rfind('\n') + 1));
  if (std::string tool_pid = ReadFile(project.tool_pid); !tool_pid.empty())
    if (::kill(std::stoi(tool_pid), 0) == 0) outcome += "\nthe tool runs on";

  Files after = FilesIn(project.dir);
  bool new_files_left = false;
  for (auto it = after.begin(); it != after.end();) {
    bool new_file =
        it->first.starts_with('.') && (it->first.ends_with(".tmp") || it->first.ends_with(".new"));
    new_files_left |= new_file;
    it = new_file ? after.erase(it) : std::next(it);
  }
  if (fault.outputs == Fault::kAsTheyWere) {
    if (after != before) outcome += "\nthe old files changed";
  } else {
    const Files clean = CleanRun(source);
    bool as_expected = after == clean;
    if (fault.outputs == Fault::kOldOrNew) {
      Files partly = before;
      as_expected |= after == partly;
      for (const char* name : {"demo.p51", "demo.asi"}) {
        partly[name] = clean.at(name);
        as_expected |= after == partly;
      }
      AwaitEnd(StartCli(project, {"preprocess", project.source_path}));
      if (WithoutFilesBeingMade(FilesIn(project.dir), pid) != clean)
        outcome += "\nthe next run does not clean up";
      new_files_left = false;
    }
    if (!as_expected) outcome += "\nthe files are not as expected";
  }
  if (new_files_left) outcome += "\nnew files were left";
  return outcome;
}

std::string Expected(const Fault& fault, const Project& project) {
  return fault.status + "\nmessage: " + Placed(fault.message, project);
}

/// Waits until the process `pid` handles SIGTERM, as merrow-cli does once
/// it has set itself up (before that, a signal ends any program that has
/// not started yet), 10 s at most.
void AwaitSetUp(pid_t pid) {
  const std::string status_path = "/proc/" + std::to_string(pid) + "/status";
  for (int i = 0; i < 10000; ++i) {
    std::string status = ReadFile(status_path);
    size_t caught = status.find("SigCgt:\t");
    if (caught != std::string::npos &&
        (std::stoull(status.substr(caught + 8, 16), nullptr, 16) >> (SIGTERM - 1) & 1))
      return;
    std::this_thread::sleep_for(1ms);
  }
}

/// Sends `signal` at a random moment of the run's first 100 ms, which a
/// large source outlasts.
std::function<void(pid_t, Project&)> AtRandom(int signal) {
  return [signal](pid_t pid, Project& project) {
    AwaitSetUp(pid);
    std::random_device seed;
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 100000)(seed));
    project.note =
        "signal " + std::to_string(signal) + " after " + std::to_string(delay.count()) + " us";
    std::this_thread::sleep_for(delay);
    ::kill(pid, signal);
  };
}

/// A compiler that exits 0 and writes nothing, with the old output's time
/// set `offset` from the compiler source's.
Fault LeftOutput(const char* what, std::chrono::seconds offset) {
  return {.what = what,
          .args = {"compile", "PROJECT", "--compiler", "ROOT/tool"},
          .arrange =
              [offset](Project& project) {
                ToolScript(project, "exit 0\n");
                auto time = std::filesystem::last_write_time(project.File("demo.p51")) + offset;
                std::filesystem::last_write_time(project.File("demo.a51"), time);
              },
          .message =
              "merrow-cli: The compiler output DIR/demo.a51 is as an earlier run left "
              "it: it was not written by this run"};
}

const std::vector<Fault> kFaults = {
    {.what = "killed at a random point of a large run",
     .source_bytes = 60 << 20,
     .meanwhile = AtRandom(SIGKILL),
     .status = "killed by signal 9",
     .outputs = Fault::kOldOrNew},
    {.what = "terminated at a random point of a large run",
     .source_bytes = 60 << 20,
     .meanwhile = AtRandom(SIGTERM),
     .status = "exit 143"},
    {.what = "a log that nobody reads (SIGPIPE)",
     .in_child =
         [] {
           int log[2];
           if (::pipe(log) != 0 || ::dup2(log[1], 1) < 0) ::_exit(126);
           ::close(log[0]);
         },
     .message = "merrow-cli: cannot write to standard output: Broken pipe",
     .outputs = Fault::kAsWithoutTheFault},
    {.what = "a log on a full device",
     .in_child = [] { ::dup2(::open("/dev/full", O_WRONLY), 1); },
     .message = "merrow-cli: cannot write to standard output: No space left on device",
     .outputs = Fault::kAsWithoutTheFault},
    {.what = "closed standard input and output",
     .in_child =
         [] {
           ::close(0);
           ::close(1);
         },
     .status = "exit 0",
     .outputs = Fault::kAsWithoutTheFault},
    {.what = "a file size limit",
     .source_bytes = 300 << 10,
     .in_child =
         [] {
           struct rlimit limit = {64 << 10, 64 << 10};
           ::setrlimit(RLIMIT_FSIZE, &limit);
         },
     .message = "Disk full.\nDIR/demo.p51"},
    {.what = "a full file system",
     .source_bytes = 400 << 10,
     .message = "Disk full.\nDIR/demo.p51",
     .in_small_tmpfs = true},
    {.what = "an output that is a FIFO",
     .arrange =
         [](Project& project) {
           std::filesystem::remove(project.File("demo.asi"));
           ::mkfifo(project.File("demo.asi").c_str(), 0600);
         },
     .message = "Output file DIR/demo.asi is a FIFO, not a file - remove or rename it."},
    {.what = "a tool that runs past the timeout",
     .args = {"--timeout", "0.3", "compile", "PROJECT", "--compiler", "ROOT/tool"},
     .arrange = [](Project& project) { ToolScript(project, "exec sleep 30\n"); },
     .message = "merrow-cli: ROOT/tool ran longer than the timeout of 0.3 seconds and was ended"},
    {.what = "SIGTERM while a tool runs",
     .args = {"compile", "PROJECT", "--compiler", "ROOT/tool"},
     .arrange = [](Project& project) { ToolScript(project, "exec sleep 30\n"); },
     .meanwhile =
         [](pid_t pid, Project& project) {
           AwaitTool(project);
           ::kill(pid, SIGTERM);
         },
     .status = "exit 143",
     .message = "merrow-cli: ROOT/tool was ended by signal 15 (Terminated)"},
    {.what = "a tool's output on a full device",
     .args = {"compile", "PROJECT", "--compiler", "ROOT/tool"},
     .arrange = [](Project& project) { ToolScript(project, "echo compiled\ntouch demo.a51\n"); },
     .in_child = [] { ::dup2(::open("/dev/full", O_WRONLY), 1); },
     .message = "merrow-cli: cannot write to standard output: No space left on device"},
    // The child writes on after the tool has ended and holds the output
    // open: what waited then is passed on, and the run ends.
    {.what = "a tool that leaves a writer behind",
     .args = {"--timeout", "20", "compile", "PROJECT", "--compiler", "ROOT/tool"},
     .arrange =
         [](Project& project) {
           ToolScript(project, "yes 'child line' &\nsleep 0.3\ntouch demo.a51\nexit 0\n");
         },
     .status = "exit 0"},
    LeftOutput("a compiler output left with an old time", -3600s),
    LeftOutput("a compiler output left with the time of its source", 0s),
    LeftOutput("a compiler output left with a future time", 3600s),
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.what; }

class CliFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CliFaults, LeaveTheSourceAndTheEarlierOutputsWhole) {
  const Fault& fault = GetParam();
  Project project;
  std::string outcome;
  if (fault.in_small_tmpfs) {
    outcome = InChild([&] {
      if (std::string refused = MountPrivateTmpfs(project.dir, "size=700k"); !refused.empty())
        return kSkipPrefix + refused;
      return Outcome(fault, project);
    });
    if (outcome.starts_with(kSkipPrefix)) GTEST_SKIP() << outcome;
  } else {
    outcome = Outcome(fault, project);
  }
  EXPECT_EQ(outcome, Expected(fault, project)) << project.note;
}

std::string TestName(const ::testing::TestParamInfo<Fault>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.what; *c; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, CliFaults, ::testing::ValuesIn(kFaults), TestName);

}  // namespace
}  // namespace merrow::test
