// The character sheet window: its layout and scrolling, and every command
// driven as the player drives it, modal windows included.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "core/data/loader.h"
#include "core/sheet/character_file.h"
#include "core/sheet/recent_files.h"
#include "core/sheet/recovery_copy.h"
#include "core/sheet/sheet_session.h"
#include "core/sheet/sheet_values.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/export/print_window.h"
#include "gui/sheet/abilities_window.h"
#include "gui/sheet/race_window.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/focus_ring.h"
#include "gui/toolkit/look.h"
#include "window_test_support.h"

QT_BEGIN_NAMESPACE
// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace korvath {
namespace {

using testing::Program;
using testing::WhenShown;

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i)
    items << list->item(i)->text();
  return items;
}

// Focuses `list` with row `row` as its current entry, not selected, as the
// arrow keys leave it.
void MarkCurrent(QListWidget* list, int row) {
  list->setFocus();
  list->clearSelection();
  list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

// Types `text`, letters beyond ASCII included, as key presses that carry it.
void TypeText(QWidget* box, const QString& text) {
  box->setFocus();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

// The player's state folder in a folder of the test's own while it lives
// ($XDG_STATE_HOME/korvath), and back to the one before after it.
class StateHome {
 public:
  StateHome() : before_(qgetenv("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(home_.path()));
  }
  ~StateHome() { qputenv("XDG_STATE_HOME", before_); }
  StateHome(const StateHome&) = delete;
  StateHome& operator=(const StateHome&) = delete;
  QString File(const QString& name) const { return home_.path() + "/korvath/" + name; }

 private:
  QTemporaryDir home_;
  QByteArray before_;
};

class SheetTest : public ::testing::Test {
 protected:
  explicit SheetTest(int maxReroll = 2, GameData data = testing::SmallWorld())
      : program_(maxReroll, std::move(data)), sheet_(program_.windows->Main()) {}

  // "&Create a New Character!" with race list position `racePosition` picked in
  // the race window; -1 leaves the window's selection as it is. Changes not yet
  // saved are discarded when the question comes, unless `discard` is false
  // (the caller answers it).
  void NewCharacter(int racePosition, bool discard = true) {
    if (discard && program_.session.HasCharacter() && program_.session.Modified())
      AnswerBox(QMessageBox::Discard);
    bool created = false;
    WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
              [&](QWidget* window) {
                if (racePosition >= 0)
                  testing::Find<QComboBox>(*window, "cboRace")->setCurrentIndex(racePosition);
                QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdCreate"), Qt::LeftButton);
                created = true;
              });
    QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
    ASSERT_TRUE(created) << "the race window was not shown";
  }

  // The player picks class list position p (as a click in the open list does).
  void PickClass(int position) {
    cboClass()->setCurrentIndex(position);
    emit cboClass()->activated(position);
  }

  // Picks a class the class rules refuse: answers the message box and returns
  // its title and text.
  std::pair<QString, QString> PickRefusedClass(int position) {
    std::pair<QString, QString> shown;
    WhenShown(testing::ActiveModal, [&](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
      shown = {box->windowTitle(), box->text()};
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    PickClass(position);
    return shown;
  }

  void ExpectSheetShows(const CharacterRecord& record) {
    const SheetValues values = ComputeSheetValues(record, program_.data);
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(txtStat(i)->text().toStdString(), values.stats[i]) << i;
    for (int i = 0; i < 14; ++i)
      EXPECT_EQ(txtOther(i)->text().toStdString(), values.otherInformation[i]) << i;
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(txtBP(i)->text().toStdString(), values.bodyPoints[i]) << i;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(txtDamage(i)->text().toStdString(), values.damages[i]) << i;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(txtProbability(i)->text().toStdString(), values.probabilities[i]) << i;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(txtSpecialSkills(i)->text().toStdString(), values.specialSkills[i]) << i;
  }

  // Puts `strength` in place of the character's rolled Physical Strength, as
  // a character file that holds it would.
  void SetStrength(const std::string& strength) {
    SheetState state = program_.session.State();
    state.record.base[Value::PhysicalStrength] = strength;
    program_.session.Restore(state);
  }

  // The sheet's controls, found by their names as txtStat(i) reads txtStat(i).
  template <typename Control>
  Control* Named(const QString& name) const {
    return testing::Find<Control>(sheet_, name);
  }
  QLineEdit* txtItem(int i) const { return Named<QLineEdit>(QString("txtItem%1").arg(i)); }
  QLineEdit* txtStat(int i) const { return Named<QLineEdit>(QString("txtStat%1").arg(i)); }
  QLineEdit* txtOther(int i) const { return Named<QLineEdit>(QString("txtOther%1").arg(i)); }
  QLineEdit* txtDamage(int i) const { return Named<QLineEdit>(QString("txtDamage%1").arg(i)); }
  QLineEdit* txtProbability(int i) const { return Named<QLineEdit>(QString("txtProbability%1").arg(i)); }
  QLineEdit* txtSpecialSkills(int i) const { return Named<QLineEdit>(QString("txtSpecialSkills%1").arg(i)); }
  QLineEdit* txtBP(int i) const { return Named<QLineEdit>(QString("txtBP%1").arg(i)); }
  QWidget* picContainer(int i) const { return Named<QWidget>(QString("picContainer%1").arg(i)); }
  QLabel* lblSectionTitle(int i) const { return Named<QLabel>(QString("lblSectionTitle%1").arg(i)); }
  QComboBox* cboAlignment() const { return Named<QComboBox>("cboAlignment"); }
  QComboBox* cboClass() const { return Named<QComboBox>("cboClass"); }
  QPushButton* cmdNewCharacter() const { return Named<QPushButton>("cmdNewCharacter"); }
  QPushButton* cmdDiceRoller() const { return Named<QPushButton>("cmdDiceRoller"); }
  QPushButton* cmdPrint() const { return Named<QPushButton>("cmdPrint"); }
  QPushButton* cmdHelp() const { return Named<QPushButton>("cmdHelp"); }
  QPushButton* cmdOptions() const { return Named<QPushButton>("cmdOptions"); }
  QPushButton* cmdAbout() const { return Named<QPushButton>("cmdAbout"); }
  QPushButton* cmdQuit() const { return Named<QPushButton>("cmdQuit"); }
  QPushButton* cmdSave() const { return Named<QPushButton>("cmdSave"); }
  QPushButton* cmdSaveAs() const { return Named<QPushButton>("cmdSaveAs"); }
  QLabel* lblCharacterFile() const { return Named<QLabel>("lblCharacterFile"); }
  QPushButton* cmdOpen() const { return Named<QPushButton>("cmdOpen"); }
  QPushButton* cmdRerollStats() const { return Named<QPushButton>("cmdRerollStats"); }
  QPushButton* cmdSelectAbilities() const { return Named<QPushButton>("cmdSelectAbilities"); }
  QLabel* lblBPOther() const { return Named<QLabel>("lblBPOther"); }
  QListWidget* lstSpecialAbilities() const { return Named<QListWidget>("lstSpecialAbilities"); }
  QWidget* picSheet() const { return Named<QWidget>("picSheet"); }
  QPlainTextEdit* txtAppearance() const { return Named<QPlainTextEdit>("txtAppearance"); }
  QScrollBar* vsbSheet() const { return Named<QScrollBar>("vsbSheet"); }

  // Presses `command` (Save or Open) and types `path` into the file dialog it
  // shows. Returns whether a dialog came. With `listed`, waits until the
  // dialog lists its folder (see AnswerFileDialog).
  bool ThroughFileDialog(QPushButton* command, const QString& path, bool listed = false) {
    auto shown = std::make_shared<bool>(false);
    AnswerFileDialog(
        path, [shown] { *shown = true; }, listed);
    QTest::mouseClick(command, Qt::LeftButton);
    return *shown;
  }

  // Answers the next message box with `button`, then runs `then`; the box's
  // title and text land in the string returned. Once the test is over a box
  // still awaited is not answered.
  std::shared_ptr<QString> AnswerBox(QMessageBox::StandardButton button, std::function<void()> then = {}) {
    auto shown = std::make_shared<QString>();
    testing::WhenModal([=, alive = std::weak_ptr<bool>(alive_)](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr || alive.expired()) return;
      *shown = box->windowTitle() + "|" + box->text();
      if (!box->informativeText().isEmpty()) *shown += "|" + box->informativeText();
      if (then) then();
      box->button(button)->click();
    });
    return shown;
  }
  // Types `path` into the next file dialog and accepts it, then runs `then`.
  // With `listed`, first waits until the dialog lists the files of its folder:
  // a file the dialog proposes that is there is selected in the list once it
  // is listed, which a busy machine does late, and the selection would be
  // taken in place of a name set into the box (typing one by hand clears it).
  void AnswerFileDialog(const QString& path, std::function<void()> then = {}, bool listed = false) {
    testing::WhenModal([=, alive = std::weak_ptr<bool>(alive_)](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr || alive.expired()) return;
      if (then) then();
      if (listed) {
        auto* list = dialog->findChild<QListView*>("listView");
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
        QCoreApplication::processEvents();
        list->clearSelection();  // as typing another name does
      }
      auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
      box->setText(path);
      QTest::keyClick(box, Qt::Key_Return);
    });
  }

  Program program_;
  SheetWindow& sheet_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SheetWithoutRerollsTest : public SheetTest {
 protected:
  SheetWithoutRerollsTest() : SheetTest(0) {}
};

GameData BundledData() {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  return data;
}

// The sheet on the game data the program ships with.
class BundledSheetTest : public SheetTest {
 protected:
  BundledSheetTest() : SheetTest(3, BundledData()) {}
};

// ---- Layout --------------------------------------------------------------------------

TEST_F(SheetTest, StartsEmptyWithItsListsAndCaptions) {
  EXPECT_EQ(sheet_.windowTitle(), "Korvath v1.0 * Beta Version * by Tamsin Vell");
  EXPECT_EQ(sheet_.size(), QSize(640, 480));
  EXPECT_TRUE(sheet_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(sheet_.font().family(), "Arial");
  EXPECT_DOUBLE_EQ(sheet_.font().pointSizeF(), 8.25);

  EXPECT_EQ(Items(cboAlignment()), QStringList({"Lawful", "Chaotic"}));
  EXPECT_EQ(Items(cboClass()), QStringList({"Fighter", "Sage", "Ranger"}));
  EXPECT_EQ(cboClass()->currentIndex(), -1);
  EXPECT_EQ(cboAlignment()->currentIndex(), -1);
  EXPECT_FALSE(cboClass()->isEnabled());
  EXPECT_FALSE(cboAlignment()->isEnabled());
  EXPECT_EQ(lblBPOther()->text(), "Other");
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (2)");
  EXPECT_FALSE(cmdRerollStats()->isEnabled());
  EXPECT_FALSE(cmdPrint()->isEnabled());
  EXPECT_TRUE(cmdNewCharacter()->isEnabled());
  EXPECT_TRUE(cmdSelectAbilities()->isHidden());
  EXPECT_EQ(lblSectionTitle(8)->text(), "Appearance & Miscellaneous");
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(txtStat(i)->text().isEmpty());
}

// Every control of the window where it was laid out (twips / 15), in its
// parent: the window, the viewport (picContainer0), the sheet (picSheet) or a
// section of it. A field's caption sits on its box's row.
TEST_F(SheetTest, EveryControlSitsInItsPlace) {
  const struct {
    const char* name;
    const char* parent;
    QRect place;
  } places[] = {
      {"picTitleBand", "frmMain", {0, 0, 640, 88}},
      {"cmdNewCharacter", "frmMain", {8, 48, 145, 33}},
      {"cmdDiceRoller", "frmMain", {160, 48, 73, 33}},
      {"cmdPrint", "frmMain", {240, 48, 73, 33}},
      {"cmdHelp", "frmMain", {320, 48, 73, 33}},
      {"cmdOptions", "frmMain", {400, 48, 73, 33}},
      {"cmdAbout", "frmMain", {480, 48, 73, 33}},
      {"cmdQuit", "frmMain", {560, 48, 73, 33}},
      {"cmdOpen", "frmMain", {16, 12, 52, 22}},
      {"cmdOpenRecent", "frmMain", {70, 12, 15, 22}},
      {"cmdSave", "frmMain", {88, 12, 60, 22}},
      {"cmdSaveAs", "frmMain", {154, 12, 78, 22}},
      {"cmdClassOdds", "frmMain", {532, 12, 92, 22}},
      {"lblCharacterFile", "frmMain", {384, 15, 142, 18}},
      {"picContainer0", "frmMain", {8, 88, 609, 385}},
      {"picSheet", "picContainer0", {0, 0, 609, 936}},
      {"picContainer1", "picSheet", {8, 8, 257, 449}},
      {"lblSectionTitle0", "picContainer1", {8, 8, 241, 25}},
      {"lblItem0", "picContainer1", {8, 40, 113, 17}},
      {"txtItem0", "picContainer1", {120, 40, 129, 17}},
      {"lblItem1", "picContainer1", {8, 64, 113, 17}},
      {"txtItem1", "picContainer1", {120, 64, 129, 17}},
      {"lblItem2", "picContainer1", {8, 88, 113, 17}},
      {"txtItem2", "picContainer1", {120, 88, 129, 17}},
      {"lblItem3", "picContainer1", {8, 112, 113, 17}},
      {"txtItem3", "picContainer1", {120, 112, 129, 17}},
      {"lblAlignment", "picContainer1", {8, 136, 113, 17}},
      {"cboAlignment", "picContainer1", {120, 133, 129, 22}},
      {"lblClass", "picContainer1", {8, 160, 113, 17}},
      {"cboClass", "picContainer1", {120, 157, 129, 22}},
      {"lblItem4", "picContainer1", {8, 184, 113, 17}},
      {"txtItem4", "picContainer1", {120, 184, 129, 17}},
      {"lblItem5", "picContainer1", {8, 208, 113, 17}},
      {"txtItem5", "picContainer1", {120, 208, 129, 17}},
      {"lblItem6", "picContainer1", {8, 232, 113, 17}},
      {"txtItem6", "picContainer1", {120, 232, 129, 17}},
      {"lblItem7", "picContainer1", {8, 256, 113, 17}},
      {"txtItem7", "picContainer1", {120, 256, 129, 17}},
      {"lblItem8", "picContainer1", {8, 280, 113, 17}},
      {"txtItem8", "picContainer1", {120, 280, 129, 17}},
      {"lblItem9", "picContainer1", {8, 304, 113, 17}},
      {"txtItem9", "picContainer1", {120, 304, 129, 17}},
      {"lblItem10", "picContainer1", {8, 328, 113, 17}},
      {"txtItem10", "picContainer1", {120, 328, 129, 17}},
      {"lblItem11", "picContainer1", {8, 352, 113, 17}},
      {"txtItem11", "picContainer1", {120, 352, 129, 17}},
      {"lblItem12", "picContainer1", {8, 376, 113, 17}},
      {"txtItem12", "picContainer1", {120, 376, 129, 17}},
      {"lblItem13", "picContainer1", {8, 400, 113, 17}},
      {"txtItem13", "picContainer1", {120, 400, 129, 17}},
      {"lblItem14", "picContainer1", {8, 424, 113, 17}},
      {"txtItem14", "picContainer1", {120, 424, 129, 17}},
      {"picContainer2", "picSheet", {272, 8, 329, 161}},
      {"lblSectionTitle1", "picContainer2", {8, 8, 313, 25}},
      {"lblStat0", "picContainer2", {8, 40, 121, 17}},
      {"txtStat0", "picContainer2", {128, 40, 33, 17}},
      {"lblStat1", "picContainer2", {8, 64, 121, 17}},
      {"txtStat1", "picContainer2", {128, 64, 33, 17}},
      {"lblStat2", "picContainer2", {8, 88, 121, 17}},
      {"txtStat2", "picContainer2", {128, 88, 33, 17}},
      {"lblStat3", "picContainer2", {8, 112, 121, 17}},
      {"txtStat3", "picContainer2", {128, 112, 33, 17}},
      {"lblStat4", "picContainer2", {8, 136, 121, 17}},
      {"txtStat4", "picContainer2", {128, 136, 33, 17}},
      {"lblStat5", "picContainer2", {176, 40, 113, 17}},
      {"txtStat5", "picContainer2", {288, 40, 33, 17}},
      {"lblStat6", "picContainer2", {176, 64, 113, 17}},
      {"txtStat6", "picContainer2", {288, 64, 33, 17}},
      {"lblStat7", "picContainer2", {176, 88, 113, 17}},
      {"txtStat7", "picContainer2", {288, 88, 33, 17}},
      {"lblStat8", "picContainer2", {176, 112, 113, 17}},
      {"txtStat8", "picContainer2", {288, 112, 33, 17}},
      {"cmdRerollStats", "picContainer2", {176, 136, 145, 17}},
      {"picContainer3", "picSheet", {272, 176, 329, 209}},
      {"lblSectionTitle2", "picContainer3", {8, 8, 313, 25}},
      {"lblOther0", "picContainer3", {8, 40, 121, 17}},
      {"txtOther0", "picContainer3", {128, 40, 33, 17}},
      {"lblOther1", "picContainer3", {8, 64, 121, 17}},
      {"txtOther1", "picContainer3", {128, 64, 33, 17}},
      {"lblOther2", "picContainer3", {8, 88, 121, 17}},
      {"txtOther2", "picContainer3", {128, 88, 33, 17}},
      {"lblOther3", "picContainer3", {8, 112, 121, 17}},
      {"txtOther3", "picContainer3", {128, 112, 33, 17}},
      {"lblOther4", "picContainer3", {8, 136, 121, 17}},
      {"txtOther4", "picContainer3", {128, 136, 33, 17}},
      {"lblOther5", "picContainer3", {8, 160, 121, 17}},
      {"txtOther5", "picContainer3", {128, 160, 33, 17}},
      {"lblOther6", "picContainer3", {8, 184, 121, 17}},
      {"txtOther6", "picContainer3", {128, 184, 33, 17}},
      {"lblOther7", "picContainer3", {176, 40, 113, 17}},
      {"txtOther7", "picContainer3", {288, 40, 33, 17}},
      {"lblOther8", "picContainer3", {176, 64, 113, 17}},
      {"txtOther8", "picContainer3", {288, 64, 33, 17}},
      {"lblOther9", "picContainer3", {176, 88, 113, 17}},
      {"txtOther9", "picContainer3", {288, 88, 33, 17}},
      {"lblOther10", "picContainer3", {176, 112, 113, 17}},
      {"txtOther10", "picContainer3", {288, 112, 33, 17}},
      {"lblOther11", "picContainer3", {176, 136, 113, 17}},
      {"txtOther11", "picContainer3", {288, 136, 33, 17}},
      {"lblOther12", "picContainer3", {176, 160, 113, 17}},
      {"txtOther12", "picContainer3", {288, 160, 33, 17}},
      {"lblOther13", "picContainer3", {176, 184, 113, 17}},
      {"txtOther13", "picContainer3", {288, 184, 33, 17}},
      {"picContainer4", "picSheet", {272, 392, 161, 185}},
      {"lblSectionTitle3", "picContainer4", {8, 8, 145, 25}},
      {"lblDamage0", "picContainer4", {8, 40, 105, 17}},
      {"txtDamage0", "picContainer4", {120, 40, 33, 17}},
      {"lblDamage1", "picContainer4", {8, 64, 105, 17}},
      {"txtDamage1", "picContainer4", {120, 64, 33, 17}},
      {"lblDamage2", "picContainer4", {8, 88, 105, 17}},
      {"txtDamage2", "picContainer4", {120, 88, 33, 17}},
      {"lblDamage3", "picContainer4", {8, 112, 105, 17}},
      {"txtDamage3", "picContainer4", {120, 112, 33, 17}},
      {"lblDamage4", "picContainer4", {8, 136, 105, 17}},
      {"txtDamage4", "picContainer4", {120, 136, 33, 17}},
      {"lblDamage5", "picContainer4", {8, 160, 105, 17}},
      {"txtDamage5", "picContainer4", {120, 160, 33, 17}},
      {"picContainer5", "picSheet", {440, 392, 161, 161}},
      {"lblSectionTitle4", "picContainer5", {8, 8, 145, 25}},
      {"lblProbability0", "picContainer5", {8, 40, 113, 17}},
      {"txtProbability0", "picContainer5", {120, 40, 33, 17}},
      {"lblProbability1", "picContainer5", {8, 64, 113, 17}},
      {"txtProbability1", "picContainer5", {120, 64, 33, 17}},
      {"lblProbability2", "picContainer5", {8, 88, 113, 17}},
      {"txtProbability2", "picContainer5", {120, 88, 33, 17}},
      {"lblProbability3", "picContainer5", {8, 112, 113, 17}},
      {"txtProbability3", "picContainer5", {120, 112, 33, 17}},
      {"lblProbability4", "picContainer5", {8, 136, 113, 17}},
      {"txtProbability4", "picContainer5", {120, 136, 33, 17}},
      {"picContainer6", "picSheet", {272, 584, 329, 89}},
      {"lblSectionTitle5", "picContainer6", {8, 8, 313, 25}},
      {"lblSpecialSkills0", "picContainer6", {8, 40, 33, 17}},
      {"txtSpecialSkills0", "picContainer6", {56, 40, 33, 17}},
      {"lblSpecialSkills1", "picContainer6", {8, 64, 33, 17}},
      {"txtSpecialSkills1", "picContainer6", {56, 64, 33, 17}},
      {"lblSpecialSkills2", "picContainer6", {128, 40, 33, 17}},
      {"txtSpecialSkills2", "picContainer6", {176, 40, 33, 17}},
      {"lblSpecialSkills3", "picContainer6", {128, 64, 33, 17}},
      {"txtSpecialSkills3", "picContainer6", {176, 64, 33, 17}},
      {"lblSpecialSkills4", "picContainer6", {240, 40, 33, 17}},
      {"txtSpecialSkills4", "picContainer6", {288, 40, 33, 17}},
      {"lblSpecialSkills5", "picContainer6", {240, 64, 33, 17}},
      {"txtSpecialSkills5", "picContainer6", {288, 64, 33, 17}},
      {"picContainer7", "picSheet", {8, 464, 257, 209}},
      {"lblSectionTitle6", "picContainer7", {8, 8, 241, 25}},
      {"lblBP0", "picContainer7", {56, 40, 97, 17}},
      {"txtBP0", "picContainer7", {160, 40, 33, 17}},
      {"lblBP1", "picContainer7", {8, 64, 73, 17}},
      {"txtBP1", "picContainer7", {88, 64, 33, 17}},
      {"lblBP2", "picContainer7", {8, 88, 73, 17}},
      {"txtBP2", "picContainer7", {88, 88, 33, 17}},
      {"lblBP3", "picContainer7", {8, 112, 73, 17}},
      {"txtBP3", "picContainer7", {88, 112, 33, 17}},
      {"lblBP4", "picContainer7", {8, 136, 73, 17}},
      {"txtBP4", "picContainer7", {88, 136, 33, 17}},
      {"lblBP5", "picContainer7", {8, 160, 73, 17}},
      {"txtBP5", "picContainer7", {88, 160, 33, 17}},
      {"lblBP6", "picContainer7", {8, 184, 73, 17}},
      {"txtBP6", "picContainer7", {88, 184, 33, 17}},
      {"lblBP7", "picContainer7", {136, 64, 73, 17}},
      {"txtBP7", "picContainer7", {216, 64, 33, 17}},
      {"lblBP8", "picContainer7", {136, 88, 73, 17}},
      {"txtBP8", "picContainer7", {216, 88, 33, 17}},
      {"lblBP9", "picContainer7", {136, 112, 73, 17}},
      {"txtBP9", "picContainer7", {216, 112, 33, 17}},
      {"lblBP10", "picContainer7", {136, 136, 73, 17}},
      {"txtBP10", "picContainer7", {216, 136, 33, 17}},
      {"lblBP11", "picContainer7", {136, 160, 73, 17}},
      {"txtBP11", "picContainer7", {216, 160, 33, 17}},
      {"lblBPOther", "picContainer7", {136, 184, 73, 17}},
      {"txtBP12", "picContainer7", {216, 184, 33, 17}},
      {"picContainer8", "picSheet", {8, 680, 593, 121}},
      {"lblSectionTitle7", "picContainer8", {8, 8, 577, 25}},
      {"cmdSelectAbilities", "picContainer8", {464, 8, 121, 25}},
      {"lstSpecialAbilities", "picContainer8", {8, 40, 577, 72}},
      {"picContainer9", "picSheet", {8, 808, 593, 121}},
      {"lblSectionTitle8", "picContainer9", {8, 8, 577, 25}},
      {"txtAppearance", "picContainer9", {8, 40, 577, 73}},
      {"vsbSheet", "frmMain", {617, 88, 15, 385}},
  };
  for (const auto& control : places) {
    QWidget* widget = testing::Find<QWidget>(sheet_, control.name);
    if (widget == nullptr) continue;
    EXPECT_EQ(widget->parentWidget()->objectName(), control.parent) << control.name;
    EXPECT_EQ(widget->geometry(), control.place) << control.name;
  }
  // And every control that has a name is in the list.
  QStringList unlisted;
  for (const QWidget* widget : sheet_.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    // A menu that pops up (Open Recent's) is a window of its own, not placed.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || widget->isWindow()) continue;
    if (std::none_of(std::begin(places), std::end(places),
                     [&](const auto& control) { return name == QLatin1String(control.name); }))
      unlisted << name;
  }
  EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QLatin1Char(' ')).toStdString();
}

// Each command is one action of the window, under the command's name: its
// button shows the action's text, tip and state, and the action holds the
// command's keys. Before there is a character, nothing can be printed, saved
// or rerolled.
TEST_F(SheetTest, CommandsAreActionsTheirButtonsShow) {
  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
    bool enabled;
  } commands[] = {
      {"cmdNewCharacter", "&Create a New Character!", QKeySequence(Qt::CTRL | Qt::Key_N), true},
      {"cmdDiceRoller", "&Dice Roller", {}, true},
      {"cmdPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P), false},
      {"cmdHelp", "&Help", QKeySequence(Qt::Key_F1), true},
      {"cmdOptions", "&Options", {}, true},
      {"cmdAbout", "&About", {}, true},
      {"cmdQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
      {"cmdOpen", "Op&en...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
      {"cmdSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), false},
      {"cmdSaveAs", "Sa&ve As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), false},
      {"cmdClassOdds", "Class Odds...", {}, true},
      {"cmdRerollStats", "&Reroll Stats (2)", {}, false},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    auto* action = testing::Find<QAction>(sheet_, command.name);
    auto* button = Named<QPushButton>(command.name);
    ASSERT_NE(action, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(action->text(), command.text);
    EXPECT_EQ(action->shortcut(), command.keys);
    EXPECT_EQ(action->isEnabled(), command.enabled);
    EXPECT_EQ(button->text(), action->text());
    EXPECT_EQ(button->isEnabled(), action->isEnabled());
    // A command with a key names it in its tip, as the help does.
    if (!command.keys.isEmpty()) {
      EXPECT_TRUE(button->toolTip().endsWith("(" + command.keys.toString(QKeySequence::NativeText) + ")"))
          << button->toolTip().toStdString();
    }
  }
  EXPECT_EQ(cmdSave()->toolTip(),
            "Save this character to its file; the first time, choose the file (Ctrl+S)");
}

TEST_F(SheetTest, BoxesTakeTheirLengthsAndAlignment) {
  EXPECT_FALSE(txtItem(0)->isReadOnly());
  EXPECT_EQ(txtItem(0)->maxLength(), 30);
  for (int readOnly : {3, 6, 7})
    EXPECT_TRUE(txtItem(readOnly)->isReadOnly()) << readOnly;
  EXPECT_TRUE(txtStat(0)->isReadOnly());
  EXPECT_TRUE(txtStat(0)->alignment() & Qt::AlignRight);
  EXPECT_TRUE(txtDamage(0)->alignment() & Qt::AlignRight);
  EXPECT_FALSE(txtAppearance()->isReadOnly());

  QTest::keyClicks(txtItem(1), QString(40, QChar('x')));
  EXPECT_EQ(txtItem(1)->text().size(), 30);
}

// ---- Scrolling ------------------------------------------------------------------------

TEST_F(SheetTest, ScrollBarMovesTheSheetEightTwipsAUnit) {
  EXPECT_EQ(vsbSheet()->minimum(), 0);
  EXPECT_EQ(vsbSheet()->maximum(), 1034);
  EXPECT_EQ(vsbSheet()->value(), 0);

  const std::pair<int, int> cases[] = {{0, 0}, {15, -8}, {500, -267}, {1034, -551}};
  for (const auto& [value, top] : cases) {
    vsbSheet()->setValue(value);
    EXPECT_EQ(picSheet()->y(), top) << value;
    EXPECT_EQ(picSheet()->x(), 0);
  }

  // Dragging the thumb moves the sheet as it goes.
  vsbSheet()->setValue(0);
  vsbSheet()->setSliderDown(true);
  vsbSheet()->setSliderPosition(300);
  EXPECT_EQ(picSheet()->y(), -160);
  vsbSheet()->setSliderDown(false);
}

TEST_F(SheetTest, ScrolledToTheEndTheLastSectionIsWhollyInView) {
  vsbSheet()->setValue(vsbSheet()->maximum());
  QWidget* viewport = picContainer(0);
  const QRect last(picContainer(9)->mapTo(viewport, QPoint(0, 0)), picContainer(9)->size());
  EXPECT_GE(last.top(), 0);
  EXPECT_LE(last.bottom(), viewport->height() - 1);
  // And the sheet's foot reaches the viewport's foot: no gap below.
  EXPECT_EQ(picSheet()->geometry().bottom(), viewport->height() - 1);
}

// ---- New character -------------------------------------------------------------------

TEST_F(SheetTest, NewCharacterRollsThePickedRaceAndEnablesTheCommands) {
  NewCharacter(1);  // Elf

  const CharacterRecord& record = program_.character();
  EXPECT_EQ(record.raceIndex, 2);
  EXPECT_EQ(txtItem(3)->text(), "Elf");
  EXPECT_EQ(txtItem(6)->text(), "Schooled");
  EXPECT_EQ(txtStat(3)->text(), "14");
  EXPECT_EQ(txtProbability(0)->text(), "7");
  ExpectSheetShows(record);
  EXPECT_EQ(lblBPOther()->text(), "Wings");
  EXPECT_EQ(txtAppearance()->toPlainText(), "Ears : Pointed\n");
  EXPECT_EQ(lstSpecialAbilities()->count(), 2);

  EXPECT_TRUE(cboClass()->isEnabled());
  EXPECT_TRUE(cboAlignment()->isEnabled());
  EXPECT_TRUE(cmdPrint()->isEnabled());
  EXPECT_TRUE(cmdRerollStats()->isEnabled());
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (2)");
  EXPECT_FALSE(cmdSelectAbilities()->isHidden());
}

TEST_F(SheetTest, RaceWindowKeepsItsChoiceAndAHumanHidesTheAbilitiesCommand) {
  NewCharacter(1);
  EXPECT_FALSE(cmdSelectAbilities()->isHidden());

  // The second opening shows the race chosen for the first.
  int shownPosition = -2;
  WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
            [&](QWidget* window) {
              auto* races = testing::Find<QComboBox>(*window, "cboRace");
              shownPosition = races->currentIndex();
              races->setCurrentIndex(0);
              QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdCreate"), Qt::LeftButton);
            });
  QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
  EXPECT_EQ(shownPosition, 1);

  EXPECT_EQ(program_.character().raceIndex, 1);
  EXPECT_EQ(txtItem(3)->text(), "Human");
  EXPECT_TRUE(cmdSelectAbilities()->isHidden());
  EXPECT_EQ(lblBPOther()->text(), "Other");
  // The new character replaced the old one's appearance lines and abilities.
  EXPECT_EQ(txtAppearance()->toPlainText(), "");
  EXPECT_EQ(lstSpecialAbilities()->count(), 0);
}

// Closing the race window, or leaving it with Escape, cancels the new
// character: the one on the sheet stays, typed text and class included, and
// the race list keeps its selection. Enter presses "Create!".
TEST_F(SheetTest, RaceWindowClosedOrEscapedKeepsTheCharacter) {
  for (const char* how : {"close", "escape"}) {
    NewCharacter(1);
    PickClass(0);
    txtItem(0)->setFocus();
    QTest::keyClicks(txtItem(0), "Mara");
    const CharacterRecord before = program_.character();
    const QString strength = txtStat(0)->text();
    // The typed name is a change not yet saved: let go first, then kept when
    // the race window is left.
    AnswerBox(QMessageBox::Discard);
    bool left = false;
    WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
              [&](QWidget* window) {
                auto* races = testing::Find<QComboBox>(*window, "cboRace");
                EXPECT_EQ(races->currentIndex(), 1);
                races->setCurrentIndex(0);
                if (std::string(how) == "close")
                  window->close();
                else
                  QTest::keyClick(window, Qt::Key_Escape);
                left = !window->isVisible();
              });
    QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
    EXPECT_TRUE(left) << how;
    EXPECT_EQ(program_.character(), before) << how;
    EXPECT_EQ(txtItem(0)->text(), "Mara") << how;
    EXPECT_EQ(txtItem(3)->text(), "Elf") << how;
    EXPECT_EQ(txtStat(0)->text(), strength) << how;
    EXPECT_EQ(cboClass()->currentIndex(), 0) << how;
    EXPECT_EQ(lblBPOther()->text(), "Wings") << how;
    EXPECT_TRUE(program_.windows->IsLoaded(WindowId::SelectRace)) << how;
  }

  // Enter creates a character of the race selected.
  AnswerBox(QMessageBox::Discard);
  bool created = false;
  WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
            [&](QWidget* window) {
              testing::Find<QComboBox>(*window, "cboRace")->setCurrentIndex(0);
              QTest::keyClick(window, Qt::Key_Return);
              created = !window->isVisible();
            });
  QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
  EXPECT_TRUE(created);
  EXPECT_EQ(program_.character().raceIndex, 1);
  EXPECT_EQ(txtItem(0)->text(), "");
}

// ---- Keyboard and screen readers ------------------------------------------------------

// Every box of the sheet is named after its label, so a screen reader reads
// "Physical Strength 14" rather than "edit".
TEST_F(SheetTest, BoxesCarryTheirLabelsAsAccessibleNames) {
  NewCharacter(1);
  EXPECT_EQ(txtItem(0)->accessibleName(), "Player Name");
  EXPECT_EQ(txtItem(3)->accessibleName(), "Race");
  EXPECT_EQ(txtStat(0)->accessibleName(), "Physical Strength");
  EXPECT_EQ(txtOther(3)->accessibleName(), "Save vs. K.O.");
  EXPECT_EQ(txtBP(0)->accessibleName(), "Body Point Total");
  EXPECT_EQ(txtBP(12)->accessibleName(), "Wings");  // the race's own location
  EXPECT_EQ(txtDamage(0)->accessibleName(), "Punch Damage");
  EXPECT_EQ(cboClass()->accessibleName(), "Class");
  EXPECT_EQ(cboAlignment()->accessibleName(), "Alignment");
  for (QLineEdit* box : sheet_.findChildren<QLineEdit*>())
    EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
}

// A box reached with the keyboard below the part of the sheet in view scrolls
// the sheet to it, and back up again.
TEST_F(SheetTest, FocusOnAHiddenBoxScrollsItIntoView) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  auto inView = [this](QWidget* box) {
    const QRect onViewport(box->mapTo(picContainer(0), QPoint(0, 0)), box->size());
    return picContainer(0)->rect().contains(onViewport);
  };
  ASSERT_FALSE(inView(txtAppearance()));
  Named<QPushButton>("cmdOpen")->setFocus();
  txtAppearance()->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(inView(txtAppearance()));
  const int scrolled = vsbSheet()->value();
  EXPECT_GT(scrolled, 0);
  txtItem(0)->setFocus(Qt::BacktabFocusReason);
  EXPECT_TRUE(inView(txtItem(0)));
  EXPECT_LT(vsbSheet()->value(), scrolled);
}

// The focus coming back from the race window, cancelled, leaves the sheet
// scrolled where the player left it.
TEST_F(SheetTest, CancelledRaceWindowLeavesTheSheetWhereItWas) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  NewCharacter(0);
  txtItem(1)->setFocus();
  vsbSheet()->setValue(vsbSheet()->maximum());
  bool cancelled = false;
  WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
            [&](QWidget* window) {
              QTest::keyClick(window, Qt::Key_Escape);
              cancelled = true;
            });
  QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
  ASSERT_TRUE(cancelled);
  QCoreApplication::processEvents();
  EXPECT_EQ(vsbSheet()->value(), vsbSheet()->maximum());
}

// ---- Rerolls ----------------------------------------------------------------------------

TEST_F(SheetTest, RerollsCountDownInTheCaptionAndStopAtZero) {
  NewCharacter(0);
  SetStrength("1");  // a reroll brings the race's 10 back
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  EXPECT_EQ(program_.character().base[Value::PhysicalStrength], "10");
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (1)");
  EXPECT_TRUE(cmdRerollStats()->isEnabled());

  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (0)");
  EXPECT_FALSE(cmdRerollStats()->isEnabled());

  // A new character gives the full number back.
  NewCharacter(0);
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (2)");
  EXPECT_TRUE(cmdRerollStats()->isEnabled());
}

TEST_F(SheetWithoutRerollsTest, ZeroRerollsLeaveTheButtonEnabledButIdle) {
  NewCharacter(0);
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (0)");
  EXPECT_TRUE(cmdRerollStats()->isEnabled());
  SetStrength("1");
  const CharacterRecord before = program_.character();
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  EXPECT_EQ(program_.character(), before);
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (0)");
}

// ---- Class -------------------------------------------------------------------------------

TEST_F(SheetTest, RefusedClassShowsWhyAndPutsTheListBack) {
  NewCharacter(0);  // Human: Intelligence 10
  const CharacterRecord before = program_.character();

  const auto [title, text] = PickRefusedClass(1);  // Sage needs 18
  EXPECT_EQ(title, "Minimum Requirement Not Met");
  EXPECT_EQ(text, "The Sage class requires minimum Intelligence of 18");
  EXPECT_EQ(cboClass()->currentIndex(), -1);
  EXPECT_EQ(program_.character(), before);

  PickClass(0);  // Fighter
  EXPECT_EQ(program_.character().classIndex, 1);
  EXPECT_EQ(cboClass()->currentIndex(), 0);
  EXPECT_EQ(txtItem(7)->text(), "1500");
  ExpectSheetShows(program_.character());

  const CharacterRecord fighter = program_.character();
  const auto [raceTitle, raceText] = PickRefusedClass(2);  // Ranger: Elves only
  EXPECT_EQ(raceTitle, "Race Restriction");
  EXPECT_EQ(raceText, "Beings of the Human race cannot be of the Ranger class.");
  EXPECT_EQ(cboClass()->currentIndex(), 0);
  EXPECT_EQ(program_.character(), fighter);
  ExpectSheetShows(fighter);
}

TEST_F(SheetTest, AcceptedClassEmptiesTheAbilitiesAndKeepsTheCount) {
  NewCharacter(1);  // Elf, with two abilities drawn
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  PickClass(2);  // Ranger
  EXPECT_EQ(program_.character().classIndex, 3);
  EXPECT_EQ(lstSpecialAbilities()->count(), 0);
  EXPECT_EQ(txtStat(0)->text(), "13");  // 12 + class 1
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (1)");
}

TEST_F(SheetTest, OnlyThePlayersPickRunsTheClassChange) {
  NewCharacter(0);
  const CharacterRecord before = program_.character();
  // Set from the program: nothing happens.
  cboClass()->setCurrentIndex(0);
  EXPECT_EQ(program_.character(), before);
  // Picked with the keyboard: the class is taken.
  cboClass()->setCurrentIndex(-1);
  cboClass()->setFocus();
  QTest::keyClick(cboClass(), Qt::Key_Down);
  EXPECT_EQ(program_.character().classIndex, 1);
}

// ---- Special abilities ---------------------------------------------------------------

TEST_F(SheetTest, AbilitiesChosenInTheWindowReachTheSheet) {
  NewCharacter(1);  // Elf: two of three abilities drawn, two may be held
  const QStringList drawn = Items(lstSpecialAbilities());
  ASSERT_EQ(drawn.size(), 2);
  QString missing;
  for (const char* name : {"Night Sight", "Giant Grip", "Keen Ears"})
    if (!drawn.contains(name)) missing = name;

  bool done = false;
  QStringList chosenInWindow;
  WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectSpecialAbilities()); },
            [&](QWidget* w) {
              auto* window = static_cast<AbilitiesWindow*>(w);
              auto* available = testing::Find<QListWidget>(*window, "lstAbilities0");
              auto* chosen = testing::Find<QListWidget>(*window, "lstAbilities1");
              auto* description = testing::Find<QPlainTextEdit>(*window, "txtDiz");
              auto* left = testing::Find<QLabel>(*window, "lblSkillsLeft");
              EXPECT_EQ(Items(available), QStringList({"Night Sight", "Giant Grip", "Keen Ears"}));
              EXPECT_EQ(Items(chosen), drawn);
              EXPECT_EQ(left->text(), "0");
              // Opened, it shows the instructions.
              EXPECT_EQ(description->toPlainText().toStdString(), AbilityChoice::kInstructions);

              // A double-click: press and release, then the second press.
              auto doubleClick = [](QListWidget* list, int row) {
                const QPoint at = list->visualItemRect(list->item(row)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
              };
              // Full: the missing name cannot be added.
              const int missingRow = available->row(available->findItems(missing, Qt::MatchExactly).first());
              doubleClick(available, missingRow);
              EXPECT_EQ(chosen->count(), 2);
              // A click shows the description.
              QTest::mouseClick(available->viewport(), Qt::LeftButton, {},
                                available->visualItemRect(available->item(1)).center());
              EXPECT_EQ(description->toPlainText(), "Giant Grip - Strong hands.");
              // Give the first one back, then take the missing one.
              doubleClick(chosen, 0);
              EXPECT_EQ(left->text(), "1");
              doubleClick(available, missingRow);
              EXPECT_EQ(left->text(), "0");
              chosenInWindow = Items(chosen);
              // Escape and a close request leave the window open.
              QTest::keyClick(window, Qt::Key_Escape);
              window->close();
              EXPECT_TRUE(window->isVisible());
              QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdClose"), Qt::LeftButton);
              done = true;
            });
  QTest::mouseClick(cmdSelectAbilities(), Qt::LeftButton);
  ASSERT_TRUE(done);

  EXPECT_EQ(chosenInWindow, QStringList({drawn[1], missing}));
  EXPECT_EQ(Items(lstSpecialAbilities()), chosenInWindow);
  ASSERT_EQ(program_.character().SelectedAbilities.Count(), 2);
  EXPECT_EQ(txtStat(0)->text(), chosenInWindow.contains("Giant Grip") ? "15" : "12");
  ExpectSheetShows(program_.character());
}

// Without a mouse: Tab reaches both lists and "Done"; Enter, Return or Space
// on a list's current entry does what a double-click on it does (and shows
// its description, as the double-click's first press does), and the list
// keeps its place for the next key. The focused list shows the ring. Escape
// and Enter in a list leave the window open; Space on "Done" closes it.
TEST_F(SheetTest, AbilitiesWindowWorksFromTheKeyboard) {
  NewCharacter(1);  // Elf: two of three abilities drawn, two may be held
  const QStringList drawn = Items(lstSpecialAbilities());
  ASSERT_EQ(drawn.size(), 2);

  bool done = false;
  QStringList chosenInWindow;
  WhenShown(
      [this] { return static_cast<QWidget*>(&program_.windows->SelectSpecialAbilities()); },
      [&](QWidget* w) {
        auto* window = static_cast<AbilitiesWindow*>(w);
        auto* available = testing::Find<QListWidget>(*window, "lstAbilities0");
        auto* chosen = testing::Find<QListWidget>(*window, "lstAbilities1");
        auto* description = testing::Find<QPlainTextEdit>(*window, "txtDiz");
        auto* left = testing::Find<QLabel>(*window, "lblSkillsLeft");
        auto* doneButton = testing::Find<QPushButton>(*window, "cmdClose");
        const QStringList names = {"Night Sight", "Giant Grip", "Keen Ears"};
        const QStringList descriptions = {"Night Sight - Sees in the dark.", "Giant Grip - Strong hands.",
                                          "Keen Ears - Hears a whisper across a hall."};

        // The window system makes the window active once the race window
        // has gone.
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window)) {
          ADD_FAILURE() << "the window did not become active";
          QTest::mouseClick(doneButton, Qt::LeftButton);
          return;
        }
        available->setFocus();
        QStringList order;
        for (int i = 0; i < 5; ++i) {
          order << QApplication::focusWidget()->objectName();
          if (i < 2) {
            EXPECT_TRUE(testing::ShowsGoldEdge(QApplication::focusWidget())) << i;
          }
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order,
                  QStringList({"lstAbilities0", "lstAbilities1", "txtDiz", "cmdClose", "lstAbilities0"}));

        struct Key {
          const char* name;
          Qt::Key key;
          Qt::KeyboardModifiers modifiers;
        };
        const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                            {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                            {"Space", Qt::Key_Space, Qt::NoModifier}};
        for (const Key& key : keys) {
          SCOPED_TRACE(key.name);
          ASSERT_EQ(chosen->count(), 2);
          ASSERT_EQ(left->text(), "0");
          const QString given = chosen->item(0)->text();
          const QString held = chosen->item(1)->text();
          // The name not held, while none is left to take: nothing
          // changes but the description.
          int notHeld = 0;
          while (names[notHeld] == given || names[notHeld] == held)
            ++notHeld;
          MarkCurrent(available, notHeld);
          QTest::keyClick(available, key.key, key.modifiers);
          EXPECT_EQ(Items(chosen), QStringList({given, held}));
          EXPECT_EQ(description->toPlainText(), descriptions[notHeld]);

          // The first chosen name given back; the place stays on the row.
          MarkCurrent(chosen, 0);
          QTest::keyClick(chosen, key.key, key.modifiers);
          EXPECT_EQ(Items(chosen), QStringList({held}));
          EXPECT_EQ(left->text(), "1");
          EXPECT_EQ(chosen->currentRow(), 0);
          EXPECT_TRUE(chosen->selectedItems().isEmpty());

          // Taken again from the available list: it goes to the end.
          const int row = static_cast<int>(names.indexOf(given));
          MarkCurrent(available, row);
          QTest::keyClick(available, key.key, key.modifiers);
          EXPECT_EQ(Items(chosen), QStringList({held, given}));
          EXPECT_EQ(left->text(), "0");
          EXPECT_EQ(description->toPlainText(), descriptions[row]);
          EXPECT_TRUE(window->isVisible());
        }
        chosenInWindow = Items(chosen);

        // Escape leaves the window open and the choice as it is.
        QTest::keyClick(available, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Items(chosen), chosenInWindow);
        // Space on "Done" stores the choice.
        doneButton->setFocus();
        QTest::keyClick(doneButton, Qt::Key_Space);
        done = !window->isVisible();
      });
  QTest::mouseClick(cmdSelectAbilities(), Qt::LeftButton);
  ASSERT_TRUE(done);
  EXPECT_EQ(Items(lstSpecialAbilities()), chosenInWindow);
}

TEST_F(SheetTest, AbilitiesWindowLooksAsLaidOut) {
  AbilitiesWindow& window = program_.windows->SelectSpecialAbilities();
  EXPECT_EQ(window.objectName(), "frmSelectSpecialAbilities");
  EXPECT_EQ(window.windowTitle(), "Select Special Abilities");
  EXPECT_EQ(window.size(), QSize(473, 297));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  // Every control where the window was laid out: twips / 15.
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"lblTitle", {8, 12, 457, 25}},         {"lblAvailable", {8, 40, 185, 17}},
      {"lblChosen", {240, 40, 185, 17}},      {"lstAbilities0", {8, 56, 225, 100}},
      {"lstAbilities1", {240, 56, 225, 100}}, {"lblDescription", {8, 168, 81, 17}},
      {"txtDiz", {8, 184, 457, 65}},          {"lblSkillsLeftCaption", {8, 268, 153, 17}},
      {"lblSkillsLeft", {168, 268, 17, 17}},  {"cmdClose", {384, 264, 81, 25}},
  };
  for (const auto& control : places)
    EXPECT_EQ(testing::Find<QWidget>(window, control.name)->geometry(), control.place) << control.name;
  EXPECT_EQ(testing::Find<QAction>(window, "cmdClose")->text(), "Done");
  EXPECT_EQ(testing::Find<QPushButton>(window, "cmdClose")->text(), "Done");
  EXPECT_TRUE(testing::Find<QPlainTextEdit>(window, "txtDiz")->isReadOnly());
  auto* title = testing::Find<QLabel>(window, "lblTitle");
  EXPECT_EQ(title->text(), "Select Skills");
  EXPECT_TRUE(title->font().italic());
  EXPECT_TRUE(title->font().bold());
}

TEST_F(SheetTest, RaceWindowLooksAsLaidOut) {
  RaceWindow& window = program_.windows->SelectRace();
  EXPECT_EQ(window.objectName(), "frmSelectRace");
  EXPECT_EQ(window.windowTitle(), "Select Race...");
  EXPECT_EQ(window.size(), QSize(138, 341));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  // Every control where the window was laid out: twips / 15.
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"lblChooseRace", {10, 80, 121, 17}},
      {"cboRace", {12, 104, 113, 22}},
      {"cmdCreate", {12, 136, 113, 25}},
  };
  for (const auto& control : places)
    EXPECT_EQ(testing::Find<QWidget>(window, control.name)->geometry(), control.place) << control.name;
  auto* races = testing::Find<QComboBox>(window, "cboRace");
  EXPECT_EQ(Items(races), QStringList({"Human", "Elf"}));
  EXPECT_EQ(races->currentIndex(), 0);
  EXPECT_FALSE(races->isEditable());
  EXPECT_EQ(testing::Find<QLabel>(window, "lblChooseRace")->text(), "Choose Your Race");
  EXPECT_EQ(testing::Find<QAction>(window, "cmdCreate")->text(), "Create!");
  auto* create = testing::Find<QPushButton>(window, "cmdCreate");
  EXPECT_EQ(create->text(), "Create!");
  EXPECT_TRUE(create->isDefault());
}

// ---- Typed text ------------------------------------------------------------------------

TEST_F(SheetTest, TypedTextSurvivesRerollsAndClassChangesButNotANewCharacter) {
  NewCharacter(0);
  QTest::keyClicks(txtItem(0), "Mara");
  QTest::keyClicks(txtItem(14), "60 kg");
  QTest::keyClicks(txtAppearance(), "Scar over the left eye");
  EXPECT_EQ(program_.character().typedFields[TypedField::PlayerName], "Mara");
  EXPECT_EQ(program_.character().typedFields[TypedField::Weight], "60 kg");

  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  PickClass(0);
  EXPECT_EQ(txtItem(0)->text(), "Mara");
  EXPECT_EQ(txtItem(14)->text(), "60 kg");
  EXPECT_EQ(txtAppearance()->toPlainText(), "Scar over the left eye");

  NewCharacter(0);
  EXPECT_EQ(txtItem(0)->text(), "");
  EXPECT_EQ(program_.character().typedFields[TypedField::PlayerName], "");
  EXPECT_EQ(txtAppearance()->toPlainText(), "");
}

// ---- Clearing --------------------------------------------------------------------------

TEST_F(SheetTest, ClearSheetEmptiesTheFieldsButNotTheCaptions) {
  NewCharacter(1);
  PickClass(0);
  cboAlignment()->setCurrentIndex(1);
  const CharacterRecord before = program_.character();

  sheet_.ClearSheet();
  // Every box of the sheet: identity, stats, other values, body points,
  // skills, damages and probabilities.
  const QList<QLineEdit*> boxes = sheet_.findChildren<QLineEdit*>();
  EXPECT_EQ(boxes.size(), 15 + 9 + 14 + 13 + 6 + 6 + 5);
  for (QLineEdit* box : boxes)
    EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
  EXPECT_EQ(lstSpecialAbilities()->count(), 0);
  EXPECT_TRUE(txtAppearance()->toPlainText().isEmpty());
  EXPECT_EQ(cboClass()->currentIndex(), -1);
  EXPECT_EQ(cboAlignment()->currentIndex(), -1);

  EXPECT_EQ(program_.character(), before);  // no class change
  EXPECT_EQ(lblBPOther()->text(), "Wings");
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (2)");
  EXPECT_TRUE(cmdPrint()->isEnabled());
}

TEST_F(SheetTest, AlignmentIsTheListsOwn) {
  NewCharacter(0);
  cboAlignment()->setCurrentIndex(1);
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  PickClass(0);
  EXPECT_EQ(cboAlignment()->currentText(), "Chaotic");
}

// ---- Tool windows and quitting -------------------------------------------------------

TEST_F(SheetTest, ToolButtonsOpenTheirWindows) {
  NewCharacter(0);
  QTest::mouseClick(cmdDiceRoller(), Qt::LeftButton);
  EXPECT_TRUE(program_.windows->Dice().isVisible());
  QTest::mouseClick(cmdOptions(), Qt::LeftButton);
  EXPECT_TRUE(program_.windows->Load(WindowId::Options).isVisible());
  QTest::mouseClick(cmdPrint(), Qt::LeftButton);
  EXPECT_TRUE(program_.windows->Print().isVisible());

  // Help and about are modal: the sheet waits until they are hidden.
  for (auto [button, id] : {std::pair{cmdHelp(), WindowId::Help}, std::pair{cmdAbout(), WindowId::About}}) {
    bool shown = false;
    WhenShown([this, id = id] { return &program_.windows->Load(id); },
              [&](QWidget* window) {
                shown = window->isModal();
                window->hide();
              });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(shown);
  }
}

// ---- Undo and redo ---------------------------------------------------------------------

// Ctrl+Z takes back the player's choices one at a time, from anywhere on the
// sheet, a typed box included; Ctrl+Shift+Z makes them again. The title
// band's mark follows, and a reroll is never taken back.
TEST_F(SheetTest, UndoAndRedoTakeBackTheChoicesOnTheSheet) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  auto press = [this](QWidget* focus, QKeySequence keys) {
    QApplication::setActiveWindow(&sheet_);
    focus->setFocus();
    QTest::keySequence(sheet_.windowHandle(), keys);
  };
  const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
  const QKeySequence redo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  NewCharacter(0);
  const QString strength = txtStat(0)->text();
  PickClass(0);
  ASSERT_NE(txtStat(0)->text(), strength);
  cboAlignment()->setCurrentIndex(1);
  emit cboAlignment()->activated(1);
  QTest::keyClicks(txtItem(1), "Mara");
  QTest::keyClicks(txtAppearance(), "Scar");
  EXPECT_EQ(lblCharacterFile()->text(), "not saved *");

  press(txtAppearance(), undo);
  EXPECT_EQ(txtAppearance()->toPlainText(), "");
  press(txtItem(1), undo);
  EXPECT_EQ(txtItem(1)->text(), "");
  press(txtItem(1), undo);
  EXPECT_EQ(cboAlignment()->currentIndex(), -1);
  press(cboClass(), undo);
  EXPECT_EQ(cboClass()->currentIndex(), -1);
  EXPECT_EQ(txtStat(0)->text(), strength);
  EXPECT_EQ(lblCharacterFile()->text(), "not saved");
  press(txtItem(0), undo);  // nothing more to take back
  EXPECT_EQ(txtStat(0)->text(), strength);

  press(txtItem(0), redo);
  EXPECT_EQ(cboClass()->currentText(), "Fighter");
  EXPECT_NE(txtStat(0)->text(), strength);
  press(txtItem(0), redo);
  press(txtItem(0), redo);
  EXPECT_EQ(txtItem(1)->text(), "Mara");
  EXPECT_EQ(lblCharacterFile()->text(), "not saved *");

  // The reroll stands, with its count, and the choices before it stay too.
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  const SheetState rerolled = program_.session.State();
  press(txtItem(1), undo);
  EXPECT_EQ(program_.session.State(), rerolled);
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (1)");
  EXPECT_EQ(txtItem(1)->text(), "Mara");
}

// ---- Open Recent ----------------------------------------------------------------------

// The files opened and saved last are listed newest first beside Open; one
// that has gone leaves the list with a word, and one picked opens.
TEST_F(SheetTest, OpenRecentListsTheLastCharacterFiles) {
  const StateHome home;
  QTemporaryDir folder;
  NewCharacter(0);
  QStringList files;
  for (const char* name : {"ann", "bo", "cy"}) {
    const QString file = folder.path() + "/" + name + ".korvath";
    ASSERT_EQ(SaveCharacterFile(QFile::encodeName(file).toStdString(), program_.session), std::nullopt);
    ASSERT_TRUE(sheet_.OpenCharacter(file));
    files << file;
  }
  QFile::remove(files[1]);

  auto* menu = sheet_.findChild<QMenu*>("mnuOpenRecent");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), Named<QPushButton>("cmdOpenRecent"));
  emit menu->aboutToShow();
  QStringList entries;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text() + (action->isEnabled() ? "" : " (greyed)");
  const QString where = QDir::toNativeSeparators(folder.path());
  EXPECT_EQ(entries, QStringList({"&1  cy.korvath  (" + where + ")", "&2  ann.korvath  (" + where + ")",
                                  "No longer there, taken off the list: bo.korvath (greyed)"}));
  EXPECT_EQ(RecentFiles(PlayerStateFolder() / "recent").Load(),
            std::vector<std::string>(
                {QFile::encodeName(files[2]).toStdString(), QFile::encodeName(files[0]).toStdString()}));

  // Picked: ann opens, and goes to the top.
  menu->actions()[1]->trigger();
  EXPECT_EQ(sheet_.CharacterFile(), QFileInfo(files[0]).absoluteFilePath());
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions()[0]->text(), "&1  ann.korvath  (" + where + ")");

  // A file gone after the list was shown: a word, and the sheet stays.
  QFile::remove(files[2]);
  const std::shared_ptr<QString> said = AnswerBox(QMessageBox::Ok);
  menu->actions()[1]->trigger();
  EXPECT_EQ(*said,
            "Open Failed|cy.korvath is no longer there; it is taken off the list of recent characters.");
  EXPECT_EQ(sheet_.CharacterFile(), QFileInfo(files[0]).absoluteFilePath());
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions().size(), 1);
}

// ---- The recovery copy ------------------------------------------------------------------

// While the character has changes not yet saved, its recovery copy follows
// each change; saving or undoing them all removes it. The next start of a
// program that died offers it back, and a clean quit removes it.
TEST_F(SheetTest, ARecoveryCopyFollowsUnsavedChangesAndComesBackAtTheNextStart) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  const StateHome home;
  const QString copy = home.File("recovery-0.korvath");
  auto copied = [&] {
    const RecoveredCharacter read = ReadRecoveryCopy(QFile::encodeName(copy).toStdString(), program_.data);
    return read.opened ? std::optional<SheetState>(*read.opened.state) : std::nullopt;
  };
  // Written a moment after the change.
  auto follows = [&] { return QTest::qWaitFor([&] { return copied() == program_.session.State(); }, 5000); };
  NewCharacter(0);
  EXPECT_FALSE(QFile::exists(copy));
  QTest::keyClicks(txtItem(1), "Mara");
  EXPECT_TRUE(follows());
  PickClass(0);
  EXPECT_TRUE(follows());
  // Undone to the character as rolled: nothing is left unsaved.
  auto* undo = sheet_.findChild<QAction*>("mnuUndo");
  undo->trigger();
  EXPECT_TRUE(follows());
  undo->trigger();
  ASSERT_FALSE(program_.session.Modified());
  EXPECT_FALSE(QFile::exists(copy));
  sheet_.findChild<QAction*>("mnuRedo")->trigger();
  EXPECT_TRUE(follows());

  QTemporaryDir folder;
  ASSERT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/mara"));
  EXPECT_FALSE(QFile::exists(copy));
  QTest::keyClicks(txtItem(2), "Shade");
  ASSERT_TRUE(follows());

  // The program dies here: its copy stays, and the next start finds it.
  const StateHome next;
  QDir().mkpath(next.File(""));
  ASSERT_TRUE(QFile::copy(copy, next.File("recovery-0.korvath")));
  testing::Program second(2);
  SheetWindow& sheet = second.windows->Main();
  const std::shared_ptr<QString> asked = AnswerBox(QMessageBox::Yes);
  sheet.OfferRecovery();
  EXPECT_EQ(*asked,
            "Korvath|Restore the character you were working on?|"
            "Korvath ended before the changes to Mara were saved.");
  EXPECT_EQ(second.session.State(), program_.session.State());
  EXPECT_TRUE(second.session.Modified());
  EXPECT_EQ(sheet.CharacterFile(), QFileInfo(folder.path() + "/mara.korvath").absoluteFilePath());
  EXPECT_EQ(testing::Find<QLineEdit>(sheet, "txtItem2")->text(), "Shade");
  EXPECT_EQ(testing::Find<QLabel>(sheet, "lblCharacterFile")->text(), "mara.korvath *");
  EXPECT_TRUE(QFile::exists(next.File("recovery-0.korvath")));

  // Quit, letting the changes go: nothing is left to recover.
  AnswerBox(QMessageBox::Discard);
  sheet.close();
  EXPECT_FALSE(QFile::exists(next.File("recovery-0.korvath")));
}

// A copy left behind that the player discards goes; one that cannot be read
// is set aside with a word, and the sheet starts empty.
TEST_F(SheetTest, ARecoveryCopyDiscardedGoesAndAnUnreadableOneIsSetAside) {
  const StateHome home;
  const QString copy = home.File("recovery-0.korvath");
  QDir().mkpath(home.File(""));
  NewCharacter(0);
  QFile file(copy);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(RecoveryCopyText(program_.session.State(), program_.data, "").c_str());
  file.close();
  {
    testing::Program second(2);
    const std::shared_ptr<QString> asked = AnswerBox(QMessageBox::No);
    second.windows->Main().OfferRecovery();
    EXPECT_TRUE(asked->contains("a character never saved")) << asked->toStdString();
    EXPECT_FALSE(second.session.HasCharacter());
    EXPECT_FALSE(QFile::exists(copy));
  }
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Korvath recovery copy\n\n{\"format\": ");
  file.close();
  testing::Program third(2);
  const std::shared_ptr<QString> said = AnswerBox(QMessageBox::Ok);
  third.windows->Main().OfferRecovery();
  EXPECT_TRUE(said->contains("cannot be restored")) << said->toStdString();
  EXPECT_TRUE(said->contains(QDir::toNativeSeparators(copy + ".unreadable"))) << said->toStdString();
  EXPECT_FALSE(third.session.HasCharacter());
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_TRUE(QFile::exists(copy + ".unreadable"));
}

// The desktop's standard keys reach the commands from anywhere in the sheet,
// a typed box with the focus included; Ctrl+P only once there is a sheet.
TEST_F(SheetTest, StandardKeysRunTheirCommands) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  auto press = [this](QKeySequence keys) {
    QApplication::setActiveWindow(&sheet_);
    txtItem(1)->setFocus();
    QTest::keySequence(sheet_.windowHandle(), keys);
  };
  bool helpShown = false;
  WhenShown([this] { return &program_.windows->Load(WindowId::Help); },
            [&](QWidget* window) {
              helpShown = true;
              window->hide();
            });
  press(QKeySequence(Qt::Key_F1));
  EXPECT_TRUE(helpShown);

  press(QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Print) && program_.windows->Print().isVisible());

  bool raceShown = false;
  WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectRace()); },
            [&](QWidget* window) {
              raceShown = true;
              QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdCreate"), Qt::LeftButton);
            });
  press(QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_TRUE(raceShown);
  ASSERT_TRUE(program_.session.HasCharacter());

  press(QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_TRUE(program_.windows->Print().isVisible());
  program_.windows->Print().hide();

  QApplication::setActiveWindow(&sheet_);
  const std::shared_ptr<QString> asked = AnswerBox(QMessageBox::Discard);
  press(QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(*asked, "Korvath|This character has never been saved.  Save it?");
  EXPECT_TRUE(program_.windows->Ending());
}

// Presses at `from` in `window`, moves by `by` and releases; returns how far
// the window moved.
QPoint Drag(QWidget* window, QPoint from, QPoint by) {
  const QPoint start = window->pos();
  QCursor::setPos(window->mapToGlobal(from));
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  QTest::mouseMove(window, from + by);
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
  // The move ends with the release once the event loop has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return window->pos() - start;
}

TEST_F(SheetTest, PressOnTheBackgroundMovesTheWindow) {
  program_.windows->ShowModeless(WindowId::Main);
  // The strip above the command row is the window's own background; a press
  // on a section is a press on a control, and the window stays.
  const QPoint onBackground(300, 10);
  ASSERT_EQ(sheet_.childAt(onBackground), nullptr);
  EXPECT_EQ(Drag(&sheet_, picContainer(1)->mapTo(&sheet_, QPoint(4, 4)), {30, 20}), QPoint(0, 0));
  EXPECT_EQ(Drag(&sheet_, onBackground, {30, 20}), QPoint(30, 20));

  AbilitiesWindow& abilities = program_.windows->SelectSpecialAbilities();
  abilities.show();
  const QPoint beside(200, 280);  // between the count and "Done"
  ASSERT_EQ(abilities.childAt(beside), nullptr);
  EXPECT_EQ(Drag(&abilities, beside, {-15, 25}), QPoint(-15, 25));
  EXPECT_EQ(Drag(&abilities, testing::Find<QWidget>(abilities, "txtDiz")->geometry().center(), {10, 10}),
            QPoint(0, 0));
  abilities.hide();
}

// ---- Character files ----------------------------------------------------------------

// A character saved, then replaced by another, comes back whole when opened:
// the same values, typed text, class and alignment, and the same sheet text.
TEST_F(SheetTest, SavedCharacterOpensAgainAsItWas) {
  QTemporaryDir folder;
  EXPECT_FALSE(cmdSave()->isEnabled());
  NewCharacter(1);
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  PickClass(0);
  cboAlignment()->setCurrentIndex(1);
  emit cboAlignment()->activated(1);
  TypeText(txtItem(1), QString::fromUtf8("M\u00e4ra \u00deorn"));
  QTest::keyClicks(txtAppearance(), "Scar over the left eye");
  const SheetState saved = program_.session.State();
  const std::string sheetText = program_.session.SheetText();

  ASSERT_TRUE(cmdSave()->isEnabled());
  ASSERT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/mara"));
  const QString file = folder.path() + "/mara.korvath";
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_FALSE(program_.session.Modified());

  NewCharacter(0);
  ASSERT_NE(program_.session.State(), saved);
  ASSERT_TRUE(ThroughFileDialog(cmdOpen(), file));
  EXPECT_EQ(program_.session.State(), saved);
  EXPECT_EQ(program_.session.SheetText(), sheetText);
  ExpectSheetShows(program_.character());
  EXPECT_EQ(txtItem(1)->text(), QString::fromUtf8("M\u00e4ra \u00deorn"));
  EXPECT_EQ(cmdRerollStats()->text().remove('&'), "Reroll Stats (1)");
  EXPECT_EQ(txtItem(3)->text(), "Elf");
  EXPECT_EQ(cboClass()->currentIndex(), 0);
  EXPECT_EQ(cboAlignment()->currentIndex(), 1);
  EXPECT_EQ(txtAppearance()->toPlainText().toStdString(), saved.appearanceText);
  EXPECT_EQ(lblBPOther()->text(), "Wings");
  EXPECT_TRUE(cmdPrint()->isEnabled());
  // Opening is no change of the player's.
  EXPECT_FALSE(program_.session.Modified());
}

// A file that is not a character (or names a race the game data lacks) is
// refused with the file's name and the reason; the sheet keeps its character.
TEST_F(SheetTest, FileThatCannotBeOpenedLeavesTheCharacter) {
  QTemporaryDir folder;
  const QString file = folder.path() + "/broken.korvath";
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("{\"format\": \"korvath-character\", \"version\": 1, ");
  }
  NewCharacter(1);
  QTest::keyClicks(txtItem(1), "Mara");
  const SheetState before = program_.session.State();

  // The unsaved typing is let go first, then the file is refused.
  std::shared_ptr<QString> shown;
  const std::shared_ptr<QString> asked = AnswerBox(
      QMessageBox::Discard, [&] { AnswerFileDialog(file, [&] { shown = AnswerBox(QMessageBox::Ok); }); });
  QTest::mouseClick(cmdOpen(), Qt::LeftButton);
  EXPECT_EQ(*asked, "Korvath|Save changes to this character?");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(
      shown->startsWith("Open Failed|Cannot open broken.korvath: the file is cut short or is not a "
                        "character file.|"))
      << shown->toStdString();
  EXPECT_TRUE(shown->contains("|Malformed JSON at line 1")) << shown->toStdString();
  EXPECT_EQ(shown->count("broken.korvath"), 1) << shown->toStdString();
  EXPECT_EQ(program_.session.State(), before);
  EXPECT_EQ(txtItem(1)->text(), "Mara");
}

// A character of other game data: the file, then what the game data lacks,
// said once.
TEST_F(SheetTest, CharacterOfOtherGameDataIsSaidOnceWithWhatIsMissing) {
  QTemporaryDir folder;
  NewCharacter(1);
  ASSERT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/elf"));
  const QString file = folder.path() + "/elf.korvath";
  {
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray document = in.readAll();
    in.close();
    ASSERT_TRUE(document.contains("\"race\": \"Elf\""));
    document.replace("\"race\": \"Elf\"", "\"race\": \"Orc\"");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(document);
  }
  const SheetState before = program_.session.State();

  std::shared_ptr<QString> shown;
  AnswerFileDialog(file, [&] { shown = AnswerBox(QMessageBox::Ok); });
  QTest::mouseClick(cmdOpen(), Qt::LeftButton);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(
      *shown,
      "Open Failed|Cannot open elf.korvath.|The character belongs to other game data: the race 'Orc' is "
      "not in the game data.");
  EXPECT_EQ(program_.session.State(), before);
}

// Quitting asks about the character only when it has changes not yet saved,
// and Cancel keeps the program running.
TEST_F(SheetTest, QuitAsksToSaveOnlyChangesNotYetSaved) {
  NewCharacter(0);
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  ASSERT_TRUE(program_.session.Modified());

  const std::shared_ptr<QString> asked = AnswerBox(QMessageBox::Cancel);
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_EQ(*asked, "Korvath|Save changes to this character?");
  EXPECT_FALSE(program_.windows->Ended());
  EXPECT_TRUE(program_.windows->IsLoaded(WindowId::Main));

  // Saved, the character goes without a question.
  QTemporaryDir folder;
  ASSERT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/kept"));
  EXPECT_FALSE(program_.session.Modified());
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_TRUE(program_.windows->Ended());
}

TEST_F(SheetTest, QuitWithChangesSavesThemWhenAsked) {
  QTemporaryDir folder;
  NewCharacter(0);
  QTest::keyClicks(txtItem(1), "Mara");
  const std::shared_ptr<QString> asked =
      AnswerBox(QMessageBox::Save, [&] { AnswerFileDialog(folder.path() + "/mara"); });
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_EQ(*asked, "Korvath|Save changes to this character?");
  EXPECT_TRUE(QFile::exists(folder.path() + "/mara.korvath"));
  EXPECT_TRUE(program_.windows->Ended());
}

// Once the character has a file, Save writes it there without a dialog;
// Save As chooses another. The title band says "Saved to" the file for a few
// seconds, then names it, marked while changes are not saved.
TEST_F(SheetTest, SaveWritesToTheCharacterFileAndSaveAsChoosesAnother) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  QTemporaryDir folder;
  EXPECT_EQ(lblCharacterFile()->text(), "");
  NewCharacter(0);
  EXPECT_EQ(lblCharacterFile()->text(), "not saved");
  ASSERT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/veil"));
  const QString veil = folder.path() + "/veil.korvath";
  EXPECT_EQ(sheet_.CharacterFile(), QFileInfo(veil).absoluteFilePath());
  // "Saved to" for a few seconds, then the file's name.
  EXPECT_EQ(lblCharacterFile()->text(), "Saved to veil.korvath");
  EXPECT_TRUE(QTest::qWaitFor([&] { return lblCharacterFile()->text() == "veil.korvath"; }, 8000))
      << lblCharacterFile()->text().toStdString();

  QTest::keyClicks(txtItem(1), "Veil");
  EXPECT_EQ(lblCharacterFile()->text(), "veil.korvath *");
  // Save again, and then Ctrl+S: no dialog comes, the file takes the changes.
  auto dialog = std::make_shared<bool>(false);
  auto watching = std::make_shared<bool>(true);
  testing::WhenModal([dialog, watching, alive = std::weak_ptr<bool>(alive_)](QWidget* modal) {
    if (alive.expired() || !*watching) return;
    *dialog = true;
    modal->close();
  });
  QTest::mouseClick(cmdSave(), Qt::LeftButton);
  EXPECT_FALSE(program_.session.Modified());
  EXPECT_EQ(lblCharacterFile()->text(), "Saved to veil.korvath");
  QTest::keyClicks(txtItem(2), "Shade");
  // The sheet active again after the save dialog, as the window system makes
  // it, without the name list that typing into the dialog left open.
  for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
    QApplication::activePopupWidget()->hide();
  QApplication::setActiveWindow(&sheet_);
  QTest::keySequence(sheet_.windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_FALSE(program_.session.Modified());
  QTest::qWait(50);  // time for a dialog to show, were there one
  EXPECT_FALSE(*dialog);
  *watching = false;
  const OpenedCharacter saved = OpenCharacterFile(QFile::encodeName(veil).toStdString(), program_.data);
  ASSERT_TRUE(saved) << saved.error;
  EXPECT_EQ(saved.state->record.typedFields[TypedField::CharacterName], "Veil");
  EXPECT_EQ(saved.state->record.typedFields[TypedField::Alias], "Shade");

  // Save As writes another file, which becomes the character's.
  ASSERT_TRUE(ThroughFileDialog(cmdSaveAs(), folder.path() + "/shade", true));
  EXPECT_TRUE(QFile::exists(folder.path() + "/shade.korvath"));
  EXPECT_EQ(lblCharacterFile()->text(), "Saved to shade.korvath");

  // A new character has no file: Save asks for one.
  NewCharacter(0);
  EXPECT_EQ(sheet_.CharacterFile(), "");
  EXPECT_TRUE(ThroughFileDialog(cmdSave(), folder.path() + "/third"));
}

// "Create a New Character!" asks before it drops changes not yet saved, and
// Cancel leaves everything as it was; a character without changes goes
// without a question.
TEST_F(SheetTest, NewCharacterAsksBeforeDroppingChanges) {
  NewCharacter(1);
  const SheetState fresh = program_.session.State();
  // Nothing changed since the roll: the race window comes at once.
  NewCharacter(1);
  EXPECT_NE(program_.session.State(), fresh);

  QTest::keyClicks(txtItem(1), "Mara");
  const SheetState typed = program_.session.State();
  std::shared_ptr<QString> asked = AnswerBox(QMessageBox::Cancel);
  QTest::mouseClick(cmdNewCharacter(), Qt::LeftButton);
  EXPECT_EQ(*asked, "Korvath|Save changes to this character?");
  EXPECT_FALSE(program_.windows->SelectRace().isVisible());
  EXPECT_EQ(program_.session.State(), typed);
  EXPECT_EQ(txtItem(1)->text(), "Mara");

  // Discard lets the character go: the race window comes.
  asked = AnswerBox(QMessageBox::Discard);
  NewCharacter(0, false);
  EXPECT_EQ(*asked, "Korvath|Save changes to this character?");
  EXPECT_EQ(txtItem(1)->text(), "");
  EXPECT_EQ(vsbSheet()->value(), 0);
}

// Quitting right after a roll asks too: a character never saved is the
// player's work. One saved and unchanged goes without a question.
TEST_F(SheetTest, QuitAfterAFreshRollAsks) {
  NewCharacter(0);
  ASSERT_FALSE(program_.session.Modified());
  vsbSheet()->setValue(vsbSheet()->maximum());
  const std::shared_ptr<QString> asked = AnswerBox(QMessageBox::Cancel);
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_EQ(*asked, "Korvath|This character has never been saved.  Save it?");
  EXPECT_FALSE(program_.windows->Ended());

  // A new character starts at the top of the sheet.
  NewCharacter(0);
  EXPECT_EQ(vsbSheet()->value(), 0);

  const std::shared_ptr<QString> again = AnswerBox(QMessageBox::Discard);
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_FALSE(again->isEmpty());
  EXPECT_TRUE(program_.windows->Ended());
}

// Classes the character does not qualify for are greyed with the reason as
// their tip, and can still be picked; a class a reroll leaves unmet is kept
// and marked on the class box.
TEST_F(SheetTest, ClassListMarksTheClassesTheCharacterDoesNotQualifyFor) {
  EXPECT_FALSE(cboClass()->itemData(1, Qt::ToolTipRole).isValid());  // no character: no marks
  NewCharacter(0);  // a Human: Intelligence 10, no Sage, no Ranger
  EXPECT_FALSE(cboClass()->itemData(0, Qt::ToolTipRole).isValid());
  EXPECT_EQ(cboClass()->itemData(1, Qt::ToolTipRole).toString(),
            "The Sage class requires minimum Intelligence of 18");
  EXPECT_EQ(cboClass()->itemData(2, Qt::ToolTipRole).toString(),
            "Beings of the Human race cannot be of the Ranger class.");
  EXPECT_TRUE(cboClass()->itemData(1, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(cboClass()->itemData(0, Qt::ForegroundRole).isValid());
  EXPECT_TRUE(cboClass()->model()->flags(cboClass()->model()->index(1, 0)) & Qt::ItemIsEnabled);
  // Picked anyway, it gives the rules' message.
  EXPECT_EQ(PickRefusedClass(1).second, "The Sage class requires minimum Intelligence of 18");

  // A class taken, then a reroll that leaves it unmet: it stays, marked.
  PickClass(0);
  program_.data.Classes[1].minimumStats[0] = "12";  // Fighter now asks for a strength above a Human's 10
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  EXPECT_EQ(cboClass()->currentIndex(), 0);
  EXPECT_EQ(cboClass()->toolTip(), "The Fighter class requires minimum Physical Strength of 12");
  // The choice shown in grey, and in white again once a class that holds is picked.
  const auto shows = [this](const QColor& colour) {
    const QImage image = cboClass()->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(shows(look::kUnmetColour));
  EXPECT_FALSE(shows(look::kBoxTextColour));
  program_.data.Classes[1].minimumStats[0] = "3";
  QTest::mouseClick(cmdRerollStats(), Qt::LeftButton);
  EXPECT_TRUE(cboClass()->toolTip().isEmpty());
  EXPECT_TRUE(shows(look::kBoxTextColour));
}

// Tab goes from the title band through the command row into the sheet, and
// passes the read-only value boxes by; the focused box shows a ring.
TEST_F(SheetTest, TabReachesTheCommandsInOrderAndSkipsTheValueBoxes) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  NewCharacter(1);
  QApplication::setActiveWindow(&sheet_);
  cmdOpen()->setFocus();
  QStringList order;
  for (int i = 0; i < 40; ++i) {
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    order << now->objectName();
    QTest::keyClick(now, Qt::Key_Tab);
  }
  const QStringList start = {"cmdOpen",         "cmdOpenRecent", "cmdSave",  "cmdSaveAs", "cmdClassOdds",
                             "cmdNewCharacter", "cmdDiceRoller", "cmdPrint", "cmdHelp",   "cmdOptions",
                             "cmdAbout",        "cmdQuit",       "txtItem0", "txtItem1",  "txtItem2",
                             "cboAlignment",    "cboClass",      "txtItem4", "txtItem5",  "txtItem8"};
  EXPECT_EQ(order.mid(0, start.size()), start);
  for (const QString& name : order) {
    EXPECT_FALSE(name.startsWith("txtStat")) << name.toStdString();
    EXPECT_FALSE(name.startsWith("txtOther")) << name.toStdString();
    EXPECT_FALSE(name.startsWith("txtBP")) << name.toStdString();
  }
  EXPECT_TRUE(order.contains("cmdRerollStats"));
  txtItem(1)->setFocus();
  EXPECT_TRUE(look::ShowsFocusRing(txtItem(1)));
  txtItem(2)->setFocus();
  EXPECT_FALSE(look::ShowsFocusRing(txtItem(1)));
  EXPECT_TRUE(look::ShowsFocusRing(txtItem(2)));
}

// Tab and Shift+Tab leave the appearance box as they leave every box of the
// sheet. No Tab, whatever modifier keys are held, types a tab character or
// marks the character changed, with or without a selection.
TEST_F(SheetTest, TabLeavesTheAppearanceBoxAndTypesNothing) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  NewCharacter(0);
  QApplication::setActiveWindow(&sheet_);
  const QString text = "Tall, grey-eyed.\nA scar on the left hand.";
  txtAppearance()->setPlainText(text);
  const std::string kept = program_.session.AppearanceText();

  const Qt::KeyboardModifier modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                            Qt::MetaModifier, Qt::KeypadModifier};
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    for (int held = 0; held < 1 << std::size(modifiers); ++held) {
      Qt::KeyboardModifiers with;
      for (size_t m = 0; m < std::size(modifiers); ++m)
        if (held & (1 << m)) with |= modifiers[m];
      for (const bool selected : {false, true}) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(with, key)).toString().toStdString() +
                     (selected ? " over a selection" : ""));
        if (txtAppearance()->toPlainText() != text) txtAppearance()->setPlainText(text);
        program_.session.MarkSaved();
        txtAppearance()->setFocus();
        QTextCursor cursor = txtAppearance()->textCursor();
        cursor.setPosition(5);
        if (selected) cursor.setPosition(10, QTextCursor::KeepAnchor);
        txtAppearance()->setTextCursor(cursor);
        QTest::keyClick(txtAppearance(), key, with);
        EXPECT_EQ(txtAppearance()->toPlainText(), text);
        EXPECT_EQ(program_.session.AppearanceText(), kept);
        EXPECT_FALSE(program_.session.Modified());
        // Plain Tab and Shift+Tab move on.
        if ((with & ~Qt::ShiftModifier) == Qt::NoModifier) {
          EXPECT_FALSE(txtAppearance()->hasFocus());
          EXPECT_EQ(QApplication::focusWidget()->window(), &sheet_);
        }
      }
    }
  }
}

// The appearance box shows the ring all round, over its scroll bar, which
// the box lays out (and raises) once it is first shown.
TEST_F(SheetTest, AppearanceBoxShowsTheRingOverItsScrollBar) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  NewCharacter(0);
  QApplication::setActiveWindow(&sheet_);
  txtAppearance()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(testing::ShowsGoldEdge(txtAppearance()));
  QTest::keyClicks(txtAppearance(), "Tall, grey-eyed.");
  QCoreApplication::processEvents();
  EXPECT_TRUE(testing::ShowsGoldEdge(txtAppearance()));
}

// The class and alignment lists show the ring while Tab has brought the focus
// to them, the class list with its list of classes already built.
TEST_F(SheetTest, ClassAndAlignmentListsShowTheFocusRing) {
  program_.windows->ShowModeless(WindowId::Main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  NewCharacter(1);
  QApplication::setActiveWindow(&sheet_);
  // Opened and closed once, the alignment list has its list built too.
  cboAlignment()->showPopup();
  cboAlignment()->hidePopup();
  txtItem(2)->setFocus();
  QTest::keyClick(txtItem(2), Qt::Key_Tab);
  ASSERT_TRUE(cboAlignment()->hasFocus());
  EXPECT_TRUE(testing::ShowsGoldEdge(cboAlignment()));
  EXPECT_FALSE(testing::ShowsGoldEdge(cboClass()));
  QTest::keyClick(cboAlignment(), Qt::Key_Tab);
  ASSERT_TRUE(cboClass()->hasFocus());
  EXPECT_TRUE(testing::ShowsGoldEdge(cboClass()));
  EXPECT_FALSE(testing::ShowsGoldEdge(cboAlignment()));
  QTest::keyClick(cboClass(), Qt::Key_Tab);
  EXPECT_FALSE(testing::ShowsGoldEdge(cboClass()));
}

TEST_F(SheetTest, QuitEndsTheProgram) {
  QTest::mouseClick(cmdDiceRoller(), Qt::LeftButton);
  QTest::mouseClick(cmdQuit(), Qt::LeftButton);
  EXPECT_TRUE(program_.windows->Ended());
  EXPECT_EQ(program_.windows->ExitStatus(), 0);
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Main));
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Dice));
}

// ---- The bundled game data ---------------------------------------------------------

TEST_F(BundledSheetTest, EveryRaceTakesEveryClassItMayAndChoosesItsAbilities) {
  const GameData& data = program_.data;
  ASSERT_GT(data.Races.Count(), 0);
  ASSERT_GT(data.Classes.Count(), 0);
  for (int race = 1; race <= data.Races.Count(); ++race) {
    SCOPED_TRACE(data.Races[race].name);
    NewCharacter(race - 1);
    ASSERT_EQ(program_.character().raceIndex, race);
    EXPECT_EQ(txtItem(3)->text().toStdString(), data.Races[race].name);
    EXPECT_EQ(lblBPOther()->text().toStdString(), data.Races[race].otherLocationName);
    EXPECT_EQ(cmdSelectAbilities()->isHidden(), !ShowsSelectAbilities(data, static_cast<int16_t>(race)));
    ExpectSheetShows(program_.character());

    for (int cls = 1; cls <= data.Classes.Count(); ++cls) {
      SCOPED_TRACE(data.Classes[cls].name);
      const CharacterRecord before = program_.character();
      const ClassVerdict verdict = CheckClassEligibility(before, data, static_cast<int16_t>(cls));
      if (verdict.allowed) {
        PickClass(cls - 1);
        EXPECT_EQ(program_.character().classIndex, cls);
        EXPECT_EQ(cboClass()->currentIndex(), cls - 1);
      } else {
        const auto [title, text] = PickRefusedClass(cls - 1);
        EXPECT_EQ(title.toStdString(), verdict.title);
        EXPECT_EQ(text.toStdString(), verdict.text);
        EXPECT_EQ(program_.character(), before);
        EXPECT_EQ(cboClass()->currentIndex(), before.classIndex - 1);
      }
      ExpectSheetShows(program_.character());
    }

    if (cmdSelectAbilities()->isHidden()) continue;
    // Take the first available ability, when the count allows one, and keep it.
    QStringList chosen;
    bool done = false;
    WhenShown([this] { return static_cast<QWidget*>(&program_.windows->SelectSpecialAbilities()); },
              [&](QWidget* w) {
                auto* window = static_cast<AbilitiesWindow*>(w);
                auto* available = testing::Find<QListWidget>(*window, "lstAbilities0");
                if (available->count() > 0) {
                  const QPoint at = available->visualItemRect(available->item(0)).center();
                  QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, at);
                  QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, at);
                }
                chosen = Items(testing::Find<QListWidget>(*window, "lstAbilities1"));
                QTest::mouseClick(testing::Find<QPushButton>(*window, "cmdClose"), Qt::LeftButton);
                done = true;
              });
    QTest::mouseClick(cmdSelectAbilities(), Qt::LeftButton);
    ASSERT_TRUE(done);
    EXPECT_EQ(Items(lstSpecialAbilities()), chosen);
    EXPECT_EQ(program_.character().SelectedAbilities.Count(), chosen.size());
    ExpectSheetShows(program_.character());
  }
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
