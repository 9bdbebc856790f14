#include "gui/diceroller/odds_window.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "core/dice/dice.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kOddsSize{460, 482};

// What the chart draws, as the legend under it says.
constexpr const char* kLegend =
    "Bars: the chance of each result. Amber marks: how often the last batch of the dice roller rolled it. "
    "Dashed line: the mean. Point at a bar for its figures.";
constexpr const char* kGatheredLegend =
    "Bars: the chance of the results each bar gathers. Amber marks: how often the last batch rolled them. "
    "Dashed line: the mean. Point at a bar for its figures.";

// A code in quotes, its middle left out when it would not fit on a line or
// two of the chart (a code has no blanks to wrap at).
QString Quoted(const QString& code) {
  constexpr qsizetype kLongest = 48;
  const QString shown =
      code.size() <= kLongest ? code : code.left(kLongest / 2) + "\u2026" + code.right(kLongest / 2 - 1);
  return "\u201c" + shown + "\u201d";
}

// A count with its thousands apart: "1,048,576".
QString Grouped(size_t count) {
  QString text = QString::number(count);
  for (qsizetype at = text.size() - 3; at > 0; at -= 3)
    text.insert(at, ',');
  return text;
}

QString Rolls(int32_t rolls) {
  return LocalCount(rolls) + (rolls == 1 ? " roll" : " rolls");
}

// Why a code cannot be read, in a player's words: the reader's own, as the
// dice roller shows it.
QString UnreadableHint(const QString& code) {
  const std::string text = FromQ(code);
  const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(text);
  if (!unread) return {};
  return "It cannot be read " + ToQ(UnreadDiceCodeText(text, *unread)) + ".";
}

// The summary's word for a code in which a term can fail, and what its tip
// says.
constexpr const char* kCanFail = "A term can fail";
QString FailureNote(const QString& code, const DiceFailure& failure) {
  return "In " + Quoted(code) + ", " + ToQ(DiceFailureText(FromQ(code), failure)) +
         ". The rules count a term that fails as 0, and its chance is among the chances of 0.";
}

QString Elided(const QLabel* label, const QString& text) {
  return label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
}

QLabel* AddLabel(QWidget* parent, const QRect& place, const QColor& colour, const QFont& font) {
  return look::AddLabel(parent, QString(), place, font, colour);
}

}  // namespace

OddsWindow::OddsWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle("Dice Odds");
  setFont(look::WindowFont());
  setFixedSize(kOddsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOddsSize); });

  lblCode = AddLabel(this, QRect(8, 6, 360, 18), look::kTitleColour, look::Font("Arial", 9.75, true));
  lblWorking =
      AddLabel(this, QRect(372, 7, 80, 17), look::kWorkingColour, look::Font("Arial", 8.25, false, true));
  lblWorking->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lblWorking->setText("Working\u2026");
  lblWorking->hide();

  picChart = new OddsChart(this);
  picChart->setGeometry(8, 28, 444, 184);

  lblSummary = AddLabel(this, QRect(8, 218, 444, 17), look::kLabelColour, font());
  lblObserved = AddLabel(this, QRect(8, 236, 444, 17), look::kObservedColour, font());

  model_ = new OddsTableModel(this);
  tblOdds = new QTableView(this);
  tblOdds->setGeometry(8, 256, 444, 168);
  tblOdds->setModel(model_);
  tblOdds->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to "Close" rather than from cell to cell of the rows.
  tblOdds->setTabKeyNavigation(false);
  tblOdds->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblOdds->setWordWrap(false);
  tblOdds->setAlternatingRowColors(true);
  tblOdds->setShowGrid(false);
  tblOdds->setCornerButtonEnabled(false);
  // Fixed rows and columns that share the width: nothing is measured row by
  // row, whatever the number of results.
  tblOdds->verticalHeader()->hide();
  tblOdds->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tblOdds->verticalHeader()->setDefaultSectionSize(tblOdds->fontMetrics().height() + 3);
  tblOdds->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  tblOdds->horizontalHeader()->setHighlightSections(false);
  tblOdds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetScrollBarLook(tblOdds->verticalScrollBar());
  look::SetScrollBarLook(tblOdds->horizontalScrollBar());
  tblOdds->setStyleSheet(look::TableStyleSheet("QTableView"));

  lblLegend = AddLabel(this, QRect(8, 430, 344, 46), look::kLabelColour, font());
  lblLegend->setWordWrap(true);
  lblLegend->setText(kLegend);

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(363, 433, 89, 41);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Escape closes the window as "Close" does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdClose_Click(); });

  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, [this] { CodeSettled(); });
  watcher_ = new QFutureWatcher<Result>(this);
  connect(watcher_, &QFutureWatcherBase::finished, this, [this] { Finished(); });
}

OddsWindow::~OddsWindow() = default;

QThreadPool& OddsWindow::Workers() {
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

void OddsWindow::Form_Load() {
  Show(code_, nullptr);
}

bool OddsWindow::Working() const {
  return settle_.isActive() || running_ || startWhenDone_ || startWhenShown_;
}

void OddsWindow::SetDiceCode(const QString& code) {
  if (code == code_) return;
  code_ = code;
  observed_ = {};
  ShowObserved();
  settle_.start();
}

void OddsWindow::ShowBatch(const QString& code, const std::vector<int32_t>& results) {
  SetDiceCode(code);
  observed_ = ObserveBatch(results);
  ShowObserved();
}

void OddsWindow::cmdClose_Click() {
  hide();
}

void OddsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startWhenShown_) {
    startWhenShown_ = false;
    Start();
  }
}

void OddsWindow::CodeSettled() {
  if (!isVisible()) {
    startWhenShown_ = true;
    return;
  }
  Start();
}

void OddsWindow::Start() {
  if (running_) {
    startWhenDone_ = true;
    return;
  }
  if (code_ == shownCode_) return;
  if (code_.isEmpty()) {
    Show(code_, nullptr);
    return;
  }
  running_ = true;
  runningCode_ = code_;
  lblWorking->show();
  if (odds_ == nullptr) picChart->showOdds(nullptr, {}, "Working out the odds of " + code_ + "\u2026");
  watcher_->setFuture(QtConcurrent::run(&Workers(), [code = code_.toStdString()]() -> Result {
    return std::make_shared<const DiceOdds>(ComputeDiceOdds(code));
  }));
}

void OddsWindow::Finished() {
  running_ = false;
  Result odds = watcher_->result();
  // A result for a code no longer typed is dropped.
  if (runningCode_ == code_) Show(runningCode_, std::move(odds));
  if (startWhenDone_) {
    startWhenDone_ = false;
    Start();
  }
  lblWorking->setVisible(running_);
}

void OddsWindow::Show(const QString& code, Result odds) {
  shownCode_ = code;
  odds_ = std::move(odds);
  ShowCodeTitle();

  QString message, summary;
  if (odds_ == nullptr) {
    message = "Type a dice code in the dice roller to see the chance of each result.";
  } else if (!IsReadableDiceCode(code.toStdString())) {
    message = Quoted(code) + " cannot be read as a dice code, so every roll of it gives 0.\n\n" +
              UnreadableHint(code);
    summary = "Always 0";
  } else if (odds_->status == DiceOddsStatus::kTooManyOutcomes) {
    const auto& [least, greatest] = odds_->range;
    message = Quoted(code) +
              " has too many possible results to work out each one's chance exactly (more than " +
              Grouped(kMaxOddsOutcomes) + " results, or too much work).\n\n";
    if (least && greatest)
      message += QString("Its results lie between %1 and %2.").arg(*least).arg(*greatest);
    else if (least)
      message += QString("Its least result is %1; its greatest is not known.").arg(*least);
    else if (greatest)
      message += QString("Its greatest result is %1; its least is not known.").arg(*greatest);
    else
      message += "Its least and greatest results are not known either.";
    summary = QString("Least %1    Greatest %2")
                  .arg(least ? QString::number(*least) : "not known",
                       greatest ? QString::number(*greatest) : "not known");
  } else if (odds_->outcomes.size() == 1) {
    summary = QString("Always %1").arg(odds_->outcomes.front().result);
    if (odds_->failure) message = FailureNote(code, *odds_->failure);
  } else {
    summary = QString("Least %1    Greatest %2    Mean %3    Standard deviation %4")
                  .arg(odds_->outcomes.front().result)
                  .arg(odds_->outcomes.back().result)
                  .arg(LocalFigures(AverageText(odds_->mean, odds_->meanError)),
                       LocalFigures(AverageText(odds_->standardDeviation, odds_->standardDeviationError)));
    if (odds_->failure) summary += "    " + QString(kCanFail);
  }
  lblSummary->setToolTip(odds_ != nullptr && odds_->failure ? FailureNote(code, *odds_->failure) : QString());
  const ObservedBatch batch = ShownBatch();
  model_->setOdds(odds_);
  model_->setObserved(batch);
  picChart->showOdds(odds_, batch, message);
  // Where the results outnumber the chart's pixels, a bar gathers several.
  lblLegend->setText(picChart->chartLayout().gathered ? kGatheredLegend : kLegend);
  lblSummary->setText(summary);
  ShowObserved();
  emit OddsShown(code);
}

void OddsWindow::ShowCodeTitle() {
  lblCode->setText(shownCode_.isEmpty() ? QString("No dice code") : Elided(lblCode, "Odds of " + shownCode_));
  lblCode->setToolTip(shownCode_);
}

ObservedBatch OddsWindow::ShownBatch() const {
  return shownCode_ == code_ ? observed_ : ObservedBatch{};
}

void OddsWindow::ShowObserved() {
  const ObservedBatch batch = ShownBatch();
  if (batch.rolls != model_->observed().rolls || batch.counts != model_->observed().counts) {
    model_->setObserved(batch);
    picChart->setObserved(batch);
  }
  lblObserved->setText(observed_.Empty() ? QString()
                                         : "Batch of " + Rolls(observed_.rolls) + ", observed mean " +
                                               LocalFigures(AverageText(observed_.mean)));
}

}  // namespace korvath
