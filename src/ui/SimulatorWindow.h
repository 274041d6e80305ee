#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chain/LineCoverage.h"
#include "debugger/Debugger.h"
#include "project/ProjectFiles.h"
#include "settings/Settings.h"
#include "ui/Boxes.h"
#include "ui/DebugPanes.h"
#include "ui/PortLamps.h"
#include "ui/SerialTerminal.h"
#include "ui/SourceView.h"

namespace merrow {

/// The Simulator window, one for the runs of the project: the serial
/// terminal with the field that sends to the program, the ports' lamps,
/// the simulated time, clock cycles and speed, and at the end how the run
/// ended. Run Again and Stop go to its owner, which runs the simulator;
/// closing the window stops the run too. Not modal. Its geometry, the
/// line end of the field and "Run until stopped" are kept in the settings.
/// A debugged run adds the source at the line the program stands at, with
/// breakpoints in its margin, the step controls (buttons and a Debug menu)
/// and the registers, internal RAM and call stack at each stop; the
/// breakpoints are kept for each project while the window lives. With
/// "Mark covered lines", a Simulate run shows the source too, and at its
/// end which lines ran.
class SimulatorWindow : public QWidget {
 public:
  /// What the window asks of whoever runs the simulator.
  struct Handlers {
    std::function<void()> run_again;
    std::function<void()> stop;
    /// Bytes for the program's serial input.
    std::function<void(const std::string& bytes)> send;
    std::function<void(int port, int bit)> pin_clicked;
    /// Asks the debugger of the run for `control` (Continue, a step,
    /// Pause), which gives the commands for the simulator.
    std::function<void(const std::function<std::string(Debugger&)>& control)> debug;
    /// The breakpoints of `file` become those at `lines`: what came of
    /// each; nothing while no debugged run goes on.
    std::function<std::vector<Debugger::Breakpoint>(PlaceFile file,
                                                    const std::vector<std::uint32_t>& lines)>
        set_breakpoints;
  };

  SimulatorWindow(Settings& settings, Boxes& boxes, QWidget* parent);

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

  /// The window's runs are of the project at `project` (its title says so).
  void ShowProject(const std::string& project);
  /// A run starts: the terminal, the lamps and the figures are emptied,
  /// Stop is offered, and what is typed goes to the send field.
  void RunStarted();
  /// Shows, under the figures, how far the simulated time holds for the
  /// board's chip (BoardTimingNote); nothing hides it.
  void ShowTimingNote(const std::optional<std::string>& note);
  /// Shows bytes the program sent.
  void ShowSerial(std::string_view bytes) { terminal_->Show(bytes); }
  /// Shows where the run stands: simulated seconds, clock cycles, and how
  /// many simulated seconds pass in a second of real time.
  void ShowProgress(double seconds, std::uint64_t clocks, double speed);
  void ShowLevels(const std::array<std::optional<std::uint8_t>, 4>& levels) {
    lamps_->ShowLevels(levels);
  }
  void ShowOutside(const std::array<std::uint8_t, 4>& outside) { lamps_->ShowOutside(outside); }
  /// The run has ended, as `lines` say; Run Again is offered.
  void RunEnded(const std::vector<std::string>& lines);
  /// The next run is debugged (the source and the panes show), or not.
  void ShowDebugging(bool debugging);
  /// True when the project has breakpoints.
  bool HasBreakpoints() const;
  /// Gives the project's breakpoints to the debugger of a run that is
  /// about to begin.
  void GiveBreakpoints(Debugger& debugger);
  /// The debugged program has stopped: its line, registers and stack.
  void ShowStop(const Debugger& debugger);
  /// True when the run goes on until Stop even where a time limit is set.
  bool UntilStopped() const { return until_stopped_->isChecked(); }
  /// True when a Simulate run is to count how often it passes each line,
  /// so that the source shows which lines ran (ShowCoverage).
  bool MarksCoveredLines() const { return mark_covered_->isChecked(); }
  /// The last run's coverage: the source view shows it, beside the lines of
  /// whichever file it shows; an empty list takes the marks away.
  void ShowCoverage(std::vector<FileCoverage> coverage);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateDebugArea();
  /// Shows `place`'s line in the source view, marked.
  void ShowPlace(const std::optional<CodePlace>& place);
  /// Shows `file` of the project in the source view.
  void ShowFile(PlaceFile file);
  void ToggleBreakpoint(std::uint32_t line);
  /// Gives the source view the coverage of the file it shows.
  void ShowFileCoverage();
  /// Asks `debugger` to run to the cursor's line of the file shown; still
  /// stopped when that has no code, the stop is shown again.
  std::string RunToCursor(Debugger& debugger);
  void ShowRunning(bool stopped);
  void LoadSettings();
  void SendClicked();
  /// The bytes the chosen line end adds.
  std::string LineEnd() const;

  Settings& settings_;
  Boxes& boxes_;
  Handlers handlers_;
  SerialTerminal* terminal_ = nullptr;
  QLineEdit* send_field_ = nullptr;
  QComboBox* line_end_ = nullptr;
  PortLamps* lamps_ = nullptr;
  QLabel* time_label_ = nullptr;
  QLabel* clocks_label_ = nullptr;
  QLabel* timing_note_label_ = nullptr;
  QLabel* speed_label_ = nullptr;
  QLabel* end_label_ = nullptr;
  QCheckBox* until_stopped_ = nullptr;
  QCheckBox* mark_covered_ = nullptr;
  QPushButton* run_again_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;

  QWidget* debug_area_ = nullptr;
  QMenuBar* menu_bar_ = nullptr;
  QLabel* source_title_ = nullptr;
  QComboBox* source_choice_ = nullptr;
  SourceView* source_view_ = nullptr;
  DebugPanes* panes_ = nullptr;
  std::vector<QAction*> stopped_actions_;  // offered only while stopped
  QAction* pause_action_ = nullptr;
  bool debugging_ = false;
  std::optional<ProjectFiles> files_;
  std::optional<PlaceFile> shown_file_;
  std::vector<FileCoverage> coverage_;
  /// The breakpoints asked for, by project and file: lines, each moved to
  /// where the debugger put it.
  std::map<std::string, std::map<PlaceFile, std::set<std::uint32_t>>> breakpoints_;
};

}  // namespace merrow
