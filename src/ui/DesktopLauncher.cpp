/*
 * Opens documents through a desktop opener that it watches, and hands other requests to
 * LaunchFile. Launch is LaunchDocument without a fallback. The answer of DecideToolStart picks the
 * way: the caller's fallback, LaunchFile, or a QProcess that runs the plan's arguments. How that
 * process ends decides whether the fallback runs or a line goes to the log.
 */
#include "ui/DesktopLauncher.h"

#include <QProcess>

#include "tools/ToolStart.h"
#include "ui/TextBridge.h"

namespace merrow {

void DesktopLauncher::Launch(const LaunchRequest& request, ProcessingLog& log) {
  LaunchDocument(request, log, nullptr);
}

void DesktopLauncher::LaunchDocument(const LaunchRequest& request, ProcessingLog& log,
                                     const std::function<void()>& not_opened) {
  ToolStart start = DecideToolStart(request);
  // No opener to start: a document that is there is shown another way.
  if (not_opened && start.kind == ToolStart::kCannotStart && start.plan.document) {
    not_opened();
    return;
  }
  // A program, or a file that cannot be opened, as LaunchFile does it.
  if (start.kind != ToolStart::kNotAProgram) {
    LaunchFile(request, log);
    return;
  }
  const LaunchPlan& plan = start.plan;
  // The handlers below hold a reference to the log. As a child of the log the opener is deleted
  // with it, so no handler runs on a log that is gone.
  auto* owner = dynamic_cast<QObject*>(&log);
  auto* opener = new QProcess(owner ? owner : this);
  opener->setProgram(LocalText(plan.argv[0]));
  opener->setArguments(LocalArguments(plan.argv));
  // What the opener prints is not the window's to show.
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  const std::string file = request.file;
  connect(opener, &QProcess::finished, opener,
          [opener, &log, file, not_opened](int exit_code, QProcess::ExitStatus exit_status) {
            bool opened = exit_status == QProcess::NormalExit && exit_code == 0;
            if (!opened && not_opened)
              not_opened();
            else if (!opened)
              log.Append("No program opened " + file +
                         " (the desktop's opener exited with status " + std::to_string(exit_code) +
                         ")");
            opener->deleteLater();
          });
  connect(opener, &QProcess::errorOccurred, opener,
          [opener, &log, file, not_opened](QProcess::ProcessError error) {
            // A crash raises finished as well, which reports it. A failed start does not, so it is
            // the one error handled here and no failure is told twice.
            if (error != QProcess::FailedToStart) return;
            if (not_opened)
              not_opened();
            else
              log.Append("Unable to open " + file + ": " + TextBytes(opener->errorString()));
            opener->deleteLater();
          });
  opener->start();
}

}  // namespace merrow
