// The character sheet window ("frmMain"): one character on a sheet of nine
// titled sections that scrolls inside the window, with the command row and the
// title band's file commands above it.
//
// The window is thin: its commands call the sheet session, copy what the
// session holds into the controls and show the class rules' verdicts. Each
// command is an action its button shows. The controls carry their sheet names
// and indices as object names ("txtStat0" is "Physical Strength"), by which
// the tests find them.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "gui/toolkit/flat_combo_box.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace korvath {

class RecoverySlot;
class SheetHost;
class SheetSession;
struct OpenedCharacter;

class SheetWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the whole window and starts the session: no character yet, the
  // class and alignment lists filled from the game data.
  SheetWindow(SheetSession& session, SheetHost& host, QWidget* parent = nullptr);
  ~SheetWindow() override;

  // How long after the last change the recovery copy is written.
  static constexpr int kRecoveryDelayMilliseconds = 300;

  // Copies the session's values into the sheet's boxes and lists. With
  // `withModifications`, also the race's location caption, and the race's
  // appearance lines appended to the appearance box.
  void ShowCharacter(bool withModifications);
  // Empties every box and list of the sheet and unselects the class and
  // alignment; the session and the captions stay as they are.
  void ClearSheet();
  // Opens the character file at `path` in place of the character on the sheet
  // (once the player has let it go); a file that cannot be opened is refused
  // with a message and the sheet stays as it was. True when it was opened.
  bool OpenCharacter(const QString& path);
  // The character file last saved or opened ("" for none).
  const QString& CharacterFile() const { return characterFile_; }
  // When a program that did not quit left a recovery copy of a character with
  // changes not yet saved, asks whether to restore it: restored, it is on the
  // sheet as it was, still unsaved; declined, the copy goes. A copy that
  // cannot be read is set aside (beside it, ending in ".unreadable") with a
  // word. Meant for the start, once the sheet is shown.
  void OfferRecovery();
  // Says "Saved to NAME" in the title band for a few seconds, after a file of
  // the character (its character file, a Rich Text or PDF sheet) is written.
  void ShowSaved(const QString& path);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // The command row.
  void createCharacter();
  void showDiceRoller();
  void printSheet();
  void showHelp();
  void showOptions();
  void showAbout();
  // The title band. Saves the character to its file, or asks for one when it
  // has none yet; false when nothing was saved (the player cancelled).
  bool saveCharacter();
  // Asks for a file and saves the character there; false when the player
  // cancelled (nothing was saved).
  bool saveCharacterAs();
  // Asks for a character file and opens it.
  void openCharacterFile();
  // Fills the "Open Recent" list as it is opened, taking off the files that
  // have gone; opens one picked from it.
  void listRecentFiles();
  void openRecentFile(const QString& path);
  // Takes back the last choice made on the character, or makes it again.
  void undoChoice();
  void redoChoice();
  void showClassOdds();
  // The sheet.
  void rerollStats();
  void chooseClass();
  void chooseAlignment(int position);
  void selectAbilities();
  void keepTypedItem(int index, const QString& text);
  void keepAppearanceText();
  void scrollSheet();

 private:
  // Whether letting the character go asks first: only for changes not yet
  // saved, or also for a character that was never saved at all.
  enum class DropQuestion { ForChanges, AlsoWhenNeverSaved };

  // Building the window (sheet_window_layout.cpp).
  void createTitleBandPicture();
  void createCommandRow();
  void createTitleBand();
  void createSheet();
  void createSections();
  void createGeneralInformation(QWidget* panel);
  void createNumericSections();
  void createBodyPoints(QWidget* panel);
  void createListSections();
  void orderTabs();
  void placeControls();
  // The command `name` as an action of the window, shown on a new button of
  // `parent` of the same name.
  QAction* addCommandButton(QWidget* parent, const char* name, const QString& text);
  // A list of the general information, named `name` ("cboClass"), with its
  // caption ("lblClass") whose Alt letter opens it; read by screen readers as
  // `label`.
  FlatComboBox* addChoiceList(QWidget* panel, const QString& name, const QString& caption,
                              const QString& label);

  // Starting: the lists from the game data, the scroll bar at the top, the
  // session without a character.
  void startSheet();
  // With changes not yet saved (or, as `ask` says, a character never saved),
  // asks whether to save first: true when the character may go (saved, or
  // the player lets it go).
  bool mayDropCharacter(DropQuestion ask = DropQuestion::ForChanges);
  // The whole sheet from the session, as after opening a character file.
  void showSession();
  // The commands a character enables, and whether it may choose abilities.
  void enableSheetCommands();
  // The title band's name of the character file, marked while the character
  // has changes not yet saved.
  void showFileState();
  // The class list's marks: which classes the character does not qualify for.
  void showClassMarks();
  // Everything a change of the character's shows beyond its values.
  void showChanged();
  void showOtherLocationCaption();
  // The reroll command's caption and state as the session holds them.
  void showRerolls();
  // Scrolls the sheet so that `control`, when it is on the sheet, is in view.
  void scrollIntoView(QWidget* control);
  // Says why the file at `path` could not be opened.
  void showOpenFailure(const QString& path, const OpenedCharacter& opened);
  // Puts `path` at the top of the recent character files.
  void rememberRecentFile(const QString& path);
  // The undo and redo commands' states as the session's history holds them.
  void showUndo();
  // Keeps the recovery copy while the character has changes not yet saved
  // (written a moment after the last change, so that typing does not wait
  // for the disk at every key), and removes it at once when it has none
  // (nothing while a copy left behind has not been offered yet).
  void keepRecoveryCopy();
  void writeRecoveryCopy();
  void removeRecoveryCopy();
  // This program's recovery slot, taken on first use; nothing without one.
  RecoverySlot* recoverySlot();

  SheetSession& session_;
  SheetHost& host_;
  // The application's focus changes, watched while the window lives.
  QMetaObject::Connection focusWatch_;
  // The character file last saved or opened (empty: none).
  QString characterFile_;

  // The commands whose state follows the character.
  QAction* printAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* rerollAction_ = nullptr;
  QAction* selectAbilitiesAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;

  // The recovery slot once taken; whether it held a copy left behind that is
  // not offered yet, and whether this program has written its copy.
  std::unique_ptr<RecoverySlot> recovery_;
  bool recoveryPending_ = false;
  bool recoveryWritten_ = false;
  QTimer* recoveryDue_ = nullptr;
  QPushButton* selectAbilitiesButton_ = nullptr;

  QLabel* characterFileLabel_ = nullptr;
  // How long "Saved to NAME" shows, and how many times it was shown.
  static constexpr int kSavedNoticeMs = 4000;
  int savedNotices_ = 0;
  // The part of the sheet in view, the sheet that moves inside it, and the
  // sections on the sheet.
  QWidget* viewport_ = nullptr;
  QWidget* sheet_ = nullptr;
  std::array<QWidget*, 9> sections_{};
  QScrollBar* scrollBar_ = nullptr;

  // The fields.
  std::array<QLineEdit*, 15> items_{};
  FlatComboBox* alignments_ = nullptr;
  FlatComboBox* classes_ = nullptr;
  std::array<QLineEdit*, 9> stats_{};
  std::array<QLineEdit*, 14> others_{};
  std::array<QLineEdit*, 6> damages_{};
  std::array<QLineEdit*, 5> probabilities_{};
  std::array<QLineEdit*, 6> specialSkills_{};
  std::array<QLineEdit*, 13> bodyPoints_{};
  QLabel* otherLocationLabel_ = nullptr;
  QListWidget* specialAbilities_ = nullptr;
  QPlainTextEdit* appearance_ = nullptr;
};

}  // namespace korvath
