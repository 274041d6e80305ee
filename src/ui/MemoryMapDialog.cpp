#include "ui/MemoryMapDialog.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include "memory/MapText.h"
#include "ui/Boxes.h"
#include "ui/TextBridge.h"

namespace merrow {

MemoryMapDialog::MemoryMapDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("memoryMapDialog");
  bar_ = new MemoryBar(this);
  bar_->setObjectName("memoryBar");
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("memoryMapText");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* close = new QPushButton("Close", this);
  close->setObjectName("closeButton");
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(text_, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(520, 340);
}

void MemoryMapDialog::ShowMap(const MemoryMap& map, const std::string& program_path) {
  setWindowTitle(ShownText("Memory Map - " + program_path));
  bar_->ShowMap(map);
  std::string text;
  for (const std::string& line : MapLines(map)) text += line + "\n";
  text_->setPlainText(ShownText(text));
}

}  // namespace merrow
