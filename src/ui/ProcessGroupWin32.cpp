// A program's group on Windows: a job object that the program joins before
// it runs its first instruction (started suspended, put in the job when
// QProcess says it has started, then resumed), so that every process it
// starts is in the job too. The job belongs to the QProcess, as a child
// object, and ends what is left of it when the QProcess goes, or when the
// window ends however it ends.

#include <windows.h>

#include <QObject>

#include "common/SystemTextWin32.h"
#include "tools/ProgramStartWin32.h"
#include "ui/ProcessGroup.h"

namespace merrow {
namespace {

/// The exit code the job's processes get when it is ended: a failure, as
/// merrow-cli gives a tool it ends.
constexpr UINT kEndedStatus = 1;

/// A job whose processes end when its last handle closes: with the
/// QProcess, or with the window however that ends.
HANDLE JobEndingWithTheWindow() {
  HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job)
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

class JobObject : public QObject {
 public:
  JobObject(QProcess& process, const std::vector<std::string>& argv)
      : QObject(&process),
        job_(JobEndingWithTheWindow()),
        application_(Wide(argv[0])),
        command_line_(CommandLineOf(argv)) {
    process.setCreateProcessArgumentsModifier([this](QProcess::CreateProcessArguments* arguments) {
      arguments->applicationName = application_.c_str();
      arguments->arguments = command_line_.data();
      arguments->flags |= CREATE_SUSPENDED;
      started_ = reinterpret_cast<PROCESS_INFORMATION*>(arguments->processInformation);
    });
    // Emitted inside start(), while QProcess holds the thread's handle.
    connect(&process, &QProcess::started, this, [this] { Run(); });
  }
  ~JobObject() override {
    if (job_) ::CloseHandle(job_);
  }
  JobObject(const JobObject&) = delete;
  JobObject& operator=(const JobObject&) = delete;

  /// Ends every process of the job; false when there is no job.
  bool End() { return job_ && ::TerminateJobObject(job_, kEndedStatus); }

 private:
  void Run() {
    if (!started_) return;
    if (job_) ::AssignProcessToJobObject(job_, started_->hProcess);
    ::ResumeThread(started_->hThread);
    started_ = nullptr;
  }

  HANDLE job_;
  std::wstring application_;
  std::wstring command_line_;
  PROCESS_INFORMATION* started_ = nullptr;
};

}  // namespace

void LeadOwnProcessGroup(QProcess& process, const std::vector<std::string>& argv) {
  new JobObject(process, argv);
}

void EndProcessGroup(QProcess& process, GroupEnd) {
  if (process.state() == QProcess::NotRunning) return;
  // Windows has no request to end that a program could act on first.
  auto* job = process.findChild<JobObject*>(QString(), Qt::FindDirectChildrenOnly);
  if (!job || !job->End()) process.kill();
}

int EndedAtOnceStatus() { return kEndedStatus; }

}  // namespace merrow
