// The odds window ("Dice Odds"): the exact chance of every result of the code
// in the dice roller, as a bar chart and a table, with the least and greatest
// result, the mean and the standard deviation. After a batch in the dice
// roller it shows beside them how often the batch rolled each result, so a
// player can see whether the dice behave; a new code clears the batch.
//
// A code typed in "Against" makes it a contest: the chances that the roller's
// code rolls higher, equal or lower, and the odds of the difference. Codes
// typed in "Compare" (separated by ";") are drawn on the same chart, each in
// its colour (against the same code, in a contest). The chart opens on the
// results that hold all but a millionth of the chance ("Whole Range" shows
// every one); the table opens at the likeliest result, showing the chance of
// exactly, at least or at most each result, and copies as tab-separated text.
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
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/diceroller/odds_display.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabBar;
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

  // What one computation gives: the odds of the code (or, against another
  // code, of the difference), the contest, and each compared code's odds
  // (none where it has none).
  struct WorkedOut {
    QString code, against;
    QStringList compared;
    std::shared_ptr<const DiceOdds> odds;
    std::shared_ptr<const DiceContest> contest;
    std::vector<std::shared_ptr<const DiceOdds>> comparedOdds;
  };

  // The code followed, and the code whose odds the window shows.
  const QString& diceCode() const { return code_; }
  const QString& shownCode() const { return shownCode_; }
  // The odds shown (none before the first result, and for an empty code), and
  // the batch followed. Against another code, the odds of the difference.
  const DiceOdds* odds() const { return worked_ ? worked_->odds.get() : nullptr; }
  const DiceContest* contest() const { return worked_ ? worked_->contest.get() : nullptr; }
  const WorkedOut* workedOut() const { return worked_.get(); }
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
  // The code the roller's code is set against ("" for none), and the codes
  // drawn beside it.
  void setAgainstCode(const QString& code);
  void setComparedCodes(const QString& codes);
  // The table as tab-separated text, every chance to 15 digits: the selected
  // rows, or all of them when none is selected.
  QString tableText() const;
  void copyTable() const;
  // A batch the dice roller rolled for `code`; no results clears the batch.
  void showBatch(const QString& code, const std::vector<int32_t>& results);

 signals:
  // New odds are shown, for `code`.
  void oddsShown(const QString& code);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // The code rested: worked out now, or once the window shows.
  void workOutSettledCode();
  // The worker has the odds of the code it was given.
  void takeWorkedOutOdds();

 private:
  using Result = std::shared_ptr<const WorkedOut>;

  // The window's controls (odds_window_layout.cpp).
  void buildCodeBoxes();
  void buildTable();
  void buildViews();

  // What the window is to show: the code, against and compared codes.
  QString wanted() const;
  void codesChanged();
  void startWorking();
  void showOdds(Result worked);
  void showTableView(int view);
  void scrollToLikeliest();
  void showCodeTitle();
  void showObserved();
  // The batch that goes with the odds shown: the batch of their own code only.
  ObservedBatch shownBatch() const;

  QString code_;
  QString againstCode_;
  QString comparedCodes_;
  QString shownCode_;
  QString shown_;  // what the shown odds are of (wanted())
  Result worked_;
  ObservedBatch observed_;

  QTimer settle_;
  QFutureWatcher<Result>* watcher_ = nullptr;
  QString runningWanted_;
  bool running_ = false;
  bool startWhenDone_ = false;   // the code changed while a computation ran
  bool startWhenShown_ = false;  // the code settled while the window was hidden

  QLabel* codeTitle_ = nullptr;      // lblCode
  QLabel* workingNote_ = nullptr;    // lblWorking
  QLineEdit* againstBox_ = nullptr;  // txtAgainst
  QLineEdit* compareBox_ = nullptr;  // txtCompare
  OddsChart* chart_ = nullptr;       // picChart
  QLabel* summary_ = nullptr;        // lblSummary
  QCheckBox* wholeRange_ = nullptr;  // chkWholeRange
  QLabel* observedNote_ = nullptr;   // lblObserved
  QTabBar* views_ = nullptr;         // tabView
  QTableView* table_ = nullptr;      // tblOdds
  OddsTableModel* model_ = nullptr;
  QLabel* legend_ = nullptr;  // lblLegend
};

}  // namespace korvath
