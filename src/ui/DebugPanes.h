#pragma once

#include <QListWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "debugger/CallStack.h"
#include "debugger/ChipState.h"

namespace merrow {

/// What the Simulator window shows of the chip at a stop: the registers,
/// the internal RAM as hex rows and the call stack. A value that changed
/// since the stop before is drawn in a second colour.
class DebugPanes : public QWidget {
 public:
  /// Told of a click on a frame of the call stack.
  using FrameChosen = std::function<void(const StackFrame& frame)>;

  explicit DebugPanes(QWidget* parent);

  void OnFrameChosen(FrameChosen chosen) { chosen_ = std::move(chosen); }
  /// Shows `state` and its call stack, each frame named by `frame_name`.
  void ShowStop(const ChipState& state, const std::vector<StackFrame>& frames,
                const std::function<QString(const StackFrame&)>& frame_name);
  /// A new run: nothing counts as changed at its first stop.
  void Forget() { last_.reset(); }

  /// The colour of a changed value.
  static QColor ChangedColour() { return {200, 0, 0}; }

 private:
  void ShowRegisters(const ChipState& state);
  void ShowInternalRam(const ChipState& state);

  QTreeWidget* registers_;
  QTextEdit* internal_ram_;
  QListWidget* call_stack_;
  std::optional<ChipState> last_;
  std::vector<StackFrame> frames_;
  FrameChosen chosen_;
};

}  // namespace merrow
