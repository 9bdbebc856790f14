// How the odds window follows the dice roller's code, works its odds out and
// shows them. Its layout is in odds_window_layout.cpp.
#include "gui/diceroller/odds_window.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <string>

#include "core/dice/dice.h"
#include "gui/diceroller/odds_chart.h"
#include "gui/diceroller/odds_table_model.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// A code in quotes, its middle left out when it would not fit on a line or
// two of the chart (a code has no blanks to wrap at).
QString Quoted(const QString& code) {
  constexpr qsizetype kLongest = 48;
  const QString shown =
      code.size() <= kLongest ? code : code.left(kLongest / 2) + QChar(0x2026) + code.right(kLongest / 2 - 1);
  return OddsWindow::tr("\u201c%1\u201d").arg(shown);
}

// A count with its thousands apart: "1,048,576".
QString Grouped(size_t count) {
  QString text = QString::number(count);
  for (qsizetype at = text.size() - 3; at > 0; at -= 3)
    text.insert(at, u',');
  return text;
}

QString Rolls(int32_t rolls) {
  return (rolls == 1 ? OddsWindow::tr("%1 roll") : OddsWindow::tr("%1 rolls")).arg(LocalCount(rolls));
}

// Why a code cannot be read, in a player's words: the reader's own, as the
// dice roller shows it.
QString UnreadableHint(const QString& code) {
  const std::string text = FromQ(code);
  const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(text);
  if (!unread) return {};
  return OddsWindow::tr("It cannot be read %1.").arg(ToQ(UnreadDiceCodeText(text, *unread)));
}

// What the tip of the summary says about a code in which a term can fail.
QString FailureNote(const QString& code, const DiceFailure& failure) {
  return OddsWindow::tr(
             "In %1, %2. The rules count a term that fails as 0, and its chance is among the "
             "chances of 0.")
      .arg(Quoted(code), ToQ(DiceFailureText(FromQ(code), failure)));
}

QString Elided(const QLabel* label, const QString& text) {
  return label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
}

// What the window says of the odds of a code: the message the chart shows in
// place of its bars (none when it draws them), and the summary line.
struct Description {
  QString message;
  QString summary;
};

Description DescribeTooManyOutcomes(const QString& code, const DiceOdds& odds) {
  const auto& [least, greatest] = odds.range;
  QString message = OddsWindow::tr(
                        "%1 has too many possible results to work out each one's chance exactly "
                        "(more than %2 results, or too much work).\n\n")
                        .arg(Quoted(code), Grouped(kMaxOddsOutcomes));
  if (least && greatest)
    message += OddsWindow::tr("Its results lie between %1 and %2.").arg(*least).arg(*greatest);
  else if (least)
    message += OddsWindow::tr("Its least result is %1; its greatest is not known.").arg(*least);
  else if (greatest)
    message += OddsWindow::tr("Its greatest result is %1; its least is not known.").arg(*greatest);
  else
    message += OddsWindow::tr("Its least and greatest results are not known either.");
  const QString notKnown = OddsWindow::tr("not known");
  const QString summary =
      OddsWindow::tr("Least %1    Greatest %2")
          .arg(least ? QString::number(*least) : notKnown, greatest ? QString::number(*greatest) : notKnown);
  return {message, summary};
}

Description Describe(const QString& code, const DiceOdds* odds) {
  if (odds == nullptr)
    return {OddsWindow::tr("Type a dice code in the dice roller to see the chance of each result."), {}};
  if (!IsReadableDiceCode(FromQ(code)))
    return {OddsWindow::tr("%1 cannot be read as a dice code, so every roll of it gives 0.\n\n%2")
                .arg(Quoted(code), UnreadableHint(code)),
            OddsWindow::tr("Always 0")};
  if (odds->status == DiceOddsStatus::kTooManyOutcomes) return DescribeTooManyOutcomes(code, *odds);
  if (odds->outcomes.size() == 1)
    return {odds->failure ? FailureNote(code, *odds->failure) : QString(),
            OddsWindow::tr("Always %1").arg(odds->outcomes.front().result)};
  QString summary =
      OddsWindow::tr("Least %1    Greatest %2    Mean %3    Standard deviation %4")
          .arg(QString::number(odds->outcomes.front().result), QString::number(odds->outcomes.back().result),
               LocalFigures(AverageText(odds->mean, odds->meanError)),
               LocalFigures(AverageText(odds->standardDeviation, odds->standardDeviationError)));
  if (odds->failure) summary += QStringLiteral("    ") + OddsWindow::tr("A term can fail");
  return {QString(), summary};
}

}  // namespace

QThreadPool& OddsWindow::workers() {
  // One for the application object, ended with it: the end of the program
  // waits for a code still being worked out (the odds' work limit keeps that
  // short) rather than leave it running while the program is taken down.
  // Used from the user-interface thread only.
  static QPointer<QThreadPool> pool;
  if (pool.isNull()) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(1);
  }
  return *pool;
}

bool OddsWindow::isWorking() const {
  return settle_.isActive() || running_ || startWhenDone_ || startWhenShown_;
}

void OddsWindow::setDiceCode(const QString& code) {
  if (code == code_) return;
  code_ = code;
  observed_ = {};
  showObserved();
  settle_.start();
}

void OddsWindow::showBatch(const QString& code, const std::vector<int32_t>& results) {
  setDiceCode(code);
  observed_ = ObserveBatch(results);
  showObserved();
}

void OddsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startWhenShown_) {
    startWhenShown_ = false;
    startWorking();
  }
}

void OddsWindow::workOutSettledCode() {
  if (!isVisible()) {
    startWhenShown_ = true;
    return;
  }
  startWorking();
}

void OddsWindow::startWorking() {
  if (running_) {
    startWhenDone_ = true;
    return;
  }
  if (code_ == shownCode_) return;
  if (code_.isEmpty()) {
    showOdds(code_, nullptr);
    return;
  }
  running_ = true;
  runningCode_ = code_;
  workingNote_->show();
  if (odds_ == nullptr) chart_->showOdds(nullptr, {}, tr("Working out the odds of %1\u2026").arg(code_));
  watcher_->setFuture(QtConcurrent::run(&workers(), [code = FromQ(code_)]() -> Result {
    return std::make_shared<const DiceOdds>(ComputeDiceOdds(code));
  }));
}

void OddsWindow::takeWorkedOutOdds() {
  running_ = false;
  Result odds = watcher_->result();
  // A result for a code no longer typed is dropped.
  if (runningCode_ == code_) showOdds(runningCode_, std::move(odds));
  if (startWhenDone_) {
    startWhenDone_ = false;
    startWorking();
  }
  workingNote_->setVisible(running_);
}

void OddsWindow::showOdds(const QString& code, Result odds) {
  shownCode_ = code;
  odds_ = std::move(odds);
  showCodeTitle();

  const Description said = Describe(code, odds_.get());
  summary_->setToolTip(odds_ != nullptr && odds_->failure ? FailureNote(code, *odds_->failure) : QString());
  const ObservedBatch batch = shownBatch();
  model_->setOdds(odds_);
  model_->setObserved(batch);
  chart_->showOdds(odds_, batch, said.message);
  // Where the results outnumber the chart's pixels, a bar gathers several.
  legend_->setText(
      chart_->chartLayout().gathered
          ? tr("Bars: the chance of the results each bar gathers. Amber marks: how often the last "
               "batch rolled them. Dashed line: the mean. Point at a bar for its figures.")
          : tr("Bars: the chance of each result. Amber marks: how often the last batch of the dice "
               "roller rolled it. Dashed line: the mean. Point at a bar for its figures."));
  summary_->setText(said.summary);
  showObserved();
  emit oddsShown(code);
}

void OddsWindow::showCodeTitle() {
  codeTitle_->setText(shownCode_.isEmpty() ? tr("No dice code")
                                           : Elided(codeTitle_, tr("Odds of %1").arg(shownCode_)));
  codeTitle_->setToolTip(shownCode_);
}

ObservedBatch OddsWindow::shownBatch() const {
  return shownCode_ == code_ ? observed_ : ObservedBatch{};
}

void OddsWindow::showObserved() {
  const ObservedBatch batch = shownBatch();
  if (batch.rolls != model_->observed().rolls || batch.counts != model_->observed().counts) {
    model_->setObserved(batch);
    chart_->setObserved(batch);
  }
  observedNote_->setText(observed_.Empty()
                             ? QString()
                             : tr("Batch of %1, observed mean %2")
                                   .arg(Rolls(observed_.rolls), LocalFigures(AverageText(observed_.mean))));
}

}  // namespace korvath
