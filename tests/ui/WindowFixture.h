#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/Settings.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "tools/LaunchFile.h"
#include "ui/Boxes.h"
#include "ui/FileOpenDialog.h"
#include "ui/LogModel.h"
#include "ui/MainWindow.h"
#include "ui/StartUp.h"

namespace merrow::test {

/// Lets the event loop run until `done` holds or `ms` have passed. It
/// waits as the application's loop does, taking each event as it comes
/// (QTest::qWait sleeps between its looks, which would put up to 10 ms on
/// each answer the window gives a child process).
inline bool WaitUntil(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

/// A file-open dialog that gives the answers a test lined up, in order, and
/// remembers what it was asked. An answer of nothing is a cancel.
class AnsweringDialog : public FileOpenDialog {
 public:
  std::optional<std::string> Execute(const FileQuestion& question) override {
    titles.push_back(question.title + (question.new_file ? " (new file)" : ""));
    filters.push_back(question.filter);
    starts.push_back(question.start);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> titles;  // " (new file)" after one for a file to make
  std::vector<std::string> filters;
  std::vector<std::string> starts;
};

/// A launcher that only records what it was asked to start.
class RecordingLauncher : public Launcher {
 public:
  void Launch(const LaunchRequest& request, ProcessingLog&) override {
    requests.push_back(request);
  }
  std::vector<LaunchRequest> requests;
};

/// Boxes that record what they would show.
class RecordingBoxes : public Boxes {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> errors;
};

/// The real windows over a settings folder of the test's own, with the
/// dialog, the launcher and the boxes replaced.
class WindowTest : public testing::Test {
 protected:
  WindowTest() { UseSettingsFolder(config_.Path()); }

  /// Makes `folder` the one the settings file is kept in, as each system's
  /// programs look for it: $XDG_CONFIG_HOME, %APPDATA% on Windows.
  static void UseSettingsFolder(const std::string& folder) {
    QByteArray path(folder.data(), static_cast<qsizetype>(folder.size()));
    qputenv("XDG_CONFIG_HOME", path);
    qputenv("APPDATA", path);
  }

  /// Creates the windows as start-up does (call after arranging settings).
  void StartUp(Launcher* launcher = nullptr) {
    windows_ = CreateWindows(dialog_, launcher ? *launcher : launcher_, boxes_);
  }
  MainWindow& Main() { return *windows_.main_window; }
  CompilerOptionsDialog& OptionsDialog() { return *windows_.options_dialog; }

  /// The settings store the program uses, for arranging and checking.
  Settings Stored() { return Settings(); }

  /// A copy of the example project in `folder` of the work folder, chosen
  /// with the stand-in compiler (or `compiler`) and the real assembler;
  /// its path.
  std::string ChooseDemoCopy(const std::string& folder, const std::string& compiler) {
    std::string dir = work_.File(folder);
    std::filesystem::create_directories(dir);
    std::string project = dir + "/demo.p80";
    std::filesystem::copy_file(EXAMPLE_DIR "/demo.p80", project);
    Stored().Write(keys::kCompilerPath, compiler);
    Stored().Write(keys::kAssemblerPath, ASM51_PATH);
    Stored().Write(keys::kProjectPath, project);
    return project;
  }

  /// A project `name` in the work folder whose program is the assembler
  /// source tests/ui/simulator/NAME.a80, assembled (the .p80 only names
  /// it), chosen, and the windows shown; the project's path in `project`.
  void ArrangeAssembledProgram(const std::string& name, std::string& project) {
    std::string dir = work_.File(name);
    std::filesystem::create_directories(PathOf(dir));
    project = dir + "/" + name + ".p80";
    WriteFile(project, "program " + name + ";\nbegin\nend.\n");
    std::filesystem::copy_file(PathOf(MERROW_TESTS_DIR "/ui/simulator/" + name + ".a80"),
                               PathOf(dir + "/" + name + ".a80"));
    ProgramResult assembled = RunProgram({ASM51_PATH, name + ".a80"}, dir);
    ASSERT_EQ(assembled.status, 0) << assembled.out << assembled.err;
    Stored().Write(keys::kProjectPath, project);
    StartUp();
    Main().show();
  }

  /// Saves a picture of `window` when MERROW_SCREENSHOTS names a folder.
  static void Screenshot(QWidget& window, const char* file) {
    QPixmap picture = window.grab();
    EXPECT_FALSE(picture.isNull()) << file;
    if (const char* folder = std::getenv("MERROW_SCREENSHOTS"))
      picture.save(QDir(folder).filePath(file));
  }

  template <typename Control>
  Control* Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  void Click(QWidget& window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
  }
  void DoubleClick(const char* label) {
    QTest::mouseDClick(Find<QLabel>(Main(), label), Qt::LeftButton);
  }
  std::string Text(const char* label) { return Find<QLabel>(Main(), label)->text().toStdString(); }
  /// True when the log holds `line`.
  bool Has(const std::string& line) {
    const auto& lines = Main().Log().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  /// The log's lines, each ended with LF, for a failure's message.
  std::string LogText() {
    std::string text;
    for (const std::string& line : Main().Log().Lines()) text += line + "\n";
    return text;
  }
  QCheckBox* Box(const char* name) { return Find<QCheckBox>(OptionsDialog(), name); }
  QLineEdit* StartField() { return Find<QLineEdit>(OptionsDialog(), "startAddressEdit"); }

  TempDir config_;
  TempDir work_;
  AnsweringDialog dialog_;
  RecordingLauncher launcher_;
  RecordingBoxes boxes_;
  Windows windows_;
};

}  // namespace merrow::test
