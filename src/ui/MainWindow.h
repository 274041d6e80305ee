#pragma once

#include <QMainWindow>
#include <cstdint>
#include <string>

#include "chain/BuildChain.h"
#include "common/Clock.h"
#include "project/RunState.h"
#include "settings/Settings.h"
#include "simulator/SimulatorRun.h"

class QAction;
class QFrame;
class QGroupBox;
class QInputDialog;
class QLabel;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;

namespace merrow {

class AboutBox;
class BoardDialog;
class Boxes;
class CompilerOptionsDialog;
class DoubleClickLabel;
class FileOpenDialog;
class GuideWindow;
class Launcher;
class LogModel;
class MemoryMapDialog;
class PathChoices;
class SimulatorWindow;
class WindowBuild;
class WindowSimulation;
struct Chip;

/// The main window ("Pascal for 8051"): the work-flow buttons, the processing
/// log with the build's status line under it, the three path labels, and the
/// Build menu that runs the whole chain. It owns the compiler, assembler and project
/// paths, the settings store, the pre-processor's run state and the log. The
/// file-open dialog, the launcher and the boxes come from outside, so that
/// tests can put their own in.
class MainWindow : public QMainWindow {
 public:
  MainWindow(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes);

  /// Joins the options dialog and the About box, which are created after the
  /// main window because the options dialog loads through its settings store.
  void AttachDialogs(CompilerOptionsDialog& options_dialog, AboutBox& about_box);

  Settings& Store() { return settings_; }
  const std::string& CompilerPath() const;
  const std::string& AssemblerPath() const;
  const std::string& ProjectPath() const;
  const LogModel& Log() const { return *log_; }
  /// True while Build All runs.
  bool Building() const;
  /// True while the simulator runs the project's program.
  bool Simulating() const;
  /// The simulator's process id while it runs, else 0.
  qint64 SimulatorId() const;

  /// Chooses the compiler through the shared file-open dialog and stores it
  /// at once (the options dialog's "Set location" button). Raises a refused
  /// settings write; the path and the label then stay as they were.
  void ChooseCompiler();

  /// Takes `path` as the chosen project, as a confirmed choice in the file
  /// dialog would (a project opened from the file manager or the command
  /// line): stores it at once, then shows it. Raises a refused settings write.
  void OpenProject(const std::string& path);

 protected:
  /// Lays the controls out again when the client area changes its size.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  /// Sizes the window for the first start, then as the user left it.
  void PlaceWindow();
  /// Places the controls in a client area of `client`'s size.
  void LayOut(QSize client);
  /// The menu bar, from one table of its lines.
  void CreateMenu();
  /// Writes a new project from the template where the user says, and opens it.
  void NewProjectClicked() { NewProject(nullptr); }
  /// The same with the template for a board with `chip` on it, and its
  /// board file (File > New Project for a Chip).
  void NewProject(const Chip* chip);
  /// Opens the user guide, the installed one when there is one.
  void UserGuideClicked();
  /// Selects the log's next (or previous) error line after the current row.
  void GoToError(bool forward);
  void NextErrorClicked();
  void PreviousErrorClicked();
  void SetTabOrder();
  void ConnectHandlers();
  /// Closing the main window ends a simulation too.
  void closeEvent(QCloseEvent* event) override;

  /// Reads the three paths from the settings store and shows them.
  void LoadPaths();
  void PreProcessClicked();
  void CompileClicked();
  void ViewCompilerListingClicked();
  void PostProcessClicked();
  void AssembleClicked();
  void ViewAssemblerListingClicked();
  void LinkClicked();
  void EditProjectClicked();
  void ShowCompilerOptions();
  void ChooseAssembler();
  void ChooseProject();
  void ExitClicked();
  void AboutClicked();
  void BuildAllClicked();
  void StopClicked();
  void MemoryMapClicked();
  void EditorCommandClicked();
  void BoardClicked();
  /// Writes what the Board dialog gives to the project's board file.
  void BoardAccepted();
  void ProgramChipClicked();
  /// Build > Simulate: Build All first when the program is not up to date
  /// with the source, then the run in the Simulator window.
  void SimulateClicked();
  /// Build > Debug: as Simulate, the run debugged in the Simulator window,
  /// stopped at the reset or, with breakpoints, at the first of them.
  void DebugClicked();
  /// What Simulate and Debug share: Build All first when needed, then the run.
  void SimulateOrDebug();
  void StartSimulation();
  /// A Simulate run that counts its lines, for the Simulator window to mark
  /// at the end; refused while the assembler listing is older than the
  /// final source.
  void StartCoveredSimulation(SimulatorRun run, const std::string& simulator);
  /// Offers Stop while a build or a simulation runs.
  void ShowStopOffered();
  /// Opens the source at the line a log row is about, in the user's editor.
  void OpenSourceLine(const QModelIndex& index);
  /// Opens the project's source at `line` with the editor command, else
  /// with the desktop's program (which opens it at its top).
  void OpenSourceAt(std::uint32_t line);
  /// Disables what would start another run while a build runs.
  void SetBuilding(bool building);

  /// Another project is chosen: marks in the log where its lines begin and
  /// names it in the title.
  void ProjectSwitched();
  /// "demo.p80 - Pascal for 8051", or the program's title alone while no
  /// project is chosen.
  void ShowProjectInTitle();
  /// Runs the build's step of `kind` alone, as its button does: the window
  /// does not wait; the log shows its command, output and end.
  void RunStep(BuildStep::Kind kind);
  /// True, with a message, while a build or a step's tool runs: a second
  /// run beside it would write the same files.
  bool RefusedBesideARun();
  /// Shows how the running or the last step stands, under the window.
  void ShowStatus(const std::string& status);
  /// True when a project has been chosen; else shows that none has.
  bool ProjectChosen();
  /// Connects `signal` of `sender` to a handler, guarded at its edge.
  template <typename Sender, typename Signal>
  void Handle(Sender* sender, Signal signal, void (MainWindow::*handler)());

  FileOpenDialog& open_dialog_;
  Launcher& launcher_;
  Boxes& boxes_;
  CompilerOptionsDialog* options_dialog_ = nullptr;
  AboutBox* about_box_ = nullptr;

  Settings settings_;
  PathChoices* paths_;
  RunState state_;
  SystemClock clock_;
  LogModel* log_ = nullptr;
  bool scroll_pending_ = false;  // a scroll to the log's last row is queued
  size_t laid_out_longest_ = 0;  // the log's longest line when its rows were laid out
  WindowBuild* build_ = nullptr;
  bool editor_hint_said_ = false;  // how to set the editor command, said once

  QFrame* menu_separator_ = nullptr;
  QPushButton* pre_process_button_ = nullptr;
  QPushButton* compile_button_ = nullptr;
  QPushButton* view_compiler_listing_button_ = nullptr;
  QPushButton* post_process_button_ = nullptr;
  QPushButton* assemble_button_ = nullptr;
  QPushButton* view_assembler_listing_button_ = nullptr;
  QPushButton* link_button_ = nullptr;
  QPushButton* edit_project_button_ = nullptr;
  QGroupBox* log_group_ = nullptr;
  QListView* log_view_ = nullptr;
  DoubleClickLabel* compiler_label_ = nullptr;
  DoubleClickLabel* assembler_label_ = nullptr;
  DoubleClickLabel* project_label_ = nullptr;
  QLabel* build_status_label_ = nullptr;
  QMenu* chip_projects_menu_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QAction* build_all_action_ = nullptr;
  QAction* stop_action_ = nullptr;
  QAction* program_chip_action_ = nullptr;
  BoardDialog* board_dialog_ = nullptr;
  SimulatorWindow* simulator_window_ = nullptr;
  WindowSimulation* simulation_ = nullptr;
  QAction* simulate_action_ = nullptr;
  bool simulate_after_build_ = false;  // Simulate asked for a build first
  bool debug_run_ = false;             // the run asked for is debugged
  std::string board_project_;          // the project whose board the dialog shows
  MemoryMapDialog* memory_map_dialog_ = nullptr;
  QInputDialog* editor_command_dialog_ = nullptr;
  GuideWindow* guide_window_ = nullptr;
};

}  // namespace merrow
