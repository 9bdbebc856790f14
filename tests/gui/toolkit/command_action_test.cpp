// A command is one action: its button shows what the action holds and
// triggers it, and a tool window's Close also takes Escape.
#include "gui/toolkit/command_action.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace korvath {
namespace {

TEST(CommandAction, TheButtonShowsAndTriggersItsAction) {
  QWidget window;
  // AddCommand gives the action its object name and puts it in the window's own action list.
  QAction* reroll = AddCommand(&window, "cmdRerollStats", "&Reroll Stats (3)");
  EXPECT_EQ(reroll->objectName(), "cmdRerollStats");
  EXPECT_TRUE(window.actions().contains(reroll));
  auto* button = new QPushButton(&window);
  ShowOnButton(button, reroll);
  EXPECT_EQ(button->text(), "&Reroll Stats (3)");
  // With no tool tip set on the action, the button's tip stays empty rather than taking the
  // action's text.
  EXPECT_TRUE(button->toolTip().isEmpty());

  QSignalSpy triggered(reroll, &QAction::triggered);
  button->click();
  EXPECT_EQ(triggered.count(), 1);

  // These changes come after ShowOnButton ran, so the button must follow each later change of the
  // action, not only its state at binding.
  reroll->setText("&Reroll Stats (2)");
  reroll->setToolTip("Roll the stats again");
  reroll->setEnabled(false);
  EXPECT_EQ(button->text(), "&Reroll Stats (2)");
  EXPECT_EQ(button->toolTip(), "Roll the stats again");
  EXPECT_FALSE(button->isEnabled());
  button->click();  // a disabled button does nothing
  EXPECT_EQ(triggered.count(), 1);
}

TEST(CommandAction, CloseTakesEscape) {
  QWidget window;
  // CloseOnEscape appends Escape after the given Alt+F4 and keeps that shortcut, in that order.
  QAction* close = AddCommand(&window, "cmdClose", "&Close", QKeySequence(Qt::ALT | Qt::Key_F4));
  CloseOnEscape(close);
  EXPECT_EQ(close->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::Key_Escape)}));
  QSignalSpy triggered(close, &QAction::triggered);
  window.show();
  // A shortcut fires only in the active window, so the test waits for activation before pressing
  // Escape.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(triggered.count(), 1);
}

}  // namespace
}  // namespace korvath
