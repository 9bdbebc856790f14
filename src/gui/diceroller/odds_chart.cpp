#include "gui/diceroller/odds_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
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

}  // namespace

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

void OddsChart::setObserved(const ObservedBatch& observed) {
  observed_ = observed;
  layOut();
  update();
}

QRect OddsChart::plotRect() const {
  return rect().adjusted(kPlotSide, kPlotTop, -kPlotSide, -kPlotBottom);
}

void OddsChart::layOut() {
  const bool bars = odds_ != nullptr && message_.isEmpty() && odds_->status == DiceOddsStatus::kExact;
  layout_ = bars ? LayOutChart(odds_->outcomes, observed_, plotRect().width()) : ChartLayout{};
}

void OddsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

double OddsChart::barTop(double share) const {
  const QRect plot = plotRect();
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
  if (!observed_.Empty()) paintBatch(painter);
  paintMean(painter, scaleWidth);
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

void OddsChart::paintMean(QPainter& painter, int scaleWidth) const {
  // Labelled above the plot, clear of the scale.
  const QRect plot = plotRect();
  const double mean = xOf(odds_->mean);
  painter.setPen(QPen(look::kMeanColour, 1, Qt::DashLine));
  painter.drawLine(QPointF(mean, plot.top()), QPointF(mean, plot.bottom()));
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
  const int32_t least = odds_->outcomes.front().result;
  const int32_t greatest = odds_->outcomes.back().result;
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
  return text;
}

bool OddsChart::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = barTip(help->pos().x());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(help->globalPos(), tip, this);
  return true;
}

}  // namespace korvath
