// The character sheet window: one character on a sheet of nine titled sections
// that scrolls inside the window, with the command row above it.
//
// The window is thin: its commands call the sheet session, copy what the
// session holds into the controls and show the class rules' verdicts. The
// controls carry their sheet names and indices (txtStat[0] is "Physical
// Strength") as object names ("txtStat0"), by which the tests find them.
#pragma once

#include <QWidget>
#include <array>

#include "gui/toolkit/flat_combo_box.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace korvath {

class SheetHost;
class SheetSession;

class SheetWindow : public QWidget {
  Q_OBJECT

 public:
  SheetWindow(SheetSession& session, SheetHost& host, QWidget* parent = nullptr);
  ~SheetWindow() override;

  // Run by the window set once, after construction.
  void Form_Load();

  // The sheet operations.
  void InitSheetWindow();
  void ScrollSheet();
  void ShowCharacter(bool withModifications);
  void ClearSheet();
  void EnableSheetCommands();

  // The commands.
  void cmdNewCharacter_Click();
  void cmdRerollStats_Click();
  void cboClass_Click();
  void cmdSelectAbilities_Click();
  void cmdDiceRoller_Click();
  void cmdPrint_Click();
  void cmdHelp_Click();
  void cmdOptions_Click();
  void cmdAbout_Click();
  void cmdQuit_Click();

  // The commands of the title band: the character saved to its character file
  // (the first time, to one the player chooses) or to another one, opened from
  // one, and each class's chance for this character.
  void cmdSave_Click();
  void cmdSaveAs_Click();
  void cmdOpen_Click();
  void cmdClassOdds_Click();
  // Saves the character to its file, or asks for one when it has none yet;
  // false when nothing was saved (the player cancelled).
  bool SaveCharacter();
  // Asks for a file and saves the character there; false when the player
  // cancelled (nothing was saved).
  bool SaveCharacterAs();
  // Opens the character file at `path` in place of the character on the sheet
  // (once the player has let it go); a file that cannot be opened is refused
  // with a message and the sheet stays as it was. True when it was opened.
  bool OpenCharacter(const QString& path);
  // The whole sheet from the session, as after opening a character file.
  void ShowSession();
  // The character file last saved or opened ("" for none).
  const QString& CharacterFile() const { return characterFile_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;  // Form_MouseDown
  void closeEvent(QCloseEvent* event) override;       // Form_Unload
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleBandPicture();
  void BuildCommandRow();
  void BuildTitleBand();
  // With changes not yet saved (and, when `evenUnsaved`, with a character
  // that was never saved at all), asks whether to save first: true when the
  // character may go (saved, or the player lets it go).
  bool MayDropCharacter(bool evenUnsaved = false);
  // The title band's name of the character file, marked while the character
  // has changes not yet saved.
  void ShowFileState();
  // The class list's marks: which classes the character does not qualify for.
  void ShowClassMarks();
  // Everything a change of the character's shows beyond its values.
  void ShowChanged();
  void ShowOtherLocationCaption();
  void BuildSheet();
  void BuildGeneralInformation(QWidget* panel);
  void BuildNumericSections();
  void BuildBodyPoints(QWidget* panel);
  void BuildListSections();
  void txtItem_Change(int index, const QString& text);
  // The reroll button's caption and state as the session holds them.
  void ShowRerolls();
  // Scrolls the sheet so that `control`, when it is on the sheet, is in view.
  void ScrollIntoView(QWidget* control);

  SheetSession& session_;
  SheetHost& host_;
  // The application's focus changes, watched while the window lives.
  QMetaObject::Connection focusWatch_;

  // Command row.
  QPushButton* cmdNewCharacter = nullptr;
  QPushButton* cmdDiceRoller = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdOptions = nullptr;
  QPushButton* cmdAbout = nullptr;
  QPushButton* cmdQuit = nullptr;

  // Title band.
  QPushButton* cmdOpen = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdSaveAs = nullptr;
  QPushButton* cmdClassOdds = nullptr;
  QLabel* lblCharacterFile = nullptr;
  // The character file last saved or opened (empty: none).
  QString characterFile_;

  // picContainer[0] is the viewport; 1 to 9 are the sections on the sheet.
  std::array<QWidget*, 10> picContainer{};
  QWidget* picSheet = nullptr;
  QScrollBar* vsbSheet = nullptr;
  std::array<QLabel*, 9> lblSectionTitle{};

  // The fields.
  std::array<QLineEdit*, 15> txtItem{};
  FlatComboBox* cboAlignment = nullptr;
  FlatComboBox* cboClass = nullptr;
  std::array<QLineEdit*, 9> txtStat{};
  QPushButton* cmdRerollStats = nullptr;
  std::array<QLineEdit*, 14> txtOther{};
  std::array<QLineEdit*, 6> txtDamage{};
  std::array<QLineEdit*, 5> txtProbability{};
  std::array<QLineEdit*, 6> txtSpecialSkills{};
  std::array<QLineEdit*, 13> txtBP{};
  QLabel* lblBPOther = nullptr;
  QPushButton* cmdSelectAbilities = nullptr;
  QListWidget* lstSpecialAbilities = nullptr;
  QPlainTextEdit* txtAppearance = nullptr;
};

}  // namespace korvath
