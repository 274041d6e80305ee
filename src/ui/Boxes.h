#pragma once

#include <QMessageBox>
#include <exception>
#include <memory>
#include <string>

#include "common/Failure.h"
#include "common/ProcessingLog.h"

namespace merrow {

/// The caption of every window and box: the program's title.
inline constexpr const char* kProgramTitle = "Pascal for 8051";

/// The two boxes a handler shows: the message box for an expected condition
/// (through MessageSink, as the runs report it) and the error box for a
/// failure. Replaceable, so that tests see what would be shown.
class Boxes : public MessageSink {
 public:
  /// Shows `text` in the error box, exactly as given.
  virtual void ShowError(const std::string& text) = 0;
};

/// The real boxes, shown modally.
class DialogBoxes : public Boxes {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
};

/// The message box: captioned with the program's title, no icon, one OK
/// button that both Enter and Esc press. Without an owner it is centred on
/// the screen.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text);

/// The error box: like the message box, with the stop icon.
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& text);

/// Runs the work of one handler. A failure that leaves it is shown in the
/// error box with the full-stop rule, and the program goes on: nothing
/// escapes into the event loop.
template <typename Work>
void Guarded(Boxes& boxes, Work&& work) {
  try {
    work();
  } catch (const Failure& failure) {  // its whole text: it may quote a NUL byte
    boxes.ShowError(ShownFailure(failure));
  } catch (const std::exception& failure) {
    boxes.ShowError(WithFullStop(failure.what()));
  } catch (...) {
    boxes.ShowError("Unknown failure.");
  }
}

/// A slot that runs `work` as a guarded handler.
template <typename Work>
auto GuardedSlot(Boxes& boxes, Work work) {
  return [&boxes, work] { Guarded(boxes, work); };
}

}  // namespace merrow
