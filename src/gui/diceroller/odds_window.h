// The odds window ("Dice Odds"): the exact chance of every result of the code
// in the dice roller, as a bar chart and a table, with the least and greatest
// result, the mean and the standard deviation. After a batch in the dice
// roller it shows beside them how often the batch rolled each result, so a
// player can see whether the dice behave; a new code clears the batch.
//
// The odds are worked out off the user-interface thread a little after the
// code stops changing, one code at a time: a code typed meanwhile waits for
// the running one, whose result is dropped when it is no longer the code
// typed. A hidden window only notes the code and works it out when shown.
//
// "Close" and Escape hide the window; the window set unloads it when the
// window manager closes it.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/diceroller/odds_display.h"

class QLabel;
class QTableView;
class QThreadPool;
template <typename T>
class QFutureWatcher;

namespace korvath {

class OddsChart;
class OddsTableModel;

class OddsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit OddsWindow(QWidget* parent = nullptr);
  ~OddsWindow() override;

  // The code followed, and the code whose odds the window shows.
  const QString& diceCode() const { return code_; }
  const QString& shownCode() const { return shownCode_; }
  // The odds shown (none before the first result, and for an empty code), and
  // the batch followed.
  const DiceOdds* odds() const { return odds_.get(); }
  const ObservedBatch& observed() const { return observed_; }
  // Whether odds are still to come for the code followed.
  bool isWorking() const;

  // The one thread that works odds out, apart from the pool that Qt paints
  // with: one code at a time, and a long one never holds up drawing.
  static QThreadPool& workers();
  // How long the code must rest before it is worked out.
  static constexpr int kSettleMilliseconds = 150;

 public slots:
  // The code to follow (the dice roller's code changed). A code other than
  // the one followed clears the batch and is worked out shortly.
  void setDiceCode(const QString& code);
  // A batch the dice roller rolled for `code`; no results clears the batch.
  void showBatch(const QString& code, const std::vector<int32_t>& results);

 signals:
  // New odds are shown, for `code`.
  void oddsShown(const QString& code);

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  // The code rested: worked out now, or once the window shows.
  void workOutSettledCode();
  // The worker has the odds of the code it was given.
  void takeWorkedOutOdds();

 private:
  using Result = std::shared_ptr<const DiceOdds>;

  // The window's controls (odds_window_layout.cpp).
  void buildTable();

  void startWorking();
  void showOdds(const QString& code, Result odds);
  void showCodeTitle();
  void showObserved();
  // The batch that goes with the odds shown: the batch of their own code only.
  ObservedBatch shownBatch() const;

  QString code_;
  QString shownCode_;
  Result odds_;
  ObservedBatch observed_;

  QTimer settle_;
  QFutureWatcher<Result>* watcher_ = nullptr;
  QString runningCode_;
  bool running_ = false;
  bool startWhenDone_ = false;   // the code changed while a computation ran
  bool startWhenShown_ = false;  // the code settled while the window was hidden

  QLabel* codeTitle_ = nullptr;     // lblCode
  QLabel* workingNote_ = nullptr;   // lblWorking
  OddsChart* chart_ = nullptr;      // picChart
  QLabel* summary_ = nullptr;       // lblSummary
  QLabel* observedNote_ = nullptr;  // lblObserved
  QTableView* table_ = nullptr;     // tblOdds
  OddsTableModel* model_ = nullptr;
  QLabel* legend_ = nullptr;  // lblLegend
};

}  // namespace korvath
