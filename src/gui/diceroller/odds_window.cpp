// How the odds window follows the dice roller's code, works its odds out and
// shows them. Its layout is in odds_window_layout.cpp.
#include "gui/diceroller/odds_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTableView>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "core/dice/dice.h"
#include "core/dice/odds_table.h"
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

// A contest: the chances of higher, equal and lower in the summary; a message
// in place of the bars where there are none.
Description DescribeContest(const QString& code, const QString& against, const DiceContest& contest) {
  if (!IsReadableDiceCode(FromQ(against)))
    return {OddsWindow::tr("%1 cannot be read as a dice code.\n\n%2")
                .arg(Quoted(against), UnreadableHint(against)),
            {}};
  if (!IsReadableDiceCode(FromQ(code)) || contest.status != DiceOddsStatus::kExact) return {};
  QString summary = OddsWindow::tr("Higher %1    Equal %2    Lower %3")
                        .arg(ExactPercent(contest.greater, contest.greaterError),
                             ExactPercent(contest.equal, contest.equalError),
                             ExactPercent(contest.less, contest.lessError));
  if (contest.firstFailure || contest.secondFailure)
    summary += QStringLiteral("    ") + OddsWindow::tr("A term can fail");
  return {QString(), summary};
}

Description Describe(const QString& code, const DiceOdds* odds) {
  if (odds == nullptr)
    return {OddsWindow::tr("Type a dice code in the dice roller to see the chance of each result."), {}};
  if (!IsReadableDiceCode(FromQ(code)))
    return {OddsWindow::tr("%1 cannot be read as a dice code, so every roll of it gives 0.\n\n%2")
                .arg(Quoted(code), UnreadableHint(code)),
            OddsWindow::tr("Always 0")};
  if (odds->status == DiceOddsStatus::kTooManyOutcomes) return DescribeTooManyOutcomes(code, *odds);
  if (odds->outcomes.empty()) return {OddsWindow::tr("%1 has no odds to show.").arg(Quoted(code)), {}};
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

// The codes typed in "Compare": separated by ";", blanks around them left out.
QStringList ComparedCodes(const QString& text) {
  QStringList codes;
  for (const QString& part : text.split(u';', Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty()) codes << part.trimmed();
  return codes;
}

// The odds of `code`, or of its difference with `against` when not empty.
std::pair<std::shared_ptr<const DiceOdds>, std::shared_ptr<const DiceContest>> WorkOut(
    const std::string& code, const std::string& against) {
  if (against.empty()) return {std::make_shared<const DiceOdds>(ComputeDiceOdds(code)), nullptr};
  auto contest = std::make_shared<const DiceContest>(ComputeDiceContest(code, against));
  // The odds of the difference live as long as their contest.
  return {std::shared_ptr<const DiceOdds>(contest, &contest->difference), contest};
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

void OddsWindow::setAgainstCode(const QString& code) {
  if (againstBox_->text() != code) againstBox_->setText(code);
  if (code.trimmed() == againstCode_) return;
  againstCode_ = code.trimmed();
  settle_.start();
}

void OddsWindow::setComparedCodes(const QString& codes) {
  if (compareBox_->text() != codes) compareBox_->setText(codes);
  if (ComparedCodes(codes).join(u';') == comparedCodes_) return;
  comparedCodes_ = ComparedCodes(codes).join(u';');
  settle_.start();
}

QString OddsWindow::wanted() const {
  return code_ + u'\n' + againstCode_ + u'\n' + comparedCodes_;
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
  if (wanted() == shown_) return;
  if (code_.isEmpty()) {
    auto none = std::make_shared<WorkedOut>();
    none->against = againstCode_;
    none->compared = ComparedCodes(comparedCodes_);
    showOdds(std::move(none));
    return;
  }
  running_ = true;
  runningWanted_ = wanted();
  workingNote_->show();
  if (odds() == nullptr) chart_->showOdds(nullptr, {}, tr("Working out the odds of %1\u2026").arg(code_));
  watcher_->setFuture(QtConcurrent::run(
      &workers(),
      [code = code_, against = againstCode_, compared = ComparedCodes(comparedCodes_)]() -> Result {
        auto worked = std::make_shared<WorkedOut>();
        worked->code = code;
        worked->against = against;
        worked->compared = compared;
        std::tie(worked->odds, worked->contest) = WorkOut(FromQ(code), FromQ(against));
        for (const QString& other : compared)
          worked->comparedOdds.push_back(WorkOut(FromQ(other), FromQ(against)).first);
        return worked;
      }));
}

void OddsWindow::takeWorkedOutOdds() {
  running_ = false;
  Result worked = watcher_->result();
  // A result for codes no longer typed is dropped.
  if (runningWanted_ == wanted()) showOdds(std::move(worked));
  if (startWhenDone_) {
    startWhenDone_ = false;
    startWorking();
  }
  workingNote_->setVisible(running_);
}

void OddsWindow::showOdds(Result worked) {
  worked_ = std::move(worked);
  shownCode_ = worked_->code;
  shown_ = worked_->code + u'\n' + worked_->against + u'\n' + worked_->compared.join(u';');
  showCodeTitle();

  const QString& code = shownCode_;
  const DiceOdds* odds = worked_->odds.get();
  Description said = Describe(code, odds);
  if (worked_->contest != nullptr) {
    const Description contest = DescribeContest(code, worked_->against, *worked_->contest);
    if (!contest.message.isEmpty() || !contest.summary.isEmpty()) said = contest;
    if (IsReadableDiceCode(FromQ(code)) && IsReadableDiceCode(FromQ(worked_->against)) &&
        worked_->contest->status != DiceOddsStatus::kExact)
      said.message = tr("%1 against %2 has too many possible differences to work out each one's chance "
                        "exactly.")
                         .arg(Quoted(code), Quoted(worked_->against));
  }
  summary_->setToolTip(
      worked_->contest != nullptr
          ? tr("The chance that a roll of %1 is higher than, equal to or lower than a roll of %2.")
                .arg(Quoted(code), Quoted(worked_->against))
          : (odds != nullptr && odds->failure ? FailureNote(code, *odds->failure) : QString()));
  const ObservedBatch batch = shownBatch();
  model_->setOdds(worked_->odds);
  model_->setObserved(batch);
  chart_->setCompared(code, worked_->compared, worked_->comparedOdds);
  chart_->showOdds(worked_->odds, batch, said.message);
  wholeRange_->setEnabled(chart_->chartLayout().cut || wholeRange_->isChecked());
  // Where the results outnumber the chart's pixels, a bar gathers several.
  const QString bars =
      worked_->contest != nullptr
          ? tr("Bars: the chance of each difference, the first code's roll less the other's.")
      : chart_->chartLayout().gathered ? tr("Bars: the chance of the results each bar gathers.")
                                       : tr("Bars: the chance of each result.");
  const QString others =
      worked_->compared.isEmpty() ? tr("Dashed line: the mean.") : tr("Outlines: the compared codes.");
  legend_->setText(bars + u' ' + tr("Amber marks: the last batch of the dice roller.") + u' ' + others +
                   u' ' + tr("Point at a bar for its figures."));
  summary_->setText(said.summary);
  showObserved();
  scrollToLikeliest();
  emit oddsShown(code);
}

void OddsWindow::scrollToLikeliest() {
  const DiceOdds* shown = odds();
  if (shown == nullptr || shown->outcomes.empty()) return;
  const auto likeliest =
      std::max_element(shown->outcomes.begin(), shown->outcomes.end(),
                       [](const DiceOutcome& a, const DiceOutcome& b) { return a.equal < b.equal; });
  const int row = static_cast<int>(likeliest - shown->outcomes.begin());
  // Laid out now, so that the scroll bar has the new rows' range; and again
  // once the events in hand are done, for a window that has only just been
  // shown and lays its table out afterwards.
  table_->doItemsLayout();
  table_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
  QTimer::singleShot(0, table_, [table = table_, index = QPersistentModelIndex(model_->index(row, 0))] {
    if (index.isValid()) table->scrollTo(index, QAbstractItemView::PositionAtCenter);
  });
}

void OddsWindow::showTableView(int view) {
  model_->setView(static_cast<OddsTableModel::View>(view));
}

QString OddsWindow::tableText() const {
  const DiceOdds* shown = odds();
  if (shown == nullptr || shown->outcomes.empty()) return {};
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  DiceOdds chosen;
  const DiceOdds* copied = shown;
  if (!rows.isEmpty()) {
    chosen = *shown;
    chosen.outcomes.clear();
    std::vector<int> picked;
    for (const QModelIndex& row : rows)
      picked.push_back(row.row());
    std::sort(picked.begin(), picked.end());
    for (int row : picked)
      chosen.outcomes.push_back(shown->outcomes[static_cast<size_t>(row)]);
    copied = &chosen;
  }
  const ObservedBatch& batch = model_->observed();
  const std::string text = batch.Empty() ? OddsTableText(*copied, '\t')
                                         : OddsTableText(*copied, '\t', "Observed", [&](int32_t result) {
                                             return std::to_string(batch.CountOf(result));
                                           });
  return ToQ(text);
}

void OddsWindow::copyTable() const {
  const QString text = tableText();
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void OddsWindow::showCodeTitle() {
  const QString against = worked_ != nullptr ? worked_->against : QString();
  const QString title = against.isEmpty() ? tr("Odds of %1").arg(shownCode_)
                                          : tr("Odds of %1 against %2").arg(shownCode_, against);
  codeTitle_->setText(shownCode_.isEmpty() ? tr("No dice code") : Elided(codeTitle_, title));
  codeTitle_->setToolTip(shownCode_.isEmpty() ? QString() : title);
}

ObservedBatch OddsWindow::shownBatch() const {
  // A batch is of the code alone: not of a difference.
  const bool contest = worked_ != nullptr && worked_->contest != nullptr;
  return shownCode_ == code_ && !contest ? observed_ : ObservedBatch{};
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
