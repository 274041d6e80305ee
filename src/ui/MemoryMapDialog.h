#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "memory/MemoryMap.h"
#include "ui/MemoryBar.h"

namespace merrow {

/// Build > Memory Map: the picture of the chip's program memory over the
/// map's text as merrow-cli map prints it. Not modal.
class MemoryMapDialog : public QDialog {
 public:
  explicit MemoryMapDialog(QWidget* parent);

  /// Shows `map` of the project at `program_path`.
  void ShowMap(const MemoryMap& map, const std::string& program_path);

 private:
  /// Makes the dialog wide enough that none of `lines` is cut.
  void WidenForLines(const std::vector<std::string>& lines);

  MemoryBar* bar_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
};

}  // namespace merrow
