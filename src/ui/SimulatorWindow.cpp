/*
 * Builds the Simulator window and turns what the user does there into calls of the callbacks in
 * handlers_, each tested for being set first. In the other direction, ShowProject, RunStarted,
 * ShowProgress and RunEnded follow a run, while ShowDebugging opens the source area and ShowStop
 * fills it at a stop. The source shown and the breakpoints belong to the project in files_, so
 * ShowProject must come before ShowDebugging for a source to appear. Breakpoints are kept by
 * project path and file, apart from any debugger, so they can be set before one runs.
 */
#include "ui/SimulatorWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FileSystem.h"
#include "common/TextRules.h"
#include "debugger/SpecialRegisters.h"
#include "memory/MapText.h"
#include "simulator/SimulatorUnits.h"
#include "ui/StoredGeometry.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

/// The line ends the send field offers: the setting's text and the bytes.
struct LineEndChoice {
  // Both the text in the box and the value in the settings: LoadSettings finds the stored choice
  // by it, so a renamed entry no longer matches what was stored.
  const char* name;
  const char* bytes;
};
constexpr LineEndChoice kLineEnds[] = {{"None", ""}, {"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};

/// The lines the closing text has room for: how the run ended and the
/// ports, each wrapped once.
constexpr int kEndLines = 4;

std::string SpeedText(double speed) {
  char text[32];
  // Two decimals below 10, none from there on: 0.5 gives "0.50" and 12.3 gives "12".
  std::snprintf(text, sizeof text, speed >= 10 ? "%.0f" : "%.2f", speed);
  return text;
}

}  // namespace

SimulatorWindow::SimulatorWindow(Settings& settings, Boxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), boxes_(boxes) {
  // Comes first, since LoadSettings sets the controls made here.
  CreateControls();
  Guarded(boxes_, [this] { LoadSettings(); });
}

void SimulatorWindow::CreateControls() {
  setObjectName("simulatorWindow");
  setWindowTitle("Simulator");
  terminal_ = new SerialTerminal(this);
  terminal_->setObjectName("serialTerminal");
  terminal_->setToolTip("What the program sends over its serial port");

  send_field_ = new QLineEdit(this);
  send_field_->setObjectName("sendField");
  send_field_->setPlaceholderText("Text for the program's serial input: Return sends it");
  line_end_ = new QComboBox(this);
  line_end_->setObjectName("lineEndChoice");
  line_end_->setToolTip("What Return adds after the text");
  // The items stand in the table's order, so an item's index is also its index in kLineEnds; the
  // handler below, LoadSettings and LineEnd count on that.
  for (const LineEndChoice& choice : kLineEnds) line_end_->addItem(choice.name);
  auto* send_row = new QHBoxLayout;
  send_row->addWidget(send_field_, 1);
  send_row->addWidget(new QLabel("Line end:", this));
  send_row->addWidget(line_end_);

  auto* ports = new QGroupBox("Ports", this);
  lamps_ = new PortLamps(ports);
  lamps_->setObjectName("portLamps");
  auto* ports_layout = new QVBoxLayout(ports);
  ports_layout->addWidget(lamps_);

  auto* figures = new QGroupBox("Run", this);
  time_label_ = new QLabel(figures);
  time_label_->setObjectName("timeLabel");
  clocks_label_ = new QLabel(figures);
  clocks_label_->setObjectName("clocksLabel");
  speed_label_ = new QLabel(figures);
  speed_label_->setObjectName("speedLabel");
  timing_note_label_ = new QLabel(figures);
  timing_note_label_->setObjectName("timingNoteLabel");
  timing_note_label_->setWordWrap(true);
  timing_note_label_->hide();
  end_label_ = new QLabel(figures);
  end_label_->setObjectName("endLabel");
  end_label_->setWordWrap(true);
  end_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for the closing lines as they wrap, kept from the start, so that
  // the terminal above does not shrink when a run ends.
  end_label_->setFixedHeight(end_label_->fontMetrics().lineSpacing() * kEndLines);
  until_stopped_ = new QCheckBox("Run until stopped", figures);
  until_stopped_->setObjectName("untilStoppedBox");
  until_stopped_->setToolTip(
      "No time limit, even where [simulator] Limit in the settings file sets one");
  mark_covered_ = new QCheckBox("Mark covered lines", figures);
  mark_covered_->setObjectName("markCoveredBox");
  mark_covered_->setToolTip(
      "Simulate counts how often the program passes each line, and the source shows at the end "
      "which lines ran (green) and which did not (red)");
  auto* figures_layout = new QVBoxLayout(figures);
  figures_layout->addWidget(time_label_);
  figures_layout->addWidget(clocks_label_);
  figures_layout->addWidget(speed_label_);
  figures_layout->addWidget(timing_note_label_);
  figures_layout->addWidget(end_label_, 1, Qt::AlignTop);
  figures_layout->addWidget(until_stopped_);
  figures_layout->addWidget(mark_covered_);

  run_again_button_ = new QPushButton("&Run Again", this);
  run_again_button_->setObjectName("runAgainButton");
  stop_button_ = new QPushButton("&Stop", this);
  stop_button_->setObjectName("stopButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(run_again_button_);
  buttons->addWidget(stop_button_);

  auto* lower = new QHBoxLayout;
  lower->addWidget(ports);
  lower->addWidget(figures, 1);
  auto* layout = new QVBoxLayout(this);
  // CreateDebugArea puts its menu bar into this window's layout, which therefore has to exist by
  // now.
  layout->addWidget(CreateDebugArea(), 3);
  layout->addWidget(terminal_, 1);
  layout->addLayout(send_row);
  layout->addLayout(lower);
  layout->addLayout(buttons);
  resize(640, 520);

  connect(send_field_, &QLineEdit::returnPressed, this, [this] { SendClicked(); });
  // Qt sends activated for a user's choice and not for setCurrentIndex, so loading the settings
  // does not write them back. The same holds for clicked and setChecked on the two boxes below.
  connect(line_end_, &QComboBox::activated, this, [this](int index) {
    Guarded(boxes_, [&] { settings_.Write(keys::kSimulatorLineEnd, kLineEnds[index].name); });
  });
  connect(until_stopped_, &QCheckBox::clicked, this, [this](bool checked) {
    Guarded(boxes_, [&] { settings_.Write(keys::kSimulatorUntilStopped, FlagText(checked)); });
  });
  connect(mark_covered_, &QCheckBox::clicked, this, [this](bool checked) {
    Guarded(boxes_, [&] { settings_.Write(keys::kSimulatorMarkCovered, FlagText(checked)); });
  });
  connect(run_again_button_, &QPushButton::clicked, this, [this] {
    if (handlers_.run_again) Guarded(boxes_, handlers_.run_again);
  });
  // Esc stops here as Build > Stop does in the main window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Goes through the button, since click() does nothing on a disabled one: Esc has no effect while
  // no run goes.
  connect(escape, &QShortcut::activated, stop_button_, &QPushButton::click);
  connect(stop_button_, &QPushButton::clicked, this, [this] {
    if (handlers_.stop) Guarded(boxes_, handlers_.stop);
  });
  lamps_->OnPinClicked([this](int port, int bit) {
    if (handlers_.pin_clicked) Guarded(boxes_, [&] { handlers_.pin_clicked(port, bit); });
  });
  // Gives the controls their state without a run, before the first one too: Run Again on, Stop and
  // the send field off.
  RunEnded({});
}

// Makes each debug command one QAction that its menu entry, tool button and shortcut share, so
// that enabling or disabling the action serves all three. The window's layout must be set before
// the call.
QWidget* SimulatorWindow::CreateDebugArea() {
  debug_area_ = new QWidget(this);
  debug_area_->setObjectName("debugArea");
  auto* menu_bar = new QMenuBar(this);
  QMenu* menu = menu_bar->addMenu("&Debug");
  auto* buttons = new QHBoxLayout;
  using D = Debugger;
  struct Control {
    const char* text;
    const char* name;
    QKeySequence key;
    // Handed to handlers_.debug to be called with a Debugger, so the window needs none of its own
    // to offer the command.
    std::function<std::string(Debugger&)> control;
    // True for the commands that need a stopped program, false for the one that needs a running
    // program; ShowRunning switches them by this.
    bool when_stopped;
  };
  const Control kControls[] = {
      {"&Continue", "continueAction", QKeySequence(Qt::Key_F5), &D::Continue, true},
      {"&Pause", "pauseAction", QKeySequence(), &D::Pause, false},
      {"Step &Over", "stepOverAction", QKeySequence(Qt::Key_F10), &D::Next, true},
      {"Step &Into", "stepIntoAction", QKeySequence(Qt::Key_F11), &D::StepIn, true},
      {"Step O&ut", "stepOutAction", QKeySequence(Qt::SHIFT | Qt::Key_F11), &D::StepOut, true},
      {"Run &to Cursor", "runToCursorAction", QKeySequence(Qt::CTRL | Qt::Key_F10),
       [this](Debugger& debugger) { return RunToCursor(debugger); }, true},
  };
  for (const Control& control : kControls) {
    auto* action = new QAction(control.text, this);
    action->setObjectName(control.name);
    action->setShortcut(control.key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The "&" marks the menu's access key and would show in a tip: "Step &Over" becomes "Step Over
    // (F10)", and Pause, which has no key, gets no brackets.
    QString tip = QString(control.text).remove('&');
    if (!control.key.isEmpty()) tip += " (" + control.key.toString(QKeySequence::NativeText) + ")";
    action->setToolTip(tip);
    addAction(action);
    menu->addAction(action);
    // The handler keeps copies of the two members it needs: the table is local to this function,
    // and a reference to its entry would dangle once the function returns.
    connect(action, &QAction::triggered, this,
            [this, method = control.control, from_stop = control.when_stopped] {
              if (!handlers_.debug) return;
              // The run goes on: no line to mark, nothing to step until it stops.
              if (from_stop) {
                ShowRunning(false);
                source_view_->ShowCurrentLine(std::nullopt);
              }
              Guarded(boxes_, [&] { handlers_.debug(method); });
            });
    auto* button = new QToolButton(debug_area_);
    // Turns "continueAction" into "continueButton", so that the action and its button can be found
    // by separate names.
    button->setObjectName(QString(control.name).replace("Action", "Button"));
    button->setDefaultAction(action);
    buttons->addWidget(button);
    // pause_action_ holds a single action: a second entry with when_stopped false would take its
    // place, and ShowRunning would no longer switch the first.
    if (control.when_stopped)
      stopped_actions_.push_back(action);
    else
      pause_action_ = action;
  }
  auto* stop = new QAction("&Stop", this);
  stop->setObjectName("stopDebugAction");
  stop->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
  stop->setToolTip("Stop (Shift+F5): ends the run");
  // Added to the window as well as the menu, so that the shortcut works in a run without the
  // debugger too, where the menu bar is hidden.
  addAction(stop);
  menu->addSeparator();
  menu->addAction(stop);
  connect(stop, &QAction::triggered, this, [this] {
    // The action itself stays enabled between runs, so the Stop button's state tells whether there
    // is a run to end.
    if (handlers_.stop && stop_button_->isEnabled()) Guarded(boxes_, handlers_.stop);
  });
  auto* toggle = new QAction("Toggle &Breakpoint", this);
  toggle->setObjectName("toggleBreakpointAction");
  toggle->setShortcut(QKeySequence(Qt::Key_F9));
  toggle->setToolTip("Toggle Breakpoint (F9) on the cursor's line");
  menu->addAction(toggle);
  buttons->addStretch(1);
  layout()->setMenuBar(menu_bar);

  source_title_ = new QLabel(debug_area_);
  source_title_->setObjectName("sourceTitle");
  source_choice_ = new QComboBox(debug_area_);
  source_choice_->setObjectName("sourceChoice");
  source_choice_->setToolTip(
      "The file to show: the source, the compiler's output or the final source");
  // Each item carries its PlaceFile as a number; the handler below turns it back, and ShowFile
  // finds the item by it.
  for (PlaceFile file : {PlaceFile::kSource, PlaceFile::kCompilerOutput, PlaceFile::kFinalSource})
    source_choice_->addItem(ShownText("." + std::string(PlaceExtension(file))),
                            static_cast<int>(file));
  connect(source_choice_, &QComboBox::activated, this, [this](int index) {
    ShowFile(static_cast<PlaceFile>(source_choice_->itemData(index).toInt()));
  });
  source_view_ = new SourceView(debug_area_);
  source_view_->setObjectName("sourceView");
  source_view_->OnBreakpointToggled([this](std::uint32_t line) { ToggleBreakpoint(line); });
  connect(toggle, &QAction::triggered, this,
          [this] { ToggleBreakpoint(source_view_->CursorLine()); });
  panes_ = new DebugPanes(debug_area_);
  panes_->OnFrameChosen([this](const StackFrame& frame) { ShowPlace(frame.place); });

  auto* source = new QWidget(debug_area_);
  auto* source_layout = new QVBoxLayout(source);
  source_layout->setContentsMargins(0, 0, 0, 0);
  auto* title_row = new QHBoxLayout;
  title_row->addWidget(source_title_, 1);
  title_row->addWidget(source_choice_);
  source_layout->addLayout(title_row);
  source_layout->addWidget(source_view_, 1);
  auto* splitter = new QSplitter(debug_area_);
  splitter->addWidget(source);
  splitter->addWidget(panes_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* area_layout = new QVBoxLayout(debug_area_);
  area_layout->setContentsMargins(0, 0, 0, 0);
  area_layout->addLayout(buttons);
  area_layout->addWidget(splitter, 1);
  menu_bar->setVisible(false);
  debug_area_->setVisible(false);
  menu_bar_ = menu_bar;
  return debug_area_;
}

void SimulatorWindow::ShowDebugging(bool debugging) {
  debugging_ = debugging;
  // A Simulate run that marks its lines shows the source without the
  // debugger's controls.
  bool source = debugging || MarksCoveredLines();
  debug_area_->setVisible(source);
  menu_bar_->setVisible(debugging);
  panes_->setVisible(debugging);
  for (QToolButton* button : debug_area_->findChildren<QToolButton*>())
    button->setVisible(debugging);
  // Only ever enlarges the window: one of 1000 by 600 becomes 1000 by 720.
  if (source) resize(std::max(width(), 900), std::max(height(), 720));
  panes_->Forget();
  ShowRunning(false);
  for (QAction* action : stopped_actions_) action->setEnabled(false);
  // Drops the last run's coverage before ShowFile below, which would otherwise draw it over the
  // new text.
  ShowCoverage({});
  if (source && files_) {
    // ShowFile returns at once for the file already on view. Without this reset, a source changed
    // since the last run would keep its old text.
    shown_file_.reset();
    ShowFile(PlaceFile::kSource);
    source_view_->ShowCurrentLine(std::nullopt);
  }
}

bool SimulatorWindow::HasBreakpoints() const {
  if (!files_) return false;
  auto found = breakpoints_.find(files_->ProjectPath());
  if (found == breakpoints_.end()) return false;
  // ToggleBreakpoint leaves an empty set behind when it removes a file's last breakpoint, so an
  // entry alone does not count.
  for (const auto& [file, lines] : found->second)
    if (!lines.empty()) return true;
  return false;
}

void SimulatorWindow::GiveBreakpoints(Debugger& debugger) {
  if (!files_) return;
  for (auto& [file, lines] : breakpoints_[files_->ProjectPath()]) {
    std::set<std::uint32_t> placed;
    for (const Debugger::Breakpoint& set :
         debugger.SetLineBreakpoints(file, {lines.begin(), lines.end()}))
      if (set.line) placed.insert(set.line->line);
    lines = placed;
  }
  if (shown_file_) source_view_->ShowBreakpoints(breakpoints_[files_->ProjectPath()][*shown_file_]);
}

void SimulatorWindow::ToggleBreakpoint(std::uint32_t line) {
  if (!files_ || !shown_file_) return;
  std::set<std::uint32_t>& lines = breakpoints_[files_->ProjectPath()][*shown_file_];
  // erase gives the number of lines removed: 1 means the breakpoint was there and is now gone, 0
  // that it was not and has to be added.
  if (!lines.erase(line)) lines.insert(line);
  std::vector<Debugger::Breakpoint> results;
  if (handlers_.set_breakpoints)
    Guarded(boxes_, [&] {
      results = handlers_.set_breakpoints(*shown_file_, {lines.begin(), lines.end()});
    });
  if (!results.empty()) {
    // Where the debugger put them: a line without code moves to the next.
    std::set<std::uint32_t> placed;
    for (const Debugger::Breakpoint& set : results)
      if (set.line) placed.insert(set.line->line);
    lines = placed;
  }
  source_view_->ShowBreakpoints(lines);
}

std::string SimulatorWindow::RunToCursor(Debugger& debugger) {
  std::string commands;
  if (shown_file_) commands = debugger.RunToLine({*shown_file_, source_view_->CursorLine()});
  // No commands means the program does not move, but the action's handler has already shown it as
  // running; this brings back the stopped state and the line mark.
  if (commands.empty()) ShowStop(debugger);
  return commands;
}

void SimulatorWindow::ShowFile(PlaceFile file) {
  // Stops that follow each other in one file end here, so the file is not read and laid out again
  // at each step.
  if (!files_ || shown_file_ == file) return;
  // Set before ShowFileCoverage is called, which picks the coverage by it.
  shown_file_ = file;
  std::string path = files_->Path(PlaceExtension(file));
  std::string bytes;
  ReadWholeFile(path, bytes);
  source_view_->ShowText(ShownText(bytes));
  source_view_->ShowBreakpoints(breakpoints_[files_->ProjectPath()][file]);
  ShowFileCoverage();
  std::string title = NamePart(path);
  if (file == PlaceFile::kCompilerOutput)
    title += ": the compiler's own code, which has no line of " + NamePart(files_->ProjectPath());
  else if (file == PlaceFile::kFinalSource)
    title += ": code with no line of " + NamePart(files_->ProjectPath());
  source_title_->setText(ShownText(title));
  // Keeps the box in step when a stop or a chosen frame switched the file. It does not send
  // activated, so ShowFile is not entered again.
  source_choice_->setCurrentIndex(source_choice_->findData(static_cast<int>(file)));
}

void SimulatorWindow::ShowCoverage(std::vector<FileCoverage> coverage) {
  coverage_ = std::move(coverage);
  ShowFileCoverage();
}

// Gives the view the pass counts of the file it shows, or an empty map when coverage_ has no entry
// for it. Should two entries for that file name the same line, insert keeps the first count.
void SimulatorWindow::ShowFileCoverage() {
  std::map<std::uint32_t, std::uint64_t> passes;
  for (const FileCoverage& file : coverage_)
    if (file.place == shown_file_) passes.insert(file.lines.begin(), file.lines.end());
  source_view_->ShowCoverage(std::move(passes));
}

// Brings every part of the debug area to one stop, all from the same debugger state: the commands,
// the source line at the program counter, the panes and the port lamps.
void SimulatorWindow::ShowStop(const Debugger& debugger) {
  ShowRunning(true);
  const LineTable& table = debugger.Table();
  ShowPlace(table.PlaceOf(debugger.State().pc));
  panes_->ShowStop(debugger.State(), debugger.CallStack(), [](const StackFrame& frame) {
    // A frame whose place has no procedure is called "(start)" but still gets its line; one
    // without a place shows just "(start)" and its address.
    std::string name = frame.place && frame.place->procedure ? frame.place->procedure->name
                                                             : std::string("(start)");
    if (frame.place)
      name += "  line " + std::to_string(frame.place->line.line) + " of ." +
              std::string(PlaceExtension(frame.place->line.file));
    return ShownText(name + "  at " + Hex4(frame.address));
  });
  std::array<std::optional<std::uint8_t>, 4> levels;
  for (int port = 0; port < 4; ++port) levels[port] = debugger.State().Sfr(sfr::kPorts[port]);
  lamps_->ShowLevels(levels);
}

void SimulatorWindow::ShowPlace(const std::optional<CodePlace>& place) {
  // Code that belongs to no line takes the mark away and leaves the file on view, so no line
  // passes for the current one.
  if (!place) {
    source_view_->ShowCurrentLine(std::nullopt);
    return;
  }
  // The file comes first, since the line number counts in its text and not in the one shown
  // before.
  ShowFile(place->line.file);
  source_view_->ShowCurrentLine(place->line.line);
}

// Enables either the commands for a stopped program or Pause, never both, and neither outside
// debugging.
void SimulatorWindow::ShowRunning(bool stopped) {
  for (QAction* action : stopped_actions_) action->setEnabled(stopped && debugging_);
  pause_action_->setEnabled(!stopped && debugging_);
}

void SimulatorWindow::LoadSettings() {
  std::string line_end = settings_.Read(keys::kSimulatorLineEnd);
  // A stored text that matches no name leaves the box at its first item, "None".
  for (int i = 0; i < static_cast<int>(std::size(kLineEnds)); ++i)
    if (line_end == kLineEnds[i].name) line_end_->setCurrentIndex(i);
  until_stopped_->setChecked(StoredFlag(settings_, keys::kSimulatorUntilStopped));
  mark_covered_->setChecked(StoredFlag(settings_, keys::kSimulatorMarkCovered));
  RestoreGeometry(*this, settings_, keys::kSimulatorGeometry);
}

std::string SimulatorWindow::LineEnd() const {
  // The index is -1 while nothing is chosen; it then counts as 0, "None", and does not reach
  // before the table.
  return kLineEnds[std::max(line_end_->currentIndex(), 0)].bytes;
}

void SimulatorWindow::SendClicked() {
  std::string bytes = TextBytes(send_field_->text()) + LineEnd();
  // An empty field still sends the line end alone, as a bare Return; only with "None" is there
  // nothing to send.
  if (bytes.empty() || !handlers_.send) return;
  Guarded(boxes_, [&] { handlers_.send(bytes); });
  send_field_->clear();
}

void SimulatorWindow::ShowProject(const std::string& project) {
  // The same project shown again keeps its file on view. For another one, shown_file_ is emptied
  // so that ShowFile loads even the same kind of file; breakpoints_ keeps the former project's
  // lines under its path.
  if (!files_ || files_->ProjectPath() != project) {
    files_.emplace(project);
    shown_file_.reset();
  }
  setWindowTitle(ShownText(NamePart(project) + " - Simulator"));
}

void SimulatorWindow::RunStarted() {
  terminal_->Clear();
  // No level for any of the four ports, so the last run's do not stay on the lamps.
  lamps_->ShowLevels({});
  lamps_->ShowOutside({0xFF, 0xFF, 0xFF, 0xFF});
  ShowProgress(0, 0, 0);
  end_label_->clear();
  run_again_button_->setEnabled(false);
  stop_button_->setEnabled(true);
  // Enabled before it is given the focus, which a disabled widget cannot take.
  send_field_->setEnabled(true);
  send_field_->setFocus();
}

void SimulatorWindow::ShowTimingNote(const std::optional<std::string>& note) {
  timing_note_label_->setText(note ? ShownText("Note: " + *note) : QString());
  timing_note_label_->setVisible(note.has_value());
}

void SimulatorWindow::ShowProgress(double seconds, std::uint64_t clocks, double speed) {
  time_label_->setText(ShownText("Simulated time: " + SimulatedSecondsText(seconds)));
  clocks_label_->setText(ShownText("Clock cycles: " + GroupedDecimal(clocks)));
  // A speed of 0, which RunStarted passes before anything is measured, shows as a dash.
  speed_label_->setText(speed > 0 ? ShownText("Speed: " + SpeedText(speed) + " x real time")
                                  : QString("Speed: -"));
}

void SimulatorWindow::RunEnded(const std::vector<std::string>& lines) {
  std::string text;
  // The line break goes before each line but the first: "a" and "b" become two lines with no empty
  // one at either end.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  end_label_->setText(ShownText(text));
  run_again_button_->setEnabled(true);
  // The button's state is the window's record of whether a run goes: Esc, Shift+F5 and closeEvent
  // all act by it, so it has to change here and in RunStarted.
  stop_button_->setEnabled(false);
  send_field_->setEnabled(false);
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
  Guarded(boxes_, [this] { StoreGeometry(*this, settings_, keys::kSimulatorGeometry); });
  // A run does not go on behind a closed window; once it has ended, the button is off and closing
  // calls no handler.
  if (handlers_.stop && stop_button_->isEnabled()) Guarded(boxes_, handlers_.stop);
  event->accept();
}

}  // namespace merrow
