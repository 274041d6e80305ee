#include "ui/SimulatorWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/FileSystem.h"
#include "memory/MapText.h"
#include "simulator/SimulatorUnits.h"
#include "ui/StoredGeometry.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

/// The line ends the send field offers: the setting's text and the bytes.
struct LineEndChoice {
  const char* name;
  const char* bytes;
};
constexpr LineEndChoice kLineEnds[] = {{"None", ""}, {"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};

/// The lines the closing text has room for: how the run ended and the
/// ports, each wrapped once.
constexpr int kEndLines = 4;

std::string SpeedText(double speed) {
  char text[32];
  std::snprintf(text, sizeof text, speed >= 10 ? "%.0f" : "%.2f", speed);
  return text;
}

}  // namespace

SimulatorWindow::SimulatorWindow(Settings& settings, Boxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), boxes_(boxes) {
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
  auto* figures_layout = new QVBoxLayout(figures);
  figures_layout->addWidget(time_label_);
  figures_layout->addWidget(clocks_label_);
  figures_layout->addWidget(speed_label_);
  figures_layout->addWidget(timing_note_label_);
  figures_layout->addWidget(end_label_, 1, Qt::AlignTop);
  figures_layout->addWidget(until_stopped_);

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
  layout->addWidget(terminal_, 1);
  layout->addLayout(send_row);
  layout->addLayout(lower);
  layout->addLayout(buttons);
  resize(640, 520);

  connect(send_field_, &QLineEdit::returnPressed, this, [this] { SendClicked(); });
  connect(line_end_, &QComboBox::activated, this, [this](int index) {
    Guarded(boxes_, [&] { settings_.Write(keys::kSimulatorLineEnd, kLineEnds[index].name); });
  });
  connect(until_stopped_, &QCheckBox::clicked, this, [this](bool checked) {
    Guarded(boxes_, [&] { settings_.Write(keys::kSimulatorUntilStopped, FlagText(checked)); });
  });
  connect(run_again_button_, &QPushButton::clicked, this, [this] {
    if (handlers_.run_again) Guarded(boxes_, handlers_.run_again);
  });
  // Esc stops here as Build > Stop does in the main window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, stop_button_, &QPushButton::click);
  connect(stop_button_, &QPushButton::clicked, this, [this] {
    if (handlers_.stop) Guarded(boxes_, handlers_.stop);
  });
  lamps_->OnPinClicked([this](int port, int bit) {
    if (handlers_.pin_clicked) Guarded(boxes_, [&] { handlers_.pin_clicked(port, bit); });
  });
  RunEnded({});
}

void SimulatorWindow::LoadSettings() {
  std::string line_end = settings_.Read(keys::kSimulatorLineEnd);
  for (int i = 0; i < static_cast<int>(std::size(kLineEnds)); ++i)
    if (line_end == kLineEnds[i].name) line_end_->setCurrentIndex(i);
  until_stopped_->setChecked(StoredFlag(settings_, keys::kSimulatorUntilStopped));
  RestoreGeometry(*this, settings_, keys::kSimulatorGeometry);
}

std::string SimulatorWindow::LineEnd() const {
  return kLineEnds[std::max(line_end_->currentIndex(), 0)].bytes;
}

void SimulatorWindow::SendClicked() {
  std::string bytes = TextBytes(send_field_->text()) + LineEnd();
  if (bytes.empty() || !handlers_.send) return;
  Guarded(boxes_, [&] { handlers_.send(bytes); });
  send_field_->clear();
}

void SimulatorWindow::ShowProject(const std::string& project) {
  setWindowTitle(ShownText(NamePart(project) + " - Simulator"));
}

void SimulatorWindow::RunStarted() {
  terminal_->Clear();
  lamps_->ShowLevels({});
  lamps_->ShowOutside({0xFF, 0xFF, 0xFF, 0xFF});
  ShowProgress(0, 0, 0);
  end_label_->clear();
  run_again_button_->setEnabled(false);
  stop_button_->setEnabled(true);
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
  speed_label_->setText(speed > 0 ? ShownText("Speed: " + SpeedText(speed) + " x real time")
                                  : QString("Speed: -"));
}

void SimulatorWindow::RunEnded(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  end_label_->setText(ShownText(text));
  run_again_button_->setEnabled(true);
  stop_button_->setEnabled(false);
  send_field_->setEnabled(false);
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
  Guarded(boxes_, [this] { StoreGeometry(*this, settings_, keys::kSimulatorGeometry); });
  if (handlers_.stop && stop_button_->isEnabled()) Guarded(boxes_, handlers_.stop);
  event->accept();
}

}  // namespace merrow
