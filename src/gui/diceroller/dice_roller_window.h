// The dice roller window ("Kobix"): a dice code typed or built with quick
// buttons, rolled a chosen number of times, one result a line.
//
// Loaded once with the other windows and afterwards only hidden and shown: its
// own close commands hide it, and so does a request from the window manager to
// close it, so the code, the repeat count and the results survive. Ending the
// program still ends it (the window set deletes it).
//
// The odds window follows it through its signals: the code typed, each batch
// rolled, and the menu entry that asks for the odds. The roller keeps its last
// batch, for an odds window opened after it was rolled.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace korvath {

class Random;
struct BatchFailures;

class DiceRollerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window rolling with `random`, the program's generator.
  explicit DiceRollerWindow(Random& random, QWidget* parent = nullptr);
  ~DiceRollerWindow() override;

  // Run once, right after construction: starts with the quick buttons hidden.
  void Form_Load();

  // The handlers.
  void cmdClearDiceCode_Click();
  void cmdQuickCode_Click(int index);
  void cmdQuickMD_Click(int index);
  void cmdQuickBP_Click(int index);
  void cmdRollDice_Click();
  void mnuOptionsQuickButtons_Click();
  void mnuOptionsOdds_Click();
  void cmdQuit_Click();
  void mnuFileQuit_Click();

  // Empties the results and rolls the code as many times as the repeat box asks.
  void RollDiceBatch();

  // The code in the dice code box.
  QString DiceCode() const;
  // The results line under a point of the results box's viewport, or "".
  QString ResultLineAt(QPoint at) const;
  // The last batch rolled and its code (an empty code before the first).
  const QString& LastBatchCode() const { return lastBatchCode_; }
  const std::vector<int32_t>& LastBatch() const { return lastBatch_; }

  // The window's outer height as the layout gives it: picBottom's bottom edge
  // plus 45 pixels for title bar, menu bar and borders (406 with the quick
  // buttons shown, 230 without). Here the title bar and borders belong to the
  // window manager, outside the window, and the menu bar sits inside it above
  // the controls, so the window itself is the menu bar plus the controls down
  // to picBottom's bottom edge.
  int DesignOuterHeight() const;
  static constexpr int kClientWidth = 177;
  static constexpr int kFrameAllowance = 45;

  // The controls, by their names; places in pixels at 96 dots per inch.
  QWidget* picTop = nullptr;
  QLabel* lblDiceCode = nullptr;
  QLineEdit* txtDiceCode = nullptr;
  QPushButton* cmdClearDiceCode = nullptr;
  QLabel* lblRepeat = nullptr;
  QLineEdit* txtRep = nullptr;

  QWidget* picQuickButtons = nullptr;
  std::array<QLabel*, 3> lblQuickGroup{};
  std::array<QPushButton*, 10> cmdQuickCode{};
  std::array<QPushButton*, 10> cmdQuickMD{};
  std::array<QPushButton*, 10> cmdQuickBP{};

  QWidget* picBottom = nullptr;
  QLabel* lblResults = nullptr;
  QPlainTextEdit* txtResults = nullptr;
  QPushButton* cmdRollDice = nullptr;
  QPushButton* cmdQuit = nullptr;
  QLabel* lblProgrammer = nullptr;
  // Below the controls, shown only after a code the rules cannot read wholly
  // was rolled: where its reading stops (the whole reason as its tip).
  QLabel* lblCodeHint = nullptr;

  QMenu* mnuFile = nullptr;
  QAction* mnuFileQuit = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuOptionsQuickButtons = nullptr;
  QAction* mnuOptionsOdds = nullptr;
  QAction* mnuOptionsShowDice = nullptr;  // checkable, off at the start: results alone

 signals:
  // The text of the code box changed (typed, a quick button, Clear).
  void DiceCodeChanged(const QString& code);
  // A batch was rolled: `results` in the order rolled, for `code` (empty when
  // the repeat count rolls nothing).
  void BatchRolled(const QString& code, const std::vector<int32_t>& results);
  // The player asked for the odds of the code ("Odds..." in the Options menu).
  void OddsRequested();

 protected:
  // Form_QueryUnload: a request to close the window is refused and the window
  // hidden instead.
  void closeEvent(QCloseEvent* event) override;
  // Pointing at a result with each die shown tips the whole line.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTop(QWidget* content);
  void BuildQuickButtons(QWidget* content);
  void BuildBottom(QWidget* content);
  void BuildMenus();
  // Fits the window to the controls down to picBottom's bottom edge.
  void FitHeight();
  // Shows where the reading of `code` stops, or hides the hint for a code
  // read wholly.
  // The hint line: where the code cannot be read, or that a term of the
  // last batch failed; hidden when neither.
  void ShowCodeHint(const QString& code, const BatchFailures& failures, int32_t rolls);

  Random& random_;
  QWidget* content_ = nullptr;
  QString lastBatchCode_;
  std::vector<int32_t> lastBatch_;
};

}  // namespace korvath
