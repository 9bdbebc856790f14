/*
 * Draws one dice code's odds as bars over a value axis, with an optional rolled batch and the
 * outlines of compared codes, and shows each bar's figures as a tooltip. Each setter stores its
 * state, lays out again through layOut and asks for a repaint; the layout comes from LayOutChart
 * and holds bar positions in pixels from the plot's left. paintEvent paints in a fixed order
 * (frame, scale, bars, compared outlines, batch, then mean or names, then axis), so each layer is
 * drawn over the ones before it. A message, when set, replaces all of the chart.
 */
#include "gui/diceroller/odds_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "gui/diceroller/odds_table_model.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// Margins of the plot inside the chart: room for the scale and the mean's
// label above, the axis labels below.
constexpr int kPlotSide = 8;
constexpr int kPlotTop = 22;
constexpr int kPlotBottom = 20;

// The compared codes' colours, apart from the teal bars and the amber batch.
const QColor kComparedColours[] = {
    {236, 96, 110}, {150, 210, 90}, {190, 140, 240}, {240, 240, 240}, {90, 160, 255}};

}  // namespace

// The colours repeat in turn: the sixth compared code (n = 5) gets the first colour again.
QColor OddsChart::comparedColour(size_t n) {
  return kComparedColours[n % std::size(kComparedColours)];
}

OddsChart::OddsChart(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void OddsChart::showOdds(std::shared_ptr<const DiceOdds> odds, const ObservedBatch& observed,
                         const QString& message) {
  odds_ = std::move(odds);
  observed_ = observed;
  message_ = message;
  layOut();
  update();
}

void OddsChart::setCompared(const QString& name, const QStringList& codes,
                            std::vector<std::shared_ptr<const DiceOdds>> odds) {
  name_ = name;
  comparedCodes_ = codes;
  comparedOdds_ = std::move(odds);
  layOut();
  update();
}

void OddsChart::setSpan(ChartSpan span) {
  span_ = span;
  layOut();
  update();
}

void OddsChart::setObserved(const ObservedBatch& observed) {
  observed_ = observed;
  layOut();
  update();
}

QRect OddsChart::plotRect() const {
  return rect().adjusted(kPlotSide, kPlotTop, -kPlotSide, -kPlotBottom);
}

void OddsChart::layOut() {
  // Bars only for exact odds with no message; otherwise the layout is emptied and paintEvent draws
  // just the frame or message.
  const bool bars = odds_ != nullptr && message_.isEmpty() && odds_->status == DiceOddsStatus::kExact;
  if (!bars) {
    layout_ = {};
    return;
  }
  std::vector<const std::vector<DiceOutcome>*> compared;
  for (const std::shared_ptr<const DiceOdds>& odds : comparedOdds_)
    compared.push_back(odds != nullptr && odds->status == DiceOddsStatus::kExact ? &odds->outcomes : nullptr);
  layout_ = LayOutChart(odds_->outcomes, observed_, plotRect().width(), span_, compared);
}

void OddsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

double OddsChart::barTop(double share) const {
  const QRect plot = plotRect();
  // Share over tallest, capped at 1, times the plot height, measured up from just below the plot:
  // in a 142-pixel plot a share of a quarter of the tallest tops out 35.5 pixels up.
  return plot.bottom() + 1 - std::min(share / layout_.tallest, 1.0) * plot.height();
}

double OddsChart::xOf(double value) const {
  return plotRect().left() + layout_.X(value);
}

void OddsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintFrame(painter);
  if (!message_.isEmpty()) {
    painter.setPen(look::kBoxTextColour);
    painter.drawText(rect().adjusted(20, 12, -20, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  if (layout_.bars.empty() || !(layout_.tallest > 0)) return;
  const int scaleWidth = paintScale(painter);
  paintBars(painter);
  paintCompared(painter);
  if (!observed_.Empty()) paintBatch(painter);
  // The mean's label and the names share the strip above the plot, so only one of them is drawn.
  if (comparedCodes_.isEmpty())
    paintMean(painter, scaleWidth);
  else
    paintNames(painter, scaleWidth);
  paintAxis(painter);
}

void OddsChart::paintFrame(QPainter& painter) const {
  painter.fillRect(rect(), look::kChartBackground);
  painter.setPen(look::kChartEdge);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

int OddsChart::paintScale(QPainter& painter) const {
  // A faint line at the tallest bar, its chance on the left.
  const QRect plot = plotRect();
  painter.setPen(QPen(look::kGridColour, 1, Qt::DashLine));
  painter.drawLine(plot.left(), plot.top(), plot.right(), plot.top());
  // The tallest bar's chance: a result's, or that of the results a gathered
  // bar holds.
  const QString percent = LocalFigures(PercentText(layout_.tallest));
  // When a bar gathers several results, tallest is that bar's total, and the scale says so.
  const QString scale = layout_.gathered ? tr("%1 a bar").arg(percent) : percent;
  const int scaleWidth = fontMetrics().horizontalAdvance(scale);
  painter.setPen(look::kFaintTextColour);
  painter.drawText(QRect(plot.left(), 2, scaleWidth + 2, kPlotTop - 4), Qt::AlignLeft | Qt::AlignVCenter,
                   scale);
  return scaleWidth;
}

void OddsChart::paintBars(QPainter& painter) const {
  // A pixel apart when there is room.
  const QRect plot = plotRect();
  for (const ChartBar& bar : layout_.bars) {
    double left = plot.left() + bar.left, right = plot.left() + bar.right;
    if (right - left >= 4) left += 1, right -= 1;
    const double height = plot.bottom() + 1 - barTop(bar.equal);
    if (height <= 0) continue;
    const QRectF place(left, barTop(bar.equal), std::max(1.0, right - left), height);
    painter.fillRect(place, look::kBarColour);
    painter.fillRect(QRectF(place.left(), place.top(), place.width(), std::min(1.0, height)),
                     look::kBarTopColour);
  }
}

void OddsChart::paintBatch(QPainter& painter) const {
  // A mark across each bar at the share the batch rolled.
  const QRect plot = plotRect();
  for (const ChartBar& bar : layout_.bars) {
    if (!(bar.observed > 0)) continue;
    const double centre = plot.left() + (bar.left + bar.right) / 2;
    const double half = std::max(2.0, (bar.right - bar.left) / 2);
    const double y = std::max<double>(plot.top(), barTop(bar.observed));
    painter.fillRect(QRectF(centre - half, y - 1, 2 * half, 2), look::kObservedColour);
    if (bar.observed > layout_.tallest) {
      // Taller than the chart: a small arrow at the top says so.
      const QPointF arrow[] = {{centre - 3, y + 4}, {centre + 3, y + 4}, {centre, y - 1}};
      painter.setPen(Qt::NoPen);
      painter.setBrush(look::kObservedColour);
      painter.drawPolygon(arrow, 3);
    }
  }
  // The batch's own mean.
  painter.setPen(QPen(look::kObservedColour, 1, Qt::DotLine));
  const double observedMean = xOf(observed_.mean);
  painter.drawLine(QPointF(observedMean, plot.top()), QPointF(observedMean, plot.bottom()));
}

void OddsChart::paintCompared(QPainter& painter) const {
  // Each code's outline over the bars: along the tops of its groups, down
  // to the axis where a gap lies between them.
  const QRect plot = plotRect();
  // Without antialiasing the 2-pixel outlines stay sharp on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (size_t c = 0; c < layout_.compared.size(); ++c) {
    const std::vector<ChartBar>& bars = layout_.compared[c];
    if (bars.empty()) continue;
    QPainterPath outline;
    const double bottom = plot.bottom() + 1;
    // Starting at -1 makes the first bar always open a new subpath at the axis.
    double lastRight = -1;
    for (const ChartBar& bar : bars) {
      const double left = plot.left() + bar.left, right = plot.left() + bar.right, top = barTop(bar.equal);
      // Bars whose edges meet within 0.01 pixel form one group. For bars at 0–10, 10–20 and 30–40,
      // the outline rises at 0, runs along to 20, drops to the axis, and starts again at 30.
      if (std::abs(left - lastRight) > 0.01) {
        if (lastRight >= 0) outline.lineTo(lastRight, bottom);
        outline.moveTo(left, bottom);
      }
      outline.lineTo(left, top);
      outline.lineTo(right, top);
      lastRight = right;
    }
    // The last group is closed down to the axis.
    outline.lineTo(lastRight, bottom);
    painter.setPen(QPen(comparedColour(c), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
  }
}

void OddsChart::paintNames(QPainter& painter, int scaleWidth) const {
  // Each code's colour and name above the plot, the bars' first, as long as
  // there is room.
  const QFontMetrics metrics = fontMetrics();
  int left = plotRect().left() + scaleWidth + 14;
  auto name = [&](const QString& text, const QColor& colour, bool filled) {
    // Each name is elided to 110 pixels; its width adds 12 for the swatch and the gap after it.
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, 110);
    const int width = 12 + metrics.horizontalAdvance(shown);
    // Returns false when the name would run past the right edge, and the caller then draws no
    // further names.
    if (left + width > this->width() - 4) return false;
    const QRect swatch(left, kPlotTop / 2 - 4, 8, 8);
    if (filled) {
      painter.fillRect(swatch, colour);
    } else {
      painter.setPen(QPen(colour, 2));
      painter.drawRect(swatch.adjusted(1, 1, -1, -1));
    }
    painter.setPen(colour);
    painter.drawText(QRect(left + 12, 2, width - 12, kPlotTop - 4), Qt::AlignLeft | Qt::AlignVCenter, shown);
    left += width + 12;
    return true;
  };
  // The shown code's name comes first with a filled swatch; compared codes follow with hollow ones
  // to match their outlines.
  if (!name(name_, look::kBarTopColour, true)) return;
  for (qsizetype c = 0; c < comparedCodes_.size(); ++c)
    if (!name(comparedCodes_[c], comparedColour(static_cast<size_t>(c)), false)) return;
}

void OddsChart::paintMean(QPainter& painter, int scaleWidth) const {
  // Labelled above the plot, clear of the scale.
  const QRect plot = plotRect();
  const double mean = xOf(odds_->mean);
  painter.setPen(QPen(look::kMeanColour, 1, Qt::DashLine));
  painter.drawLine(QPointF(mean, plot.top()), QPointF(mean, plot.bottom()));
  // The mean's text carries odds_->meanError along with the mean.
  const QString meanText = tr("mean %1").arg(LocalFigures(AverageText(odds_->mean, odds_->meanError)));
  const int meanWidth = fontMetrics().horizontalAdvance(meanText) + 2;
  const int meanLeft = std::clamp(static_cast<int>(std::lround(mean)) - meanWidth / 2,
                                  plot.left() + scaleWidth + 8, std::max(0, plot.right() - meanWidth));
  painter.setPen(look::kMeanColour);
  painter.drawText(QRect(meanLeft, 2, meanWidth, kPlotTop - 4), Qt::AlignCenter, meanText);
}

void OddsChart::paintAxis(QPainter& painter) const {
  // The least and greatest result at their bars, and round results between
  // them where their labels have room.
  const QRect plot = plotRect();
  const QFontMetrics metrics = fontMetrics();
  painter.setPen(look::kAxisColour);
  painter.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);
  // The ends of what is drawn: the likely results, or all of them.
  int32_t least = layout_.bars.front().first, greatest = layout_.bars.back().last;
  for (const std::vector<ChartBar>& bars : layout_.compared)
    if (!bars.empty()) {
      least = std::min(least, bars.front().first);
      greatest = std::max(greatest, bars.back().last);
    }
  QList<QRect> taken;
  auto label = [&](int64_t value, bool end) {
    const QString text = QString::number(value);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int centre = static_cast<int>(std::lround(xOf(static_cast<double>(value))));
    const int left = std::clamp(centre - width / 2, 1, std::max(1, this->width() - 1 - width));
    const QRect place(left, plot.bottom() + 4, width, kPlotBottom - 5);
    const QRect room = place.adjusted(-10, 0, 10, 0);
    if (!end && std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(room); }))
      return;
    taken << place;
    painter.setPen(look::kAxisColour);
    painter.drawLine(centre, plot.bottom() + 1, centre, plot.bottom() + 3);
    painter.setPen(end ? look::kBoxTextColour : look::kLabelColour);
    painter.drawText(place, Qt::AlignCenter, text);
  };
  label(least, true);
  if (greatest != least) label(greatest, true);
  for (int64_t tick : AxisTicks(least, greatest, std::max(2, plot.width() / 60)))
    if (tick != least && tick != greatest) label(tick, false);
}

QString OddsChart::barTip(int x) const {
  const double at = x - plotRect().left();
  const ChartBar* found = nullptr;
  for (const ChartBar& bar : layout_.bars)
    if (at >= bar.left - 1 && at < bar.right + 1) found = &bar;
  if (found == nullptr) return {};
  QString text =
      found->first == found->last
          ? tr("%1: %2").arg(QString::number(found->first), ExactPercent(found->equal))
          : tr("%1 to %2: %3")
                .arg(QString::number(found->first), QString::number(found->last), ExactPercent(found->equal));
  if (!observed_.Empty()) text += u'\n' + tr("Batch: %1").arg(LocalFigures(PercentText(found->observed)));
  // The compared codes' chances of the same results.
  for (size_t c = 0; c < layout_.compared.size() && c < static_cast<size_t>(comparedCodes_.size()); ++c) {
    double equal = 0;
    for (const ChartBar& bar : layout_.compared[c])
      if (std::abs(bar.left - found->left) < 0.01) equal += bar.equal;
    text +=
        u'\n' + tr("%1: %2").arg(comparedCodes_[static_cast<qsizetype>(c)], LocalFigures(PercentText(equal)));
  }
  return text;
}

bool OddsChart::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = barTip(help->pos().x());
  // No bar under the pointer: any tooltip is hidden, and the event is ignored but counted as
  // handled.
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(help->globalPos(), tip, this);
  return true;
}

}  // namespace korvath
