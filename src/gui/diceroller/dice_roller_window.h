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
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korvath {

class Random;
struct BatchFailures;
struct UnreadDiceCode;

class DiceRollerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window rolling with `random`, the program's generator.
  explicit DiceRollerWindow(Random& random, QWidget* parent = nullptr);
  ~DiceRollerWindow() override;

  // The code in the dice code box.
  QString diceCode() const;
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
  // Pointing at a result with each die shown tips the whole line.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // Empties the results and rolls the code as many times as the repeat box
  // asks, under the busy pointer.
  void rollDice();
  void addQuickDie(const QString& die);
  void addQuickModifier(const QString& modifier);
  void toggleQuickButtons();
  // The hint goes with the code rolled: a new code takes it away.
  void hideCodeHint();

 private:
  // The window's parts, top to bottom (dice_roller_window_layout.cpp).
  void buildTop();
  void buildQuickButtons();
  void buildBottom();
  void buildResults();
  void buildMenus();
  void buildCodeHint();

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
};

}  // namespace korvath
