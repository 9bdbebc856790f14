/*
 * Shows a dice code's odds in a fixed-size window: a bar chart, a table of each result's chances,
 * and a summary line, with the last rolled batch laid over both. SetDiceCode restarts a settle
 * timer. When it fires, Start hands the code to a one-thread pool, and Finished passes the result
 * to Show, which gives the same DiceOdds to OddsTableModel and OddsChart. The flags running_,
 * startWhenDone_ and startWhenShown_ keep one computation at a time, run it again when the code
 * changed in the meantime, and hold off work while the window is hidden. The batch is shown only
 * while the shown code is the one last set.
 */
#include "diceroller/frmOdds.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QThreadPool>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <string>

#include "dice/dice.h"
#include "toolkit/artwork.h"
#include "toolkit/look.h"
#include "toolkit/qt_text.h"

namespace korvath {

namespace {

// The window's fixed size, also used for its background picture so the two always match.
constexpr QSize kOddsSize{460, 482};

// The chart's colours: bars in teal, the batch's marks in amber, the mean in
// the yellow of the titles, the axis in bronze.
const QColor kChartBackground = look::kBoxColour;
const QColor kChartEdge = look::kBronzeDark;
const QColor kBarColour{46, 140, 150};
const QColor kBarTopColour{120, 205, 214};
const QColor kObservedColour{255, 170, 60};
const QColor kMeanColour = look::kTitleColour;
const QColor kAxisColour = look::kBronze;
const QColor kGridColour{60, 60, 60};
const QColor kFaintText{170, 170, 170};
const QColor kWorkingColour{230, 190, 110};

// Margins of the plot inside the chart: room for the scale and the mean's
// label above, the axis labels below.
constexpr int kPlotSide = 8;
constexpr int kPlotTop = 22;
constexpr int kPlotBottom = 20;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A probability worked out exactly. A result whose chance is below the
// smallest double still is a result: it reads as almost nothing, not nothing.
QString ExactPercent(double p) {
  return p > 0 ? Q(PercentText(p)) : QStringLiteral("\u2248 0%");
}

// Gives the batch's share of a result as a percent, followed by the raw count; for example, 3 of
// 12 rolls gives the percent text of 0.25 followed by " (3)".
QString ObservedText(int32_t count, int32_t rolls) {
  return Q(PercentText(static_cast<double>(count) / rolls)) + " (" + QString::number(count) + ")";
}

// A code in quotes, its middle left out when it would not fit on a line or
// two of the chart (a code has no blanks to wrap at).
QString Quoted(const QString& code) {
  constexpr qsizetype kLongest = 48;
  // Keeps 24 characters from the start and 23 from the end around one ellipsis, so a 60-character
  // code shows as 48 characters in all; a code of 48 or fewer is shown whole.
  const QString shown =
      code.size() <= kLongest ? code : code.left(kLongest / 2) + "\u2026" + code.right(kLongest / 2 - 1);
  return "\u201c" + shown + "\u201d";
}

// A count with its thousands apart: "1,048,576".
QString Grouped(size_t count) {
  QString text = QString::number(count);
  // Commas go in from the right end backwards, so positions to the left are not shifted by earlier
  // inserts: "1048576" gets a comma at 4 ("1048,576"), then at 1 ("1,048,576"), and stops at -2.
  for (qsizetype at = text.size() - 3; at > 0; at -= 3)
    text.insert(at, ',');
  return text;
}

QString Rolls(int32_t rolls) {
  return QString::number(rolls) + (rolls == 1 ? " roll" : " rolls");
}

// Why a code cannot be read, in a player's words.
QString UnreadableHint(const QString& code) {
  // The checks run in a fixed order (length, blanks, a point, stray characters) and the first that
  // matches gives the hint; when none matches the result is empty and the caller's message ends
  // without a hint.
  if (code.size() > static_cast<qsizetype>(kMaxDiceCodeLength))
    return QString("It is longer than %1 characters.").arg(kMaxDiceCodeLength);
  for (QChar c : code)
    if (c.isSpace()) return "Take out the blanks: a code is written without them.";
  if (code.contains('.'))
    return "A number with a point is read only alone and in its shortest form, as 2.5 or .5 (not 2.50, 0.5 "
           "or 2.5d6).";
  // The characters the hint's own wording allows; the first character outside this set is the one
  // named back to the player.
  const QString notation = "0123456789dDxX*/\\+-";
  for (QChar c : code)
    if (!notation.contains(c))
      return QString(
                 "\u201c%1\u201d is no part of a dice code, which holds only digits, d, + - * x / and \\.")
          .arg(c);
  return {};
}

QString Elided(const QLabel* label, const QString& text) {
  // Elides to the label's current width, so the label must already have its geometry when this is
  // called.
  return label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
}

QLabel* AddLabel(QWidget* parent, const QRect& place, const QColor& colour, const QFont& font) {
  // Makes a label with no text yet; every caller fills it in later.
  return look::AddLabel(parent, QString(), place, font, colour);
}

}  // namespace

// ---- Chart ----------------------------------------------------------------------

OddsChart::OddsChart(QWidget* parent) : QWidget(parent) {
  // The paint event fills the whole rectangle before drawing, so Qt need not clear the widget
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void OddsChart::Show(std::shared_ptr<const DiceOdds> odds, const ObservedBatch& observed,
                     const QString& message) {
  // Odds, batch and message are replaced together; a non-empty message takes the place of the bars
  // when painting.
  odds_ = std::move(odds);
  observed_ = observed;
  message_ = message;
  LayOut();
  update();
}

void OddsChart::SetObserved(const ObservedBatch& observed) {
  observed_ = observed;
  LayOut();
  update();
}

QRect OddsChart::PlotRect() const {
  return rect().adjusted(kPlotSide, kPlotTop, -kPlotSide, -kPlotBottom);
}

void OddsChart::LayOut() {
  // Bars are laid out only for exact odds with no message; in every other case layout_ is empty
  // and only the frame (and any message) is painted.
  const bool bars = odds_ != nullptr && message_.isEmpty() && odds_->status == DiceOddsStatus::kExact;
  // The layout depends on the plot's pixel width, which is why resizeEvent lays out again.
  layout_ = bars ? LayOutChart(odds_->outcomes, observed_, PlotRect().width()) : ChartLayout{};
}

void OddsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void OddsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kChartBackground);
  p.setPen(kChartEdge);
  p.drawRect(rect().adjusted(0, 0, -1, -1));

  if (!message_.isEmpty()) {
    p.setPen(look::kBoxTextColour);
    p.drawText(rect().adjusted(20, 12, -20, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  // The check on tallest also keeps the divisions in top() below off a zero or NaN height.
  if (layout_.bars.empty() || !(layout_.tallest > 0)) return;

  const QRect plot = PlotRect();
  const QFontMetrics metrics = fontMetrics();
  const double tallest = layout_.tallest;
  // Maps a share to a y coordinate, measured up from just below the plot: share/tallest, capped at
  // 1, times the plot height. For the window's 184-pixel chart the plot is 142 high, so a share
  // half the tallest rises 71 pixels.
  auto top = [&](double share) { return plot.bottom() + 1 - std::min(share / tallest, 1.0) * plot.height(); };
  auto x = [&](double value) { return plot.left() + layout_.X(value); };

  // The scale: a faint line at the tallest bar, its chance on the left.
  p.setPen(QPen(kGridColour, 1, Qt::DashLine));
  p.drawLine(plot.left(), plot.top(), plot.right(), plot.top());
  const QString scale = Q(PercentText(tallest));
  const int scaleWidth = metrics.horizontalAdvance(scale);
  p.setPen(kFaintText);
  p.drawText(QRect(plot.left(), 2, scaleWidth + 2, kPlotTop - 4), Qt::AlignLeft | Qt::AlignVCenter, scale);

  // The bars, a pixel apart when there is room.
  for (const ChartBar& bar : layout_.bars) {
    double left = plot.left() + bar.left, right = plot.left() + bar.right;
    // Bars at least 4 pixels wide lose a pixel on each side so neighbours show a gap; narrower
    // bars keep their full width and touch.
    if (right - left >= 4) left += 1, right -= 1;
    const double height = plot.bottom() + 1 - top(bar.equal);
    // A share too small to reach a whole pixel draws nothing.
    if (height <= 0) continue;
    const QRectF place(left, top(bar.equal), std::max(1.0, right - left), height);
    p.fillRect(place, kBarColour);
    // A one-pixel lighter band along each bar's top.
    p.fillRect(QRectF(place.left(), place.top(), place.width(), std::min(1.0, height)), kBarTopColour);
  }

  // The batch: a mark across each bar at the share the batch rolled.
  if (!observed_.Empty()) {
    for (const ChartBar& bar : layout_.bars) {
      if (!(bar.observed > 0)) continue;
      const double centre = plot.left() + (bar.left + bar.right) / 2;
      // The mark is at least 4 pixels wide, so it still shows on bars narrower than that.
      const double half = std::max(2.0, (bar.right - bar.left) / 2);
      // top() already caps at the plot's top; a batch share above the tallest lands there and gets
      // the arrow below.
      const double y = std::max<double>(plot.top(), top(bar.observed));
      p.fillRect(QRectF(centre - half, y - 1, 2 * half, 2), kObservedColour);
      if (bar.observed > tallest) {
        // Taller than the chart: a small arrow at the top says so.
        const QPointF arrow[] = {{centre - 3, y + 4}, {centre + 3, y + 4}, {centre, y - 1}};
        p.setPen(Qt::NoPen);
        p.setBrush(kObservedColour);
        p.drawPolygon(arrow, 3);
      }
    }
    p.setPen(QPen(kObservedColour, 1, Qt::DotLine));
    const double observedMean = x(observed_.mean);
    p.drawLine(QPointF(observedMean, plot.top()), QPointF(observedMean, plot.bottom()));
  }

  // The mean, labelled above the plot clear of the scale.
  const double mean = x(odds_->mean);
  p.setPen(QPen(kMeanColour, 1, Qt::DashLine));
  p.drawLine(QPointF(mean, plot.top()), QPointF(mean, plot.bottom()));
  const QString meanText = "mean " + Q(AverageText(odds_->mean));
  const int meanWidth = metrics.horizontalAdvance(meanText) + 2;
  // Centres the label on the mean, but no further left than 8 pixels past the scale's text and no
  // further right than leaves the label inside the plot.
  const int meanLeft = std::clamp(static_cast<int>(std::lround(mean)) - meanWidth / 2,
                                  plot.left() + scaleWidth + 8, std::max(0, plot.right() - meanWidth));
  p.setPen(kMeanColour);
  p.drawText(QRect(meanLeft, 2, meanWidth, kPlotTop - 4), Qt::AlignCenter, meanText);

  // The axis: the least and greatest result at their bars, and round results
  // between them where their labels have room.
  p.setPen(kAxisColour);
  p.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);
  // The first and last outcomes give the axis ends.
  const int32_t least = odds_->outcomes.front().result;
  const int32_t greatest = odds_->outcomes.back().result;
  QList<QRect> taken;
  auto label = [&](int64_t value, bool end) {
    const QString text = QString::number(value);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int centre = static_cast<int>(std::lround(x(static_cast<double>(value))));
    // Keeps each label within the widget even when its tick is at the very edge.
    const int left = std::clamp(centre - width / 2, 1, std::max(1, this->width() - 1 - width));
    const QRect place(left, plot.bottom() + 4, width, kPlotBottom - 5);
    // Inner labels need 10 pixels clear on each side of any label already placed. End labels are
    // drawn first and always, so inner ticks give way to them.
    const QRect room = place.adjusted(-10, 0, 10, 0);
    if (!end && std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(room); }))
      return;
    taken << place;
    p.setPen(kAxisColour);
    p.drawLine(centre, plot.bottom() + 1, centre, plot.bottom() + 3);
    p.setPen(end ? look::kBoxTextColour : look::kLabelColour);
    p.drawText(place, Qt::AlignCenter, text);
  };
  label(least, true);
  if (greatest != least) label(greatest, true);
  // About one tick per 60 pixels, never fewer than 2; a 428-pixel plot asks for 7.
  for (int64_t tick : AxisTicks(least, greatest, std::max(2, plot.width() / 60)))
    if (tick != least && tick != greatest) label(tick, false);
}

bool OddsChart::event(QEvent* event) {
  // Only tooltips are handled here; every other event goes to QWidget.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const double at = help->pos().x() - PlotRect().left();
  const ChartBar* found = nullptr;
  for (const ChartBar& bar : layout_.bars)
    if (at >= bar.left - 1 && at < bar.right + 1) found = &bar;
  if (found == nullptr) {
    QToolTip::hideText();
    // Returns true with the event ignored: handled here, and no tooltip is shown.
    event->ignore();
    return true;
  }
  QString text =
      found->first == found->last
          ? QString("%1: %2").arg(found->first).arg(ExactPercent(found->equal))
          : QString("%1 to %2: %3").arg(found->first).arg(found->last).arg(ExactPercent(found->equal));
  if (!observed_.Empty()) text += "\nBatch: " + Q(PercentText(found->observed));
  QToolTip::showText(help->globalPos(), text, this);
  return true;
}

// ---- Table ----------------------------------------------------------------------

void OddsTableModel::SetOdds(std::shared_ptr<const DiceOdds> odds) {
  // A whole new set of rows, so the model is reset rather than patched.
  beginResetModel();
  odds_ = std::move(odds);
  endResetModel();
}

void OddsTableModel::SetObserved(const ObservedBatch& observed) {
  const bool had = !observed_.Empty(), has = !observed.Empty();
  // The Observed column exists only while there is a batch, so it is removed or inserted around
  // the change to observed_. columnCount reads observed_, so the value must change between the
  // begin and end calls.
  if (had && !has) beginRemoveColumns({}, kObserved, kObserved);
  if (!had && has) beginInsertColumns({}, kObserved, kObserved);
  observed_ = observed;
  if (had && !has) endRemoveColumns();
  if (!had && has) endInsertColumns();
  // When a batch replaces another, the column stays and only its figures are refreshed.
  if (had && has && rowCount() > 0)
    emit dataChanged(index(0, kObserved), index(rowCount() - 1, kObserved), {Qt::DisplayRole});
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || odds_ == nullptr) return 0;
  return static_cast<int>(odds_->outcomes.size());
}

int OddsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Observed is the last column and appears only with a batch, so kObserved also serves as the
  // count of the columns before it.
  return observed_.Empty() ? kObserved : kObserved + 1;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const {
  // rowCount is 0 without odds, so the odds_ dereference below is reached only when odds are set.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const DiceOutcome& o = odds_->outcomes[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case kResult:
      return QString::number(o.result);
    case kEqual:
      return ExactPercent(o.equal);
    case kAtLeast:
      return ExactPercent(o.atLeast);
    case kAtMost:
      return ExactPercent(o.atMost);
    case kObserved:
      return ObservedText(observed_.CountOf(o.result), observed_.rolls);
  }
  return {};
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Rows have no labels of their own; the vertical header falls back to QAbstractTableModel.
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    switch (section) {
      case kResult:
        return QStringLiteral("Result");
      case kEqual:
        return QStringLiteral("P(=)");
      case kAtLeast:
        return QStringLiteral("P(\u2265)");
      case kAtMost:
        return QStringLiteral("P(\u2264)");
      case kObserved:
        return QStringLiteral("Observed");
    }
  }
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kEqual:
        return QStringLiteral("The chance of rolling exactly this result");
      case kAtLeast:
        return QStringLiteral("The chance of rolling this result or more");
      case kAtMost:
        return QStringLiteral("The chance of rolling this result or less");
      case kObserved:
        return QStringLiteral("How often the last batch rolled this result (and how many times)");
    }
  }
  return {};
}

// ---- Window ---------------------------------------------------------------------

frmOdds::frmOdds(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle("Dice Odds");
  setFont(look::WindowFont());
  setFixedSize(kOddsSize);
  // The background is supplied as a function of the window's size, the same size fixed just above.
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOddsSize); });

  lblCode = AddLabel(this, QRect(8, 6, 360, 18), look::kTitleColour, look::Font("Arial", 9.75, true));
  lblWorking = AddLabel(this, QRect(372, 7, 80, 17), kWorkingColour, look::Font("Arial", 8.25, false, true));
  lblWorking->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lblWorking->setText("Working\u2026");
  lblWorking->hide();

  picChart = new OddsChart(this);
  picChart->setGeometry(8, 28, 444, 184);

  lblSummary = AddLabel(this, QRect(8, 218, 444, 17), look::kLabelColour, font());
  lblObserved = AddLabel(this, QRect(8, 236, 444, 17), kObservedColour, font());

  model_ = new OddsTableModel(this);
  tblOdds = new QTableView(this);
  tblOdds->setGeometry(8, 256, 444, 168);
  tblOdds->setModel(model_);
  tblOdds->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblOdds->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblOdds->setWordWrap(false);
  tblOdds->setAlternatingRowColors(true);
  tblOdds->setShowGrid(false);
  tblOdds->setCornerButtonEnabled(false);
  // Fixed rows and columns that share the width: nothing is measured row by
  // row, whatever the number of results.
  tblOdds->verticalHeader()->hide();
  tblOdds->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row is one line of the table's font plus 3 pixels; with Fixed mode no row is measured.
  tblOdds->verticalHeader()->setDefaultSectionSize(tblOdds->fontMetrics().height() + 3);
  tblOdds->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  tblOdds->horizontalHeader()->setHighlightSections(false);
  // With the scroll bar always there, the stretched columns keep one width however many rows there
  // are.
  tblOdds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetScrollBarLook(tblOdds->verticalScrollBar());
  look::SetScrollBarLook(tblOdds->horizontalScrollBar());
  tblOdds->setStyleSheet(look::TableStyleSheet("QTableView"));

  lblLegend = AddLabel(this, QRect(8, 430, 344, 46), look::kLabelColour, font());
  lblLegend->setWordWrap(true);
  lblLegend->setText(
      "Bars: the chance of each result. Amber marks: how often the last batch of the dice roller rolled it. "
      "Dashed line: the mean. Point at a bar for its figures.");

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(363, 433, 89, 41);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Escape closes the window as "Close" does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdClose_Click(); });

  // A single-shot timer that SetDiceCode restarts, so only a code left unchanged for
  // kSettleMilliseconds is worked out.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, [this] { CodeSettled(); });
  watcher_ = new QFutureWatcher<Result>(this);
  // Finished runs on the window's thread once the pool's computation ends.
  connect(watcher_, &QFutureWatcherBase::finished, this, [this] { Finished(); });
}

frmOdds::~frmOdds() = default;

QThreadPool& frmOdds::Workers() {
  // One for the application object, ended with it: the end of the program
  // waits for a code still being worked out (the odds' work limit keeps that
  // short) rather than leave it running while the program is taken down.
  // Used from the user-interface thread only.
  static QPointer<QThreadPool> pool;
  // The QPointer turns null if the pool goes with the application object; a later call makes a new
  // one.
  if (pool.isNull()) {
    pool = new QThreadPool(QCoreApplication::instance());
    // One thread, so computations never run side by side; Start also keeps a single one in flight.
    pool->setMaxThreadCount(1);
  }
  return *pool;
}

void frmOdds::Form_Load() {
  // With no odds, Show puts the prompt to type a code in the chart.
  Show(code_, nullptr);
}

bool frmOdds::Working() const {
  // True from the moment a code is set until its odds are shown, including while waiting for the
  // window to be shown.
  return settle_.isActive() || running_ || startWhenDone_ || startWhenShown_;
}

void frmOdds::SetDiceCode(const QString& code) {
  // Setting the same code again keeps its batch and does not restart the timer.
  if (code == code_) return;
  code_ = code;
  // A new code's odds have no batch yet; ShowBatch adds one after this.
  observed_ = {};
  ShowObserved();
  settle_.start();
}

void frmOdds::ShowBatch(const QString& code, const std::vector<int32_t>& results) {
  // SetDiceCode first, because it clears observed_; the batch is stored afterwards so it survives.
  SetDiceCode(code);
  observed_ = ObserveBatch(results);
  ShowObserved();
}

void frmOdds::cmdClose_Click() {
  hide();
}

void frmOdds::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startWhenShown_) {
    startWhenShown_ = false;
    Start();
  }
}

void frmOdds::CodeSettled() {
  // Nothing is worked out for a hidden window; showEvent starts it later.
  if (!isVisible()) {
    startWhenShown_ = true;
    return;
  }
  Start();
}

void frmOdds::Start() {
  // Only one run at a time: Finished calls Start again for the code set meanwhile.
  if (running_) {
    startWhenDone_ = true;
    return;
  }
  // Skips a code whose odds are already on show.
  if (code_ == shownCode_) return;
  // An empty code needs no work and shows the prompt at once.
  if (code_.isEmpty()) {
    Show(code_, nullptr);
    return;
  }
  running_ = true;
  runningCode_ = code_;
  lblWorking->show();
  // The "working" message appears only when no odds are shown; otherwise the previous odds stay
  // visible until the new ones arrive.
  if (odds_ == nullptr) picChart->Show(nullptr, {}, "Working out the odds of " + code_ + "\u2026");
  // The worker gets its own std::string copy of the code and touches nothing of the window.
  watcher_->setFuture(QtConcurrent::run(&Workers(), [code = code_.toStdString()]() -> Result {
    return std::make_shared<const DiceOdds>(ComputeDiceOdds(code));
  }));
}

void frmOdds::Finished() {
  running_ = false;
  Result odds = watcher_->result();
  // A result for a code no longer typed is dropped.
  if (runningCode_ == code_) Show(runningCode_, std::move(odds));
  if (startWhenDone_) {
    startWhenDone_ = false;
    Start();
  }
  // Still shown when Start has just begun another run.
  lblWorking->setVisible(running_);
}

void frmOdds::Show(const QString& code, Result odds) {
  // Set first, since ShowCodeTitle and ShownBatch both read shownCode_.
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
    // Either end of the range may be missing, giving the four wordings below.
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
  } else {
    summary = QString("Least %1    Greatest %2    Mean %3    Standard deviation %4")
                  .arg(odds_->outcomes.front().result)
                  .arg(odds_->outcomes.back().result)
                  .arg(Q(AverageText(odds_->mean)), Q(AverageText(odds_->standardDeviation)));
  }
  // With shownCode_ now set, the batch is included only if the shown code is the one last set.
  const ObservedBatch batch = ShownBatch();
  model_->SetOdds(odds_);
  model_->SetObserved(batch);
  picChart->Show(odds_, batch, message);
  lblSummary->setText(summary);
  ShowObserved();
  emit OddsShown(code);
}

void frmOdds::ShowCodeTitle() {
  lblCode->setText(shownCode_.isEmpty() ? QString("No dice code") : Elided(lblCode, "Odds of " + shownCode_));
  lblCode->setToolTip(shownCode_);
}

ObservedBatch frmOdds::ShownBatch() const {
  // A batch belongs to code_; while an older code's odds are shown, an empty batch is shown
  // instead.
  return shownCode_ == code_ ? observed_ : ObservedBatch{};
}

void frmOdds::ShowObserved() {
  const ObservedBatch batch = ShownBatch();
  // The model and chart are updated only when the batch differs, so an unchanged batch does not
  // redraw or re-signal.
  if (batch.rolls != model_->Observed().rolls || batch.counts != model_->Observed().counts) {
    model_->SetObserved(batch);
    picChart->SetObserved(batch);
  }
  // This line reads observed_ itself, so it describes the batch even while the chart and table
  // leave it out.
  lblObserved->setText(observed_.Empty() ? QString()
                                         : "Batch of " + Rolls(observed_.rolls) + ", observed mean " +
                                               Q(AverageText(observed_.mean)));
}

}  // namespace korvath
