/*
 * Joins the window's controls to the tool runs, the simulator and the dialogs. Buttons and menu
 * actions go through Handle to member functions; those that start a run first check for a chosen
 * project and for a run already going, then hand paths, options and callbacks to build_ or
 * simulation_. The callbacks set the status text and the enabled actions. The build writes to the
 * same log model that the list shows, and its error rows lead back to the source. Simulate and
 * Debug may pass through a build first, remembered in simulate_after_build_ and debug_run_.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "board/BoardTemplate.h"
#include "chain/BoardSimulation.h"
#include "chain/CodeSizeSetting.h"
#include "chain/LineCoverage.h"
#include "chain/ProgramChip.h"
#include "chain/ProgramFreshness.h"
#include "chain/ProgramMap.h"
#include "chain/ProjectLineTable.h"
#include "chain/SimulatorSettings.h"
#include "common/FileSystem.h"
#include "common/InstallHints.h"
#include "common/TextRules.h"
#include "memory/MemoryMap.h"
#include "project/NewProject.h"
#include "project/ProjectFiles.h"
#include "tools/EditorCommand.h"
#include "tools/ToolStart.h"
#include "ui/AboutBox.h"
#include "ui/Appearance.h"
#include "ui/BoardDialog.h"
#include "ui/Boxes.h"
#include "ui/CompilerOptionsDialog.h"
#include "ui/DoubleClickLabel.h"
#include "ui/FileOpenDialog.h"
#include "ui/GuideWindow.h"
#include "ui/LogModel.h"
#include "ui/MemoryMapDialog.h"
#include "ui/PathChoices.h"
#include "ui/SimulatorWindow.h"
#include "ui/StoredGeometry.h"
#include "ui/TextBridge.h"
#include "ui/UserGuide.h"
#include "ui/WindowBuild.h"
#include "ui/WindowSimulation.h"

namespace merrow {
namespace {

constexpr const char* kNoProjectMessage =
    "No project chosen - double click the Project label to choose one.";
constexpr const char* kBuildRunningMessage =
    "Build All is running - wait for it to end, or stop it with Build > Stop (Esc).";

/// Refuses a run beside the tool of a step that runs alone.
std::string StepRunningMessage(const char* title) {
  return std::string(title) + " is still running - wait for it to end, or stop it with " +
         "Build > Stop (Esc).";
}

// The client area the controls were laid out in, at 96 dpi.
constexpr int kClientWidth = 528;
constexpr int kClientHeight = 375;
// At the first start the log shows this many characters of a line, so
// that an error line with its file, line and message is seen whole, and
// this many more pixels of rows than designed.
constexpr int kStartLogCharacters = 110;
constexpr int kStartExtraHeight = 105;
// The smallest client area at which every control shows whole: the
// buttons' column, the listing buttons beside it and a log of some rows.
constexpr int kMinimumClientWidth = 440;
constexpr int kMinimumClientHeight = 300;

/// The work-flow buttons are all 33 pixels high.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width) {
  return PlaceButton(parent, name, caption, left, top, width, 33);
}

// The width stays 0 until LayOut stretches the label to the client's width less 100 pixels, which
// is 428 at the designed width of 528.
DoubleClickLabel* PathLabel(QWidget* parent, const char* name, int top, const char* hint) {
  auto* label = Place<DoubleClickLabel>(parent, name, 92, top, 0, 15);
  label->setToolTip(hint);
  return label;
}

/// The busy cursor over the program while a run blocks its windows.
class BusyCursor {
 public:
  // Qt stacks override cursors, so each one set needs one restore. The scope gives it on every way
  // out, an exception included, and as copying is deleted no second object can restore the same
  // cursor.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// The order counts. ShowOn needs the labels from CreateControls and the recent menu from
// CreateMenu, and ConnectHandlers connects objects that CreateControls makes. LoadPaths writes to
// the log and the title, so it comes after them. PlaceWindow is last because it asks the menu bar
// and the status bar for their heights, which depend on what they hold.
MainWindow::MainWindow(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes)
    : open_dialog_(open_dialog),
      launcher_(launcher),
      boxes_(boxes),
      paths_(new PathChoices(settings_, open_dialog_, boxes_, this)) {
  CreateControls();
  CreateMenu();
  paths_->ShowOn(compiler_label_, assembler_label_, project_label_, recent_menu_);
  paths_->OnProjectSwitched([this] { ProjectSwitched(); });
  SetTabOrder();
  ConnectHandlers();
  Guarded(boxes_, [this] { LoadPaths(); });
  PlaceWindow();
}

void MainWindow::PlaceWindow() {
  // The log's room beside the buttons at the designed size, and what it
  // needs for the characters of an error line.
  const int log_room = kClientWidth - 199 - 24;
  // With characters 7 pixels wide on average and a scroll bar of 16, the log wants 7 * 110 + 16 =
  // 786 pixels. It has 305 at the designed size, so the window becomes 481 wider. Where the log
  // already has room enough, the max keeps the designed width.
  const int wanted_log = fontMetrics().averageCharWidth() * kStartLogCharacters +
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QSize size(kClientWidth + std::max(0, wanted_log - log_room),
             kClientHeight + kStartExtraHeight + menuBar()->sizeHint().height() +
                 statusBar()->sizeHint().height());
  if (const QScreen* screen = this->screen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  // Where the user left it last time, as large as it was.
  Guarded(boxes_, [this] { RestoreGeometry(*this, settings_, keys::kWindowGeometry); });
}

// Gives the window two dialogs that it does not own. They must outlive its use of them. Until this
// is called both pointers are tested before use: About and the compiler options then do nothing,
// and runs take default options.
void MainWindow::AttachDialogs(CompilerOptionsDialog& options_dialog, AboutBox& about_box) {
  options_dialog_ = &options_dialog;
  about_box_ = &about_box;
}

// Builds the controls at their designed places and the objects behind them. Qt's parent links own
// them, so nothing here is deleted by hand. Objects that are handed to others come first: the log
// before the build, the simulator window before the simulation.
void MainWindow::CreateControls() {
  setObjectName("mainWindow");
  setWindowTitle(kProgramTitle);
  setWindowIcon(ApplicationIcon());
  setFont(DesignFont());
  auto* client = new QWidget(this);
  setCentralWidget(client);
  client->setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);
  // No Qt layout manages these controls. The filter passes the client's resizes to LayOut, and
  // without it they would stay at the places given below.
  client->installEventFilter(this);

  menu_separator_ = Place<QFrame>(client, "menuSeparator", 0, 0, 513, 2);
  menu_separator_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  pre_process_button_ = Button(client, "preProcessButton", "&Pre-Process", 4, 16, 77);
  compile_button_ = Button(client, "compileButton", "&Compile", 4, 60, 77);
  view_compiler_listing_button_ =
      Button(client, "viewCompilerListingButton", "V&iew Listing", 100, 60, 69);
  post_process_button_ = Button(client, "postProcessButton", "P&ost-Process", 4, 104, 77);
  assemble_button_ = Button(client, "assembleButton", "&Assemble", 4, 148, 77);
  view_assembler_listing_button_ =
      Button(client, "viewAssemblerListingButton", "&View Listing", 100, 148, 73);
  link_button_ = Button(client, "linkButton", "Link etc.", 4, 192, 77);
  link_button_->setToolTip("Executes <project>.bat in the project directory");
  edit_project_button_ = Button(client, "editProjectButton", "&Edit Project", 4, 328, 73);

  log_group_ = Place<QGroupBox>(client, "logGroup", 180, 4, 329, 277);
  log_group_->setTitle("Processing Information");
  // The caption stands on the frame's top line, as the window was designed,
  // whatever the style draws.
  log_group_->setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }");
  log_view_ = Place<QListView>(log_group_, "logView", 12, 16, 305, 249);
  log_ = new LogModel(this);
  log_view_->setModel(log_);
  log_view_->setItemDelegate(new FixedRowDelegate(13, log_view_));
  // Rows of one height: a new row costs the same however long the log is.
  log_view_->setUniformItemSizes(true);
  log_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The latest line is the one to see after an operation: one scroll once
  // the lines of a batch are in, not one for each line.
  connect(log_, &QAbstractItemModel::rowsInserted, this, [this] {
    // A timer of 0 ms fires once control is back in the event loop. If 500 lines arrive in one go,
    // the first sets the flag and starts the timer, the other 499 return here, and the list
    // scrolls once.
    if (scroll_pending_) return;
    scroll_pending_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before the work, so that a line added from now on asks for a scroll of its own.
      scroll_pending_ = false;
      // The rows' one width follows the longest line.
      if (log_->LongestLine().size() != laid_out_longest_) {
        // With uniform sizes the list does not ask for a new width by itself, so a change in the
        // longest line needs a fresh layout. Remembering the length that was laid out spares that
        // cost for the many batches without a longer line.
        laid_out_longest_ = log_->LongestLine().size();
        log_view_->doItemsLayout();
      }
      log_view_->scrollToBottom();
    });
  });

  // Under the window: which step runs, or how the last one ended.
  build_status_label_ = new QLabel(this);
  build_status_label_->setObjectName("buildStatusLabel");
  statusBar()->addWidget(build_status_label_, 1);
  build_ = new WindowBuild(*log_, boxes_, settings_, this);
  simulator_window_ = new SimulatorWindow(settings_, boxes_, this);
  simulation_ = new WindowSimulation(*simulator_window_, this);
  memory_map_dialog_ = new MemoryMapDialog(this);
  board_dialog_ = new BoardDialog(this);
  guide_window_ = new GuideWindow(this);
  // One dialog serves for the window's whole life. It is opened without waiting, and its text
  // comes back through textValueSelected.
  editor_command_dialog_ = new QInputDialog(this);
  editor_command_dialog_->setObjectName("editorCommandDialog");
  editor_command_dialog_->setWindowTitle("Editor Command");
  editor_command_dialog_->setLabelText(QString::fromStdString(
      "The command that opens the source at a line: %f is the file, %l the "
      "line\n(" +
      std::string(EditorCommandExamples()) + "). Empty: the desktop's program."));

  compiler_label_ = PathLabel(client, "compilerLabel", 308,
                              "Pathname of tandor compiler, double click to change");
  assembler_label_ = PathLabel(client, "assemblerLabel", 328,
                               "Pathname of Asm51 assembler, double click to change.");
  project_label_ =
      PathLabel(client, "projectLabel", 348, "Project file, double click to select your project");

  // A starting position that PlaceWindow, called later, can replace with the stored one.
  move(146, 89);
}

// Watches the client area rather than the window, as its size already leaves out the menu bar and
// the status bar. The event is passed on, so the client still handles its own resize.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize)
    LayOut(centralWidget()->size());
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::LayOut(QSize client) {
  // The buttons keep their designed places at the top left; the log takes
  // what the window gains beyond its designed size; Edit Project and the
  // path labels stay at the bottom.
  const int width = client.width();
  const int height = client.height();
  // At a client height of 480 this is 105, and Edit Project moves from 328 to 433. At the minimum
  // height of 300 it is -75: the button stands at 253 and the first label at 232, both still below
  // the Link button, which ends at 225.
  const int bottom = height - kClientHeight;  // 0 at the designed size
  menu_separator_->setGeometry(0, 0, width - 15, 2);
  // The margins are the designed ones: 528 - 199 = 329 wide and 375 - 98 = 277 high. The list
  // inside then gets 329 - 24 = 305 by 277 - 28 = 249, the same numbers that CreateControls uses.
  log_group_->setGeometry(180, 4, width - 199, height - 98);
  log_view_->setGeometry(12, 16, log_group_->width() - 24, log_group_->height() - 28);
  edit_project_button_->move(4, 328 + bottom);
  for (auto [label, top] : {std::pair{compiler_label_, 307}, std::pair{assembler_label_, 327},
                            std::pair{project_label_, 347}})
    label->setGeometry(92, top + bottom, width - 100, label->height());
}

const std::string& MainWindow::CompilerPath() const { return paths_->Path(PathChoices::kCompiler); }

const std::string& MainWindow::AssemblerPath() const {
  return paths_->Path(PathChoices::kAssembler);
}

const std::string& MainWindow::ProjectPath() const { return paths_->Path(PathChoices::kProject); }

bool MainWindow::Building() const { return build_->Running(); }

bool MainWindow::Simulating() const { return simulation_->Running(); }

qint64 MainWindow::SimulatorId() const { return simulation_->SimulatorId(); }

// Builds the menu bar from one table, in the table's order. To add an entry, add a line; give it
// an action member only if the window has to enable or disable the action later.
void MainWindow::CreateMenu() {
  // One line of the menu bar: an action, a separator or a submenu, in the
  // menu it belongs to, with the member that keeps it where the window
  // needs it later.
  struct MenuLine {
    enum Kind { kAction, kSeparator, kSubmenu } kind;
    const char* menu;
    const char* text = "";
    const char* object_name = "";
    int shortcut = 0;  // a key combination; 0 for none
    void (MainWindow::*handler)() = nullptr;
    // A pointer to a member, not to an action: the table is static and shared, and the loop below
    // applies it to this window with this->*.
    QAction* MainWindow::*action = nullptr;
    QMenu* MainWindow::*submenu = nullptr;
  };
  constexpr const char* kFile = "&File";
  constexpr const char* kBuild = "&Build";
  constexpr const char* kHelp = "&Help";
  using M = MainWindow;
  static const MenuLine kMenuLines[] = {
      {MenuLine::kAction, kFile, "&New Project...", "newProjectAction", 0, &M::NewProjectClicked},
      {MenuLine::kSubmenu, kFile, "New Project for a C&hip", "newChipProjectMenu", 0, nullptr,
       nullptr, &M::chip_projects_menu_},
      {MenuLine::kAction, kFile, "&Open Project...", "openProjectAction",
       (Qt::CTRL | Qt::Key_O).toCombined(), &M::ChooseProject},
      {MenuLine::kSubmenu, kFile, "Open &Recent", "recentMenu", 0, nullptr, nullptr,
       &M::recent_menu_},
      {MenuLine::kSeparator, kFile},
      {MenuLine::kAction, kFile, "&Compiler Location...", "compilerLocationAction", 0,
       &M::ChooseCompiler},
      {MenuLine::kAction, kFile, "&Assembler Location...", "assemblerLocationAction", 0,
       &M::ChooseAssembler},
      {MenuLine::kSeparator, kFile},
      {MenuLine::kAction, kFile, "E&xit", "exitAction", 0, &M::ExitClicked},
      {MenuLine::kAction, kBuild, "Build &All", "buildAllAction",
       (Qt::CTRL | Qt::Key_B).toCombined(), &M::BuildAllClicked, &M::build_all_action_},
      // Esc stops only while a run goes on: the action is disabled otherwise.
      {MenuLine::kAction, kBuild, "&Stop", "stopAction", Qt::Key_Escape, &M::StopClicked,
       &M::stop_action_},
      {MenuLine::kSeparator, kBuild},
      {MenuLine::kAction, kBuild, "&Memory Map...", "memoryMapAction", 0, &M::MemoryMapClicked},
      {MenuLine::kAction, kBuild, "&Editor Command...", "editorCommandAction", 0,
       &M::EditorCommandClicked},
      // The log's error lines, as an editor goes from error to error.
      {MenuLine::kAction, kBuild, "&Next Error", "nextErrorAction", Qt::Key_F4,
       &M::NextErrorClicked},
      {MenuLine::kAction, kBuild, "Pre&vious Error", "previousErrorAction",
       (Qt::SHIFT | Qt::Key_F4).toCombined(), &M::PreviousErrorClicked},
      // The board and the steps after a build.
      {MenuLine::kSeparator, kBuild},
      {MenuLine::kAction, kBuild, "B&oard...", "boardAction", 0, &M::BoardClicked},
      {MenuLine::kAction, kBuild, "&Program Chip", "programChipAction", Qt::Key_F6,
       &M::ProgramChipClicked, &M::program_chip_action_},
      {MenuLine::kAction, kBuild, "S&imulate", "simulateAction", Qt::Key_F5, &M::SimulateClicked,
       &M::simulate_action_},
      {MenuLine::kAction, kBuild, "&Debug", "debugAction", (Qt::CTRL | Qt::Key_F5).toCombined(),
       &M::DebugClicked},
      {MenuLine::kAction, kHelp, "&User Guide", "userGuideAction", Qt::Key_F1,
       &M::UserGuideClicked},
      {MenuLine::kAction, kHelp, "About", "aboutAction", 0, &M::AboutClicked},
  };
  std::map<std::string_view, QMenu*> menus;
  for (const MenuLine& line : kMenuLines) {
    // A name met for the first time gives a null entry. As menu is a reference, the new menu is
    // stored in the map, and later lines with the same name find it. The menus stand in the bar in
    // the order in which their names first appear.
    QMenu*& menu = menus[line.menu];
    if (!menu) menu = menuBar()->addMenu(line.menu);
    if (line.kind == MenuLine::kSeparator) {
      menu->addSeparator();
    } else if (line.kind == MenuLine::kSubmenu) {
      QMenu* submenu = menu->addMenu(line.text);
      submenu->setObjectName(line.object_name);
      this->*line.submenu = submenu;
    } else {
      QAction* action = menu->addAction(line.text);
      action->setObjectName(line.object_name);
      if (line.shortcut != 0) action->setShortcut(QKeySequence(line.shortcut));
      Handle(action, &QAction::triggered, line.handler);
      if (line.action) this->*line.action = action;
    }
  }
  // Nothing runs yet. An enabled Esc shortcut would also take the key from whatever else in the
  // window wants it.
  stop_action_->setEnabled(false);
  // The submenu was made by the table above, so this loop has to follow it. The captured chip
  // refers to the element of kChips itself and not to a copy in the loop, so its address is still
  // good when the action is triggered.
  for (const Chip& chip : kChips) {
    QAction* action = chip_projects_menu_->addAction(ShownText(chip.name));
    action->setObjectName(ShownText("newProjectFor" + std::string(chip.name)));
    connect(action, &QAction::triggered, this,
            GuardedSlot(boxes_, [this, &chip] { NewProject(&chip); }));
  }
}

void MainWindow::SetTabOrder() {
  // The work flow from top to bottom, each listing after its step, then
  // the log and the three labels.
  QWidget* order[] = {pre_process_button_,  compile_button_,      view_compiler_listing_button_,
                      post_process_button_, assemble_button_,     view_assembler_listing_button_,
                      link_button_,         edit_project_button_, log_view_,
                      compiler_label_,      assembler_label_,     project_label_};
  // Links each widget to the next, so 12 widgets take 11 calls. Qt needs the pairs in this order,
  // since each call places the second widget right after the first.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Connects a signal to a member function without arguments, through GuardedSlot. With the window
// as the receiver, the connection ends when the window is destroyed.
template <typename Sender, typename Signal>
void MainWindow::Handle(Sender* sender, Signal signal, void (MainWindow::*handler)()) {
  connect(sender, signal, this, GuardedSlot(boxes_, [this, handler] { (this->*handler)(); }));
}

void MainWindow::ConnectHandlers() {
  Handle(pre_process_button_, &QPushButton::clicked, &MainWindow::PreProcessClicked);
  Handle(compile_button_, &QPushButton::clicked, &MainWindow::CompileClicked);
  Handle(view_compiler_listing_button_, &QPushButton::clicked,
         &MainWindow::ViewCompilerListingClicked);
  Handle(post_process_button_, &QPushButton::clicked, &MainWindow::PostProcessClicked);
  Handle(assemble_button_, &QPushButton::clicked, &MainWindow::AssembleClicked);
  Handle(view_assembler_listing_button_, &QPushButton::clicked,
         &MainWindow::ViewAssemblerListingClicked);
  Handle(link_button_, &QPushButton::clicked, &MainWindow::LinkClicked);
  Handle(edit_project_button_, &QPushButton::clicked, &MainWindow::EditProjectClicked);
  Handle(compiler_label_, &DoubleClickLabel::doubleClicked, &MainWindow::ShowCompilerOptions);
  Handle(assembler_label_, &DoubleClickLabel::doubleClicked, &MainWindow::ChooseAssembler);
  Handle(project_label_, &DoubleClickLabel::doubleClicked, &MainWindow::ChooseProject);
  Handle(board_dialog_, &QDialog::accepted, &MainWindow::BoardAccepted);
  // The handlers are matched by position, so their order must stay that of the simulator window's
  // own list. The first repeats a run in the way the last one was started, with or without the
  // debugger, as debug_run_ remembers it.
  simulator_window_->SetHandlers({[this] { debug_run_ ? DebugClicked() : SimulateClicked(); },
                                  [this] { simulation_->Stop(); },
                                  [this](const std::string& bytes) { simulation_->Send(bytes); },
                                  [this](int port, int bit) { simulation_->TogglePin(port, bit); },
                                  [this](const std::function<std::string(Debugger&)>& control) {
                                    simulation_->Control(control);
                                  },
                                  [this](PlaceFile file, const std::vector<std::uint32_t>& lines) {
                                    // The function given to Control fills this local by reference,
                                    // so Control has to call it before returning. If it is not
                                    // called, for want of a debugger, the list goes back empty.
                                    std::vector<Debugger::Breakpoint> results;
                                    simulation_->Control([&](Debugger& debugger) {
                                      results = debugger.SetLineBreakpoints(file, lines);
                                      return debugger.TakeCommands();
                                    });
                                    return results;
                                  }});
  simulation_->OnStopped([this](Debugger::StopReason) {
    // A run without the debugger gives null here, and then there is no stop to show.
    if (Debugger* debugger = simulation_->Debugging()) simulator_window_->ShowStop(*debugger);
  });
  simulation_->OnRunningChanged([this](bool running) {
    // Simulate needs both the build and the simulation to be idle, while Stop is offered as soon
    // as either runs.
    simulate_action_->setEnabled(!running && !build_->Running());
    ShowStopOffered();
  });
  // Return on a row, as a double-click, opens the source at its line.
  connect(log_view_, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { Guarded(boxes_, [&] { OpenSourceLine(index); }); });
  connect(editor_command_dialog_, &QInputDialog::textValueSelected, this,
          [this](const QString& command) {
            Guarded(boxes_, [&] { settings_.Write(keys::kEditorCommand, TextBytes(command)); });
          });
}

// The warning about the settings goes first, so that it stands in the log above anything that
// loading the paths may add. The title follows the load, as it is made from the project's path.
void MainWindow::LoadPaths() {
  if (auto warning = settings_.UnreadableWarning()) log_->Append(*warning);
  paths_->Load();
  ShowProjectInTitle();
}

void MainWindow::ProjectSwitched() {
  // The log keeps the last project's lines, as choosing does not clear it:
  // a line says where this project's begin.
  if (log_->rowCount() > 0)
    log_->Append("----- Project " + paths_->Path(PathChoices::kProject) + " -----");
  ShowProjectInTitle();
}

void MainWindow::ShowProjectInTitle() {
  if (IsPlaceholder(keys::kProjectPath, paths_->Path(PathChoices::kProject)))
    setWindowTitle(kProgramTitle);
  else
    setWindowTitle(
        ShownText(NamePart(paths_->Path(PathChoices::kProject)) + " - " + kProgramTitle));
}

void MainWindow::OpenProject(const std::string& path) { paths_->Take(PathChoices::kProject, path); }

// Asks for a path, writes the new project there and makes it the current one. A null chip means a
// project for no particular chip. The dialog starts in the current project's folder, or with an
// empty start while none is chosen.
void MainWindow::NewProject(const Chip* chip) {
  std::string title = chip ? "New Project for the " + std::string(chip->name) : "New Project";
  std::optional<std::string> chosen =
      open_dialog_.Execute({title, "Merrow Project file|*.p80",
                            IsPlaceholder(keys::kProjectPath, paths_->Path(PathChoices::kProject))
                                ? ""
                                : ProjectFiles(paths_->Path(PathChoices::kProject)).ProjectDir(),
                            true});
  if (!chosen) return;
  std::string path = NewProjectPath(*chosen);
  // The writers return a message when they refuse and nothing when they succeed. After a refusal
  // the current project stays as it was.
  if (std::optional<std::string> refused =
          chip ? WriteBoardProject(path, *chip) : WriteNewProject(path)) {
    boxes_.ShowMessage(*refused);
    return;
  }
  OpenProject(path);
  log_->Append("New project " + path + ": Build > Build All builds it");
}

// The fallback can run long after this function has returned, when the desktop's opener exits, so
// it holds its own copy of the path.
void MainWindow::UserGuideClicked() {
  std::string guide = UserGuidePath();
  // Where the desktop has no program for Markdown, the program shows it.
  launcher_.LaunchDocument({guide, "", ""}, *log_,
                           [this, guide] { guide_window_->ShowGuide(guide); });
}

// Steps from the current row to the nearest row about a source line, and stops at the ends without
// wrapping round. The current row itself is skipped, so pressing the key again moves on.
void MainWindow::GoToError(bool forward) {
  int rows = log_->rowCount();
  // With no current row the search starts just outside the list. For 5 rows, forward starts from
  // -1 and looks at row 0 first, and backward starts from 5 and looks at row 4 first.
  int row =
      log_view_->currentIndex().isValid() ? log_view_->currentIndex().row() : (forward ? -1 : rows);
  for (row += forward ? 1 : -1; row >= 0 && row < rows; row += forward ? 1 : -1) {
    if (log_->SourceLineOf(static_cast<size_t>(row)) == 0) continue;
    QModelIndex index = log_->index(row);
    log_view_->setCurrentIndex(index);
    log_view_->scrollTo(index);
    log_view_->setFocus();  // Return then opens it
    return;
  }
  statusBar()->showMessage(forward ? "No error line below" : "No error line above", 3000);
}

void MainWindow::NextErrorClicked() { GoToError(true); }

void MainWindow::PreviousErrorClicked() { GoToError(false); }

void MainWindow::ChooseCompiler() { paths_->Choose(PathChoices::kCompiler); }

void MainWindow::ChooseProject() { paths_->Choose(PathChoices::kProject); }

void MainWindow::ChooseAssembler() { paths_->Choose(PathChoices::kAssembler); }

void MainWindow::ShowCompilerOptions() {
  if (!options_dialog_) return;
  // Not modal: the main window stays usable; a second double-click only
  // brings the one dialog to the front.
  options_dialog_->show();
  options_dialog_->raise();
  options_dialog_->activateWindow();
}

// Shows a message when it answers false, so callers just return. Put it after silent checks in a
// condition, or the user gets a message for a click that would be ignored anyway.
bool MainWindow::ProjectChosen() {
  // The placeholder names no file: a message built from it would make no sense.
  if (!IsPlaceholder(keys::kProjectPath, paths_->Path(PathChoices::kProject))) return true;
  boxes_.ShowMessage(kNoProjectMessage);
  return false;
}

void MainWindow::PreProcessClicked() {
  BusyCursor busy;  // the run blocks the window until it ends
  RunStep(BuildStep::kPreProcess);
}

void MainWindow::PostProcessClicked() {
  BusyCursor busy;
  RunStep(BuildStep::kPostProcess);
}

// True means that the message has been shown and the caller must not start its tool. RunningAlone
// gives null when the run is not a single step, and the general Build All message is used then.
bool MainWindow::RefusedBesideARun() {
  const BuildStep* alone = build_->RunningAlone();
  if (!build_->Running()) return false;
  // Two tools at once would write the same files.
  boxes_.ShowMessage(alone ? StepRunningMessage(alone->title) : kBuildRunningMessage);
  return true;
}

void MainWindow::ShowStatus(const std::string& status) {
  build_status_label_->setText(ShownText(status));
}

// Starts one step with the current paths and options. The step buttons stay enabled during a
// single step, unlike during Build All, so the check at the top is what refuses a second click.
void MainWindow::RunStep(BuildStep::Kind kind) {
  if (!ProjectChosen() || RefusedBesideARun()) return;
  // The options as the dialog shows them now, saved or not.
  CompilerOptions options = options_dialog_ ? options_dialog_->Options() : CompilerOptions{};
  build_->StartStep(
      paths_->Path(PathChoices::kProject), kind, state_, clock_,
      {paths_->Path(PathChoices::kCompiler), paths_->Path(PathChoices::kAssembler), options},
      [this](const std::string& status) { ShowStatus(status); },
      [this](const BuildOutcome&) { ShowStopOffered(); });
  // Offers Stop if the step is still running after the call. The callback above does the same at
  // the end of the step, which takes the offer back.
  ShowStopOffered();
}

void MainWindow::CompileClicked() { RunStep(BuildStep::kCompile); }

void MainWindow::AssembleClicked() { RunStep(BuildStep::kAssemble); }

void MainWindow::LinkClicked() { RunStep(BuildStep::kLink); }

void MainWindow::ViewCompilerListingClicked() {
  if (ProjectChosen())
    launcher_.Launch(ViewCompilerListingRequest(paths_->Path(PathChoices::kProject)), *log_);
}

void MainWindow::ViewAssemblerListingClicked() {
  if (ProjectChosen())
    launcher_.Launch(ViewAssemblerListingRequest(paths_->Path(PathChoices::kProject)), *log_);
}

void MainWindow::EditProjectClicked() {
  if (ProjectChosen()) OpenSourceAt(1);
}

void MainWindow::ExitClicked() { close(); }

// Switches the controls for Build All and for programming the chip. Simulate and Stop depend on
// the simulation too: when a build ends while a simulation runs, Simulate stays disabled and Stop
// stays enabled.
void MainWindow::SetBuilding(bool building) {
  for (QPushButton* button :
       {pre_process_button_, compile_button_, post_process_button_, assemble_button_, link_button_})
    button->setEnabled(!building);
  build_all_action_->setEnabled(!building);
  program_chip_action_->setEnabled(!building);
  simulate_action_->setEnabled(!building && !simulation_->Running());
  stop_action_->setEnabled(building || simulation_->Running());
}

void MainWindow::ShowStopOffered() {
  stop_action_->setEnabled(build_->Running() || simulation_->Running());
}

void MainWindow::BuildAllClicked() {
  if (!ProjectChosen() || RefusedBesideARun()) return;
  CompilerOptions options = options_dialog_ ? options_dialog_->Options() : CompilerOptions{};
  // Comes before Start. If the build ended within that call, its callback would enable the buttons
  // first, and a later SetBuilding(true) would leave them disabled.
  SetBuilding(true);
  build_->Start(
      paths_->Path(PathChoices::kProject), state_, clock_,
      {paths_->Path(PathChoices::kCompiler), paths_->Path(PathChoices::kAssembler), options},
      [this](const std::string& status) { ShowStatus(status); },
      [this](const BuildOutcome& outcome) {
        SetBuilding(false);
        // The exchange clears the request whatever the outcome was, so a failed build does not
        // leave it behind for the next Build All. The simulation then needs status 0 and a build
        // that was not stopped. SetBuilding(false) has already run, so the controls are in their
        // idle state when it starts.
        if (std::exchange(simulate_after_build_, false) && outcome.status == 0 && !outcome.stopped)
          Guarded(boxes_, [this] { StartSimulation(); });
      });
}

void MainWindow::StopClicked() {
  // Cleared before the build is stopped, because the build's end callback reads it and could
  // otherwise go on to the simulation.
  simulate_after_build_ = false;
  build_->Stop();
  simulation_->Stop();
}

void MainWindow::DebugClicked() {
  // Silent while something runs, since the project check with its message comes last. Simulate has
  // the same order.
  if (build_->Running() || simulation_->Running() || !ProjectChosen()) return;
  // Set before the check for a build, as StartSimulation may read it only after a whole Build All
  // has ended.
  debug_run_ = true;
  SimulateOrDebug();
}

void MainWindow::SimulateClicked() {
  if (build_->Running() || simulation_->Running() || !ProjectChosen()) return;
  debug_run_ = false;
  SimulateOrDebug();
}

// Goes straight to the simulation for a program that is up to date. Any other state sets the
// request and starts Build All, whose end callback calls StartSimulation if the build succeeds.
void MainWindow::SimulateOrDebug() {
  // The run is of the program as the source now stands.
  if (ProgramFreshness(ProjectFiles(paths_->Path(PathChoices::kProject))) != Freshness::kCurrent) {
    simulate_after_build_ = true;
    BuildAllClicked();
    return;
  }
  StartSimulation();
}

// Finds the simulator, sets up the run from the project's board and starts it in one of three
// ways. Debugging comes first, so a debug run marks no covered lines even when the window asks for
// them; then a run that marks covered lines, then a plain one.
void MainWindow::StartSimulation() {
  std::string simulator_name = settings_.Read(keys::kSimulatorPath);
  std::string simulator = LocateProgram(simulator_name);
  if (simulator.empty()) {
    boxes_.ShowMessage("Simulator not found: " + simulator_name + " (" +
                       std::string(SimulatorInstallHint()) + ", or set [simulator] Path in " +
                       Settings::kFileName + ")");
    return;
  }
  std::optional<std::chrono::nanoseconds> limit = StoredTimeLimit(settings_);
  // The window's choice to run until stopped outranks the stored limit. With no limit from either,
  // value_or passes kNoTimeLimit.
  if (simulator_window_->UntilStopped()) limit = std::nullopt;
  const std::string& project = paths_->Path(PathChoices::kProject);
  Board board(project, settings_);
  SimulatorRun run = BoardSimulatorRun(project, board, limit.value_or(kNoTimeLimit), "");
  simulator_window_->ShowProject(project);
  simulator_window_->ShowDebugging(debug_run_);
  if (debug_run_) {
    ProjectFiles files(project);
    // Checked before the line table is loaded and before the simulator starts. A refusal here
    // leaves the run unstarted and returns before the simulator window is brought to the front.
    if (std::optional<std::string> stale = StaleListing(files, "Build > Build All")) {
      boxes_.ShowMessage(*stale);
      return;
    }
    simulation_->StartDebugging(
        std::move(run), simulator, LoadLineTable(files),
        [this](Debugger& debugger) { simulator_window_->GiveBreakpoints(debugger); },
        !simulator_window_->HasBreakpoints());
  } else if (simulator_window_->MarksCoveredLines()) {
    StartCoveredSimulation(std::move(run), simulator);
  } else {
    simulation_->Start(std::move(run), simulator);
  }
  simulator_window_->ShowTimingNote(BoardTimingNote(board));
  simulator_window_->show();
  simulator_window_->raise();
  simulator_window_->activateWindow();
}

// Starts a run that counts how often the addresses belonging to source lines are reached, and
// turns the counts into marked lines in the simulator window.
void MainWindow::StartCoveredSimulation(SimulatorRun run, const std::string& simulator) {
  ProjectFiles files(paths_->Path(PathChoices::kProject));
  if (std::optional<std::string> stale = StaleListing(files, "Build > Build All")) {
    boxes_.ShowMessage(*stale);
    return;
  }
  // Shared because the callback needs the table after this function has returned; the project's
  // files are copied into it for the same reason.
  auto table = std::make_shared<LineTable>(LoadLineTable(files));
  // Must be set before run is moved into Start, since a change made after that would not reach the
  // simulation.
  run.counted_addresses = CoveredAddresses(*table);
  simulation_->Start(std::move(run), simulator,
                     [this, table, files](const std::map<std::uint16_t, std::uint64_t>& counts) {
                       simulator_window_->ShowCoverage(LineCoverage(*table, files, counts));
                     });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Stored first, while the window still stands at the place and size that the next start is to
  // restore.
  Guarded(boxes_, [this] { StoreGeometry(*this, settings_, keys::kWindowGeometry); });
  simulator_window_->close();  // which stops the run
  QMainWindow::closeEvent(event);
}

void MainWindow::MemoryMapClicked() {
  if (!ProjectChosen()) return;
  // The map merrow-cli map shows.
  std::optional<MemoryMap> map = MapProjectProgram(
      paths_->Path(PathChoices::kProject),
      BoardCodeSize(Board(paths_->Path(PathChoices::kProject), settings_)), boxes_);
  // Without a map there is nothing to show. The function that makes it was given boxes_ for its
  // messages, so none is added here.
  if (!map) return;
  memory_map_dialog_->ShowMap(
      *map, ProjectFiles(paths_->Path(PathChoices::kProject)).Path(ext::kProgram));
  memory_map_dialog_->show();
  memory_map_dialog_->raise();
  memory_map_dialog_->activateWindow();
}

void MainWindow::BoardClicked() {
  if (!ProjectChosen()) return;
  // What holds now, wherever it comes from: the dialog writes it all to
  // the project's own file.
  Board board(paths_->Path(PathChoices::kProject), settings_);
  auto text = [&](BoardItem item) { return board.Value(item).text; };
  // Kept because open() returns at once and the answer comes later, in BoardAccepted. The values
  // then go to the project that the dialog was filled from, even if another one has been chosen
  // meanwhile.
  board_project_ = paths_->Path(PathChoices::kProject);
  board_dialog_->Load(Board::FilePathOf(paths_->Path(PathChoices::kProject)),
                      {text(BoardItem::kChip), text(BoardItem::kClock),
                       text(BoardItem::kProgrammerCommand), text(BoardItem::kProgrammerPort)});
  board_dialog_->open();
}

// Writes the four values one by one, unchanged ones included. A value that came from the general
// settings is fixed in the project's own file from then on.
void MainWindow::BoardAccepted() {
  BoardChoice choice = board_dialog_->Choice();
  WriteBoardValue(board_project_, BoardItem::kChip, choice.chip);
  WriteBoardValue(board_project_, BoardItem::kClock, choice.clock);
  WriteBoardValue(board_project_, BoardItem::kProgrammerCommand, choice.command);
  WriteBoardValue(board_project_, BoardItem::kProgrammerPort, choice.port);
}

// Runs the programmer's command with the same switched controls as a build. A refused launch does
// not return early: it goes on to StartProgramChip with its message, so the end callback has to
// come in that case too, or the buttons would stay disabled.
void MainWindow::ProgramChipClicked() {
  if (!ProjectChosen() || RefusedBesideARun()) return;
  ToolLaunch launch =
      ProgramChipLaunch(paths_->Path(PathChoices::kProject),
                        Board(paths_->Path(PathChoices::kProject), settings_), "Build > Build All");
  // The checks speak as merrow-cli does, after the name of what speaks
  // ("demo.hex not found: ..." keeps its file name as it is).
  if (launch.Refused())
    launch.message = std::string(kProgramChipStep.title) + ": " + *launch.message;
  SetBuilding(true);
  build_->StartProgramChip(
      paths_->Path(PathChoices::kProject), launch,
      [this](const std::string& status) { ShowStatus(status); },
      [this](const BuildOutcome&) { SetBuilding(false); });
}

void MainWindow::EditorCommandClicked() {
  // Filled from the settings at each opening, so text typed and then cancelled does not come back.
  editor_command_dialog_->setTextValue(ShownText(settings_.Read(keys::kEditorCommand)));
  editor_command_dialog_->open();
}

void MainWindow::OpenSourceLine(const QModelIndex& index) {
  std::uint32_t line = log_->SourceLineOf(static_cast<size_t>(index.row()));
  if (line == 0 || !ProjectChosen()) return;
  // Said once in the window's life and only while no editor command is set. The source is still
  // opened below, by the desktop's program, which is not told the line.
  if (settings_.Read(keys::kEditorCommand).empty() && !editor_hint_said_) {
    log_->Append(
        "To open the source at the line, set an editor command in Build > Editor Command... "
        "(for example " +
        std::string(EditorCommandExample()) + ")");
    editor_hint_said_ = true;
  }
  OpenSourceAt(line);
}

// Opens the project's source, in the configured editor if there is one. The command is split into
// arguments: the first names the program and the rest are passed to it. An empty command gives no
// arguments, and the request then goes to the launcher as one for the desktop's program.
void MainWindow::OpenSourceAt(std::uint32_t line) {
  std::vector<std::string> editor = EditorArguments(settings_.Read(keys::kEditorCommand),
                                                    paths_->Path(PathChoices::kProject), line);
  if (editor.empty()) {
    launcher_.Launch(EditProjectRequest(paths_->Path(PathChoices::kProject)), *log_);
    return;
  }
  // Started directly, never through a shell: the file stays one argument.
  LaunchRequest request{LocateProgram(editor[0]), "",
                        ProjectFiles(paths_->Path(PathChoices::kProject)).ProjectDir(),
                        std::vector<std::string>(editor.begin() + 1, editor.end())};
  // LocateProgram gives an empty path for a program it cannot find, so that is tested before
  // DecideToolStart sees the request. Checking here lets the log name the editor and the menu
  // entry that sets it.
  if (request.file.empty() || DecideToolStart(request).kind != ToolStart::kReady)
    log_->Append("Unable to start the editor " + editor[0] + " (Build > Editor Command...)");
  else
    launcher_.Launch(request, *log_);
}

void MainWindow::AboutClicked() {
  if (!about_box_) return;
  // Placed before it is shown, and anew each time, so the box does not appear in one spot and then
  // jump to another.
  CentreOnScreen(*about_box_);
  about_box_->show();
  about_box_->raise();
  about_box_->activateWindow();
}

}  // namespace merrow
