// The dice roller window ("Kobix"): a dice code typed or built with quick
// buttons, rolled a chosen number of times, one result a line.
//
// Once made, the window is only hidden and shown: its own close commands hide
// it, and so does a request from the window manager to close it, so the code,
// the repeat count and the results survive. Ending the program still ends it
// (the window set deletes it).
//
// The odds window follows it through its signals: the code typed, each batch
// rolled, and the menu entry that asks for the odds. The roller keeps its last
// batch, for an odds window opened after it was rolled.
//
// Beside the results box, which holds the last batch only, the roller keeps
// the history of every batch of the run (its own history window shows it),
// and the codes the player saved under a name, in dice-codes.txt
// (dice_roller_saved_codes.cpp).
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "core/diceroller/roll_history.h"
#include "core/diceroller/saved_codes.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace korvath {

class Random;
class RollHistoryModel;
class RollHistoryWindow;
struct BatchFailures;
struct UnreadDiceCode;

class DiceRollerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window rolling with `random`, the program's generator, with the
  // saved codes of `savedCodesFile` (taken relative to the working folder
  // as it is now).
  explicit DiceRollerWindow(Random& random,
                            const std::string& savedCodesFile = std::string(kSavedCodesFileName),
                            QWidget* parent = nullptr);
  ~DiceRollerWindow() override;

  // How long the code box waits after the last key before it says where a
  // code cannot be read.
  static constexpr int kTypedCheckMilliseconds = 400;

  // The code in the dice code box.
  QString diceCode() const;
  // Every batch of the run, newest first.
  const RollHistory& history() const { return history_; }
  // The saved codes as last read.
  const SavedCodes& savedCodes() const { return savedCodes_.codes; }
  // The last batch rolled and its code (an empty code before the first).
  const QString& lastBatchCode() const { return lastBatchCode_; }
  const std::vector<int32_t>& lastBatch() const { return lastBatch_; }

 signals:
  // The text of the code box changed (typed, a quick button, Clear).
  void diceCodeChanged(const QString& code);
  // A batch was rolled: `results` in the order rolled, for `code` (empty when
  // the repeat count rolls nothing).
  void batchRolled(const QString& code, const std::vector<int32_t>& results);
  // The player asked for the odds of the code ("Odds..." in the Options menu).
  void oddsRequested();

 protected:
  // A request to close the window is refused and the window hidden instead.
  void closeEvent(QCloseEvent* event) override;
  // Each showing reads the saved codes again: the player may have edited them.
  void showEvent(QShowEvent* event) override;
  // Pointing at a result with each die shown tips the whole line.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // Empties the results and rolls the code as many times as the repeat box
  // asks, under the busy pointer.
  void rollDice();
  void addQuickDie(const QString& die);
  void addQuickModifier(const QString& modifier);
  void toggleQuickButtons();
  // The hint goes with the code rolled: a new code takes it away, and the
  // code typed is looked at once typing pauses.
  void hideCodeHint();
  void checkTypedCode();

  void showHistory();
  // Names the code in the box and saves it in the saved codes file.
  void saveCode();
  // Puts the saved code of `index` (from 0) into the code box.
  void useSavedCode(int index);
  // Reads the saved codes file again when it changed, and lists its codes.
  void readSavedCodes();
  // The lines of the saved codes file that were skipped, and why.
  void showSkippedCodeLines();

 private:
  // The window's parts, top to bottom (dice_roller_window_layout.cpp).
  void buildTop();
  void buildQuickButtons();
  void buildBottom();
  void buildResults();
  void buildMenus();
  void buildCodeHint();
  void buildHistoryAndCodeMenus(QMenu* options);

  // Lists the saved codes in the Options menu, on Ctrl+1 to Ctrl+9.
  void listSavedCodes();
  // Tells, once, that the saved codes file cannot be read or has bad lines.
  void noteSavedCodesProblems();
  // The message of the problems of the saved codes file, "" when none.
  QString savedCodesProblems() const;
  // Asks for a name for `code`, again until one fits; "" when cancelled.
  QString askCodeName(const QString& code);

  // Shows or hides the quick buttons; picBottom follows below what shows.
  void showQuickButtons(bool show);
  // Fits the window to the controls down to picBottom's bottom edge.
  void fitHeight();

  // The hint line under the controls: where `code` cannot be read, or that
  // a term of the last batch failed (in `failures.rolls` of `rolls`).
  void showUnreadHint(const QString& code, const UnreadDiceCode& unread);
  void showFailureHint(const QString& code, const BatchFailures& failures, int32_t rolls);
  void showCodeHint(const QString& text, const QString& tip, const QString& why);

  // The results line under a point of the results box's viewport, or "".
  QString resultLineAt(QPoint at) const;

  Random& random_;
  QString lastBatchCode_;
  std::vector<int32_t> lastBatch_;
  RollHistory history_;
  RollHistoryModel* historyModel_ = nullptr;
  RollHistoryWindow* historyWindow_ = nullptr;  // frmHistory, made when first asked for
  QTimer typedCheck_;
  std::string savedCodesFile_;
  SavedCodesFile savedCodes_;
  bool savedCodesRead_ = false;
  QString notedProblems_;  // the problems of the saved codes file told last

  QWidget* content_ = nullptr;
  QWidget* top_ = nullptr;                 // picTop
  QLineEdit* diceCodeBox_ = nullptr;       // txtDiceCode
  QLineEdit* repeatBox_ = nullptr;         // txtRep
  QWidget* quickButtons_ = nullptr;        // picQuickButtons
  QWidget* bottom_ = nullptr;              // picBottom
  QPlainTextEdit* results_ = nullptr;      // txtResults
  QLabel* codeHint_ = nullptr;             // lblCodeHint
  QAction* rollDiceAction_ = nullptr;      // cmdRollDice
  QAction* quickButtonsAction_ = nullptr;  // mnuOptionsQuickButtons
  QAction* showDiceAction_ = nullptr;      // mnuOptionsShowDice
  QMenu* options_ = nullptr;               // mnuOptions
  QAction* saveCodeAction_ = nullptr;      // mnuOptionsSaveCode
  QList<QAction*> savedCodeActions_;       // mnuOptionsSavedCode1, 2, ...
  QAction* skippedCodesAction_ = nullptr;  // mnuOptionsSkippedCodes
};

}  // namespace korvath
