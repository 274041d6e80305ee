#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Settings.h"
#include "ui/Boxes.h"
#include "ui/PortLamps.h"
#include "ui/SerialTerminal.h"

namespace merrow {

/// The Simulator window, one for the runs of the project: the serial
/// terminal with the field that sends to the program, the ports' lamps,
/// the simulated time, clock cycles and speed, and at the end how the run
/// ended. Run Again and Stop go to its owner, which runs the simulator;
/// closing the window stops the run too. Not modal. Its geometry, the
/// line end of the field and "Run until stopped" are kept in the settings.
class SimulatorWindow : public QWidget {
 public:
  /// What the window asks of whoever runs the simulator.
  struct Handlers {
    std::function<void()> run_again;
    std::function<void()> stop;
    /// Bytes for the program's serial input.
    std::function<void(const std::string& bytes)> send;
    std::function<void(int port, int bit)> pin_clicked;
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
  /// True when the run goes on until Stop even where a time limit is set.
  bool UntilStopped() const { return until_stopped_->isChecked(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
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
  QPushButton* run_again_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
};

}  // namespace merrow
