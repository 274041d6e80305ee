/*
 * Shows a stopped chip's registers, internal RAM and call stack, with values that differ from the
 * previous stop in another colour. ShowStop() drives it all: it redraws both value panes against
 * the remembered state, refills the stack list, and then remembers the new state. A click on a
 * stack row hands the frame of that row to the callback, if one is set.
 */
#include "ui/DebugPanes.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/TextRules.h"
#include "debugger/RegisterList.h"
#include "ui/TextBridge.h"

namespace merrow {

DebugPanes::DebugPanes(QWidget* parent) : QWidget(parent) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  registers_ = new QTreeWidget(this);
  registers_->setObjectName("registersPane");
  registers_->setColumnCount(2);
  registers_->setHeaderLabels({"Register", "Value"});
  registers_->setRootIsDecorated(false);
  registers_->setFont(fixed);
  registers_->setToolTip("The registers at the stop; red: changed since the stop before");

  internal_ram_ = new QTextEdit(this);
  internal_ram_->setObjectName("internalRamPane");
  internal_ram_->setReadOnly(true);
  internal_ram_->setLineWrapMode(QTextEdit::NoWrap);
  internal_ram_->setFont(fixed);
  internal_ram_->setToolTip("Internal RAM from 00, 16 bytes a row; red: changed");

  call_stack_ = new QListWidget(this);
  call_stack_->setObjectName("callStackPane");
  call_stack_->setToolTip("The procedures called, the innermost first: click one to see its place");
  connect(call_stack_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int row = call_stack_->row(item);
    // Rows and frames_ share their numbering because ShowStop() fills both together, in the same
    // order.
    if (chosen_ && row >= 0 && row < static_cast<int>(frames_.size())) chosen_(frames_[row]);
  });

  auto* tabs = new QTabWidget(this);
  tabs->addTab(registers_, "&Registers");
  tabs->addTab(internal_ram_, "Internal R&AM");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs, 3);
  layout->addWidget(new QLabel("Call stack:", this));
  layout->addWidget(call_stack_, 1);
}

void DebugPanes::ShowStop(const ChipState& state, const std::vector<StackFrame>& frames,
                          const std::function<QString(const StackFrame&)>& frame_name) {
  ShowRegisters(state);
  ShowInternalRam(state);
  frames_ = frames;
  call_stack_->clear();
  for (const StackFrame& frame : frames_) call_stack_->addItem(frame_name(frame));
  // Must stay last: both panes compare with last_, and set any earlier it would equal the new
  // state and nothing would be marked.
  last_ = state;
}

void DebugPanes::ShowRegisters(const ChipState& state) {
  std::vector<ShownRegister> now = RegisterList(state);
  std::vector<ShownRegister> before;
  // At the first stop there is nothing to compare with, so the list stays empty and no value is
  // marked.
  if (last_) before = RegisterList(*last_);
  registers_->clear();
  for (size_t i = 0; i < now.size(); ++i) {
    auto* item = new QTreeWidgetItem(registers_, {ShownText(now[i].name), ShownText(now[i].value)});
    if (now[i].flag) item->setText(0, "  " + item->text(0));
    // Entries are paired by position and compared as shown text; an entry with no partner in the
    // earlier list stays unmarked.
    if (i < before.size() && before[i].value != now[i].value)
      item->setForeground(1, ChangedColour());
  }
  registers_->resizeColumnToContents(0);
}

void DebugPanes::ShowInternalRam(const ChipState& state) {
  QString html = "<pre>";
  QString changed = ChangedColour().name();
  // iram_top is the last address, not the size: 127 gives 8 rows and 255 gives 16. The counter is
  // wider than a byte, so after row 240 it reaches 256 and the loop ends instead of wrapping to 0.
  for (unsigned row = 0; row <= state.iram_top; row += 16) {
    html += ShownText(Hex2(row)) + ":";
    for (unsigned at = row; at < row + 16 && at <= state.iram_top; ++at) {
      QString value = ShownText(Hex2(state.iram[at]));
      if (last_ && last_->iram[at] != state.iram[at])
        html += " <span style=\"color:" + changed + "\">" + value + "</span>";
      else
        html += " " + value;
    }
    html += "\n";
  }
  // The pre element keeps the spaces and line ends that form the columns and rows.
  internal_ram_->setHtml(html + "</pre>");
}

}  // namespace merrow
