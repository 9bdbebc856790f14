#include <gtest/gtest.h>

#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "diceroller/dice_roller_fixture.h"

namespace korvath {
namespace {

using testing::WhenModal;

// Runs `action` on the next message box, whatever shows before it.
void WhenMessageBox(std::function<void(QMessageBox*)> action) {
  testing::WhenShown([] { return qobject_cast<QMessageBox*>(testing::ActiveModal()); },
                     [action = std::move(action)](QWidget* box) { action(static_cast<QMessageBox*>(box)); });
}

class SavedCodesTest : public testing::DiceRollerTest {
 protected:
  QMenu* Options() const { return testing::Find<QMenu>(window_, "mnuOptions"); }
  // The saved codes as the Options menu lists them.
  QStringList Listed() const {
    QStringList said;
    for (const QAction* action : Options()->actions())
      if (action->objectName().startsWith("mnuOptionsSavedCode"))
        said << action->text() + (action->shortcut().isEmpty() ? "" : " " + action->shortcut().toString());
    return said;
  }
  // "Save Code..." with the answers of the name dialog, one a showing.
  void SaveCode(QStringList names) {
    AnswerNameDialog(std::move(names));
    Command("mnuOptionsSaveCode")->trigger();
  }
  static void AnswerNameDialog(QStringList names) {
    WhenModal([names](QWidget* modal) mutable {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
      const QString name = names.takeFirst();
      dialog->setTextValue(name);
      // A name that cannot be used is told in a box, then asked again.
      if (!names.isEmpty())
        WhenMessageBox([names](QMessageBox* box) {
          box->close();
          AnswerNameDialog(names);
        });
      dialog->accept();
    });
  }
};

TEST_F(SavedCodesTest, SaveCodeNamesTheCodeAndTheMenuAndKeysBringItBack) {
  Show();
  EXPECT_FALSE(Command("mnuOptionsSaveCode")->isEnabled());  // nothing to save yet
  CodeBox()->setText("8d6");
  ASSERT_TRUE(Command("mnuOptionsSaveCode")->isEnabled());
  SaveCode({"Fireball"});
  EXPECT_EQ(ReadCodes(), "Fireball: 8d6\n");
  CodeBox()->setText("1d8+2");
  SaveCode({"Sword & Board"});
  EXPECT_EQ(ReadCodes(), "Fireball: 8d6\nSword & Board: 1d8+2\n");
  EXPECT_EQ(Listed(), (QStringList{"&1 Fireball: 8d6 Ctrl+1", "&2 Sword && Board: 1d8+2 Ctrl+2"}));

  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  CodeBox()->setFocus();
  CodeBox()->clear();
  QTest::keySequence(&window_, QKeySequence("Ctrl+1"));
  EXPECT_EQ(CodeBox()->text(), "8d6");
  Command("mnuOptionsSavedCode2")->trigger();
  EXPECT_EQ(CodeBox()->text(), "1d8+2");
}

// Only the first nine have keys; the others are listed all the same.
TEST_F(SavedCodesTest, TheFirstNineHaveKeys) {
  std::string bytes;
  for (int i = 1; i <= 11; ++i)
    bytes += "c" + std::to_string(i) + ": d" + std::to_string(i) + "\n";
  WriteCodes(bytes);
  Show();
  const QStringList listed = Listed();
  ASSERT_EQ(listed.size(), 11);
  EXPECT_EQ(listed[8], "&9 c9: d9 Ctrl+9");
  EXPECT_EQ(listed[9], "c10: d10");
}

// A name that cannot be used is refused with the reason and asked again; a
// name already used asks before its code is replaced.
TEST_F(SavedCodesTest, ANameIsCheckedAndAReplacementAsked) {
  WriteCodes("# mine\nFireball: 6d6\n");
  Show();
  CodeBox()->setText("8d6");
  SaveCode({"a:b", "#x", "Blast"});
  EXPECT_EQ(ReadCodes(), "# mine\nFireball: 6d6\nBlast: 8d6\n");

  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    QString question;
    AnswerNameDialog({"fireball"});
    WhenMessageBox([&question, answer](QMessageBox* box) {
      question = box->text();
      box->button(answer)->click();
    });
    Command("mnuOptionsSaveCode")->trigger();
    EXPECT_TRUE(question.contains("\u201cFireball\u201d is saved as 6d6")) << question.toStdString();
    EXPECT_EQ(ReadCodes(), answer == QMessageBox::No ? "# mine\nFireball: 6d6\nBlast: 8d6\n"
                                                     : "# mine\nfireball: 8d6\nBlast: 8d6\n");
  }
}

// The bad lines of a file edited by hand are told with their numbers, once,
// and every good line still counts; the menu keeps the report at hand.
TEST_F(SavedCodesTest, BadLinesAreToldAndSkipped) {
  WriteCodes("Fireball: 8d6\nSword 1d8\n: 3d6\nHeal: 2d4+2\n");
  Show();
  EXPECT_EQ(Listed(), (QStringList{"&1 Fireball: 8d6 Ctrl+1", "&2 Heal: 2d4+2 Ctrl+2"}));
  ASSERT_TRUE(Hint()->isVisible());
  EXPECT_EQ(Hint()->text(), "dice-codes.txt: 2 lines skipped");
  EXPECT_TRUE(Hint()->toolTip().contains("line 2: no ':' between a name and a code (\u201cSword 1d8\u201d)"))
      << Hint()->toolTip().toStdString();
  EXPECT_TRUE(Hint()->toolTip().contains("line 3: no name before the ':'"));

  QAction* report = Command("mnuOptionsSkippedCodes");
  ASSERT_TRUE(report->isVisible());
  QString shown;
  WhenMessageBox([&shown](QMessageBox* box) {
    shown = box->text();
    box->close();
  });
  report->trigger();
  EXPECT_TRUE(shown.contains("line 2: no ':'")) << shown.toStdString();

  // Told once: showing the window again says nothing new.
  CodeBox()->setText("3d6");
  window_.hide();
  Show();
  EXPECT_FALSE(Hint()->isVisible());

  // Mended by hand while the window is open: the menu reads it as it opens.
  WriteCodes("Fireball: 8d6\nSword: 1d8\n");
  emit Options()->aboutToShow();
  EXPECT_EQ(Listed(), (QStringList{"&1 Fireball: 8d6 Ctrl+1", "&2 Sword: 1d8 Ctrl+2"}));
  EXPECT_FALSE(report->isVisible());
}

// A saved codes file that cannot be read is told and never written over.
TEST_F(SavedCodesTest, AFileThatCannotBeReadIsLeftAlone) {
  std::filesystem::create_directory(CodesFile());
  Show();
  ASSERT_TRUE(Hint()->isVisible());
  EXPECT_EQ(Hint()->text(), "dice-codes.txt cannot be read");
  EXPECT_TRUE(Hint()->toolTip().contains("is a folder, not a file"));
  EXPECT_TRUE(Command("mnuOptionsSkippedCodes")->isVisible());

  CodeBox()->setText("8d6");
  QString said;
  AnswerNameDialog({"Fireball"});
  WhenMessageBox([&said](QMessageBox* box) {
    said = box->text();
    box->close();
  });
  Command("mnuOptionsSaveCode")->trigger();
  EXPECT_TRUE(said.contains("is a folder, not a file")) << said.toStdString();
  EXPECT_TRUE(std::filesystem::is_directory(CodesFile()));
}

}  // namespace
}  // namespace korvath
