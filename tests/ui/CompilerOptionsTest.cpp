#include <QLabel>

#include "WindowFixture.h"

namespace merrow::test {
namespace {

using CompilerOptions = WindowTest;

// OK stores a start address of four hex digits or none; anything else is
// refused in the dialog. Return presses OK; Cancel puts back what is stored.
TEST_F(CompilerOptions, ChecksTheStartAddressAndHasOkAndCancel) {
  Stored().Write(keys::kCompilerPath, "/opt/tandor/TANDOR.EXE");
  StartUp();
  QWidget& dialog = OptionsDialog();
  dialog.show();
  EXPECT_EQ(Find<QLabel>(dialog, "compilerPathLabel")->text().toStdString(),
            "Compiler : /opt/tandor/TANDOR.EXE");
  auto* problem = Find<QLabel>(dialog, "startAddressProblem");
  struct Case {
    const char* typed;
    bool taken;
  } const cases[] = {{"G0Z1", false}, {"12345", false}, {"80", false},
                     {"c000", true},  {"", true},       {"8000", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.show();
    StartField()->setText(c.typed);
    StartField()->setFocus();
    QTest::keyClick(StartField(), Qt::Key_Return);  // presses OK
    EXPECT_EQ(dialog.isVisible(), !c.taken);
    EXPECT_EQ(problem->text().isEmpty(), c.taken) << problem->text().toStdString();
    if (c.taken) {
      EXPECT_EQ(Stored().Read(keys::kCompilerStart), c.typed);
    }
  }
  EXPECT_EQ(problem->text().toStdString(), "");

  dialog.show();
  StartField()->setText("4000");
  QTest::mouseClick(Box("debugCheckBox"), Qt::LeftButton);
  Click(dialog, "cancelButton");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(StartField()->text().toStdString(), "8000");
  EXPECT_FALSE(Box("debugCheckBox")->isChecked());
  EXPECT_EQ(Stored().Read(keys::kCompilerStart), "8000");
}

}  // namespace
}  // namespace merrow::test
