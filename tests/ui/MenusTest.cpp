// The window's menus: each letter that Alt or a menu's keyboard takes
// reaches one item.

#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>

#include "WindowFixture.h"

namespace merrow::test {
namespace {

using Menus = WindowTest;

/// The items of `actions` by their letter; an item without one is left out.
std::multimap<std::string, std::string> ByLetter(const QList<QAction*>& actions) {
  std::multimap<std::string, std::string> items;
  for (QAction* action : actions) {
    QString letter = QKeySequence::mnemonic(action->text()).toString();
    if (!letter.isEmpty()) items.emplace(letter.toStdString(), action->text().toStdString());
  }
  return items;
}

/// The letters that more than one of `items` takes, with the items.
std::string Clashes(const std::multimap<std::string, std::string>& items) {
  std::string clashes;
  for (const auto& [letter, text] : items)
    if (items.count(letter) > 1) clashes += letter + ": " + text + "\n";
  return clashes;
}

TEST_F(Menus, EachLetterTakesOneItem) {
  StartUp();
  QMenuBar* bar = Main().menuBar();
  EXPECT_EQ(Clashes(ByLetter(bar->actions())), "");
  for (QAction* title : bar->actions()) {
    ASSERT_NE(title->menu(), nullptr);
    EXPECT_EQ(Clashes(ByLetter(title->menu()->actions())), "") << title->text().toStdString();
  }
}

}  // namespace
}  // namespace merrow::test
