/*
 * Checks the boxes the user sees for messages and errors. The first test builds real boxes and
 * presses keys on them; the second throws from handlers run by Guarded and reads the texts that a
 * recorder collected instead of showing them.
 */
#include <QMessageBox>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "ui/Appearance.h"
#include "ui/Boxes.h"

namespace merrow::test {
namespace {

TEST(Boxes, MessageAndErrorBoxesHaveOneOkThatEnterAndEscPress) {
  struct Case {
    std::unique_ptr<QMessageBox> box;
    QMessageBox::Icon icon;
  };
  // New boxes are made for each key, since a key press closes the box.
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    Case cases[] = {{MakeMessageBox("File <b> & more"), QMessageBox::NoIcon},
                    {MakeErrorBox("File <b> & more"), QMessageBox::Critical}};
    for (Case& c : cases) {
      EXPECT_EQ(c.box->windowTitle(), "Pascal for 8051");
      EXPECT_EQ(c.box->icon(), c.icon);
      EXPECT_EQ(c.box->text(), "File <b> & more");
      EXPECT_EQ(c.box->textFormat(), Qt::PlainText);
      ASSERT_EQ(c.box->buttons().size(), 1);
      EXPECT_EQ(c.box->standardButton(c.box->buttons()[0]), QMessageBox::Ok);
      // As plain as the windows: their font, and no icon on the button.
      EXPECT_EQ(c.box->font(), DesignFont());
      EXPECT_TRUE(c.box->buttons()[0]->icon().isNull());
      // Without this the check for a hidden box would pass even if the key did nothing.
      c.box->show();
      QTest::keyClick(c.box.get(), static_cast<Qt::Key>(key));
      EXPECT_FALSE(c.box->isVisible()) << key;
      EXPECT_EQ(c.box->clickedButton(), c.box->buttons()[0]);
    }
  }
}

TEST(Boxes, AFailureLeavingAHandlerIsShownWithTheFullStopRule) {
  RecordingBoxes boxes;
  Guarded(boxes, [] { throw Failure(kFileNotFound, "File not found"); });
  Guarded(boxes, [] { throw Failure("Ends with a full stop."); });
  Guarded(boxes, [] { throw std::runtime_error("Plain std"); });
  // A handler that returns normally adds no error: five calls give four texts.
  Guarded(boxes, [] {});
  using namespace std::string_literals;
  // The s suffix keeps both zero bytes; a plain C string would end at the first.
  Guarded(boxes, [] { throw Failure("'$80\0\0' is not a valid integer value"s); });
  EXPECT_EQ(boxes.errors,
            (std::vector<std::string>{"File not found.", "Ends with a full stop.", "Plain std.",
                                      "'$80\0\0' is not a valid integer value."s}));
}

}  // namespace
}  // namespace merrow::test
