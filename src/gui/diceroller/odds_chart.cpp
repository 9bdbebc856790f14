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

void OddsChart::Show(std::shared_ptr<const DiceOdds> odds, const ObservedBatch& observed,
                     const QString& message) {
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
  const bool bars = odds_ != nullptr && message_.isEmpty() && odds_->status == DiceOddsStatus::kExact;
  layout_ = bars ? LayOutChart(odds_->outcomes, observed_, PlotRect().width()) : ChartLayout{};
}

void OddsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void OddsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), look::kChartBackground);
  p.setPen(look::kChartEdge);
  p.drawRect(rect().adjusted(0, 0, -1, -1));

  if (!message_.isEmpty()) {
    p.setPen(look::kBoxTextColour);
    p.drawText(rect().adjusted(20, 12, -20, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
    return;
  }
  if (layout_.bars.empty() || !(layout_.tallest > 0)) return;

  const QRect plot = PlotRect();
  const QFontMetrics metrics = fontMetrics();
  const double tallest = layout_.tallest;
  auto top = [&](double share) { return plot.bottom() + 1 - std::min(share / tallest, 1.0) * plot.height(); };
  auto x = [&](double value) { return plot.left() + layout_.X(value); };

  // The scale: a faint line at the tallest bar, its chance on the left.
  p.setPen(QPen(look::kGridColour, 1, Qt::DashLine));
  p.drawLine(plot.left(), plot.top(), plot.right(), plot.top());
  // The tallest bar's chance: a result's, or that of the results a gathered
  // bar holds.
  const QString scale = LocalFigures(PercentText(tallest)) + (layout_.gathered ? " a bar" : "");
  const int scaleWidth = metrics.horizontalAdvance(scale);
  p.setPen(look::kFaintTextColour);
  p.drawText(QRect(plot.left(), 2, scaleWidth + 2, kPlotTop - 4), Qt::AlignLeft | Qt::AlignVCenter, scale);

  // The bars, a pixel apart when there is room.
  for (const ChartBar& bar : layout_.bars) {
    double left = plot.left() + bar.left, right = plot.left() + bar.right;
    if (right - left >= 4) left += 1, right -= 1;
    const double height = plot.bottom() + 1 - top(bar.equal);
    if (height <= 0) continue;
    const QRectF place(left, top(bar.equal), std::max(1.0, right - left), height);
    p.fillRect(place, look::kBarColour);
    p.fillRect(QRectF(place.left(), place.top(), place.width(), std::min(1.0, height)), look::kBarTopColour);
  }

  // The batch: a mark across each bar at the share the batch rolled.
  if (!observed_.Empty()) {
    for (const ChartBar& bar : layout_.bars) {
      if (!(bar.observed > 0)) continue;
      const double centre = plot.left() + (bar.left + bar.right) / 2;
      const double half = std::max(2.0, (bar.right - bar.left) / 2);
      const double y = std::max<double>(plot.top(), top(bar.observed));
      p.fillRect(QRectF(centre - half, y - 1, 2 * half, 2), look::kObservedColour);
      if (bar.observed > tallest) {
        // Taller than the chart: a small arrow at the top says so.
        const QPointF arrow[] = {{centre - 3, y + 4}, {centre + 3, y + 4}, {centre, y - 1}};
        p.setPen(Qt::NoPen);
        p.setBrush(look::kObservedColour);
        p.drawPolygon(arrow, 3);
      }
    }
    p.setPen(QPen(look::kObservedColour, 1, Qt::DotLine));
    const double observedMean = x(observed_.mean);
    p.drawLine(QPointF(observedMean, plot.top()), QPointF(observedMean, plot.bottom()));
  }

  // The mean, labelled above the plot clear of the scale.
  const double mean = x(odds_->mean);
  p.setPen(QPen(look::kMeanColour, 1, Qt::DashLine));
  p.drawLine(QPointF(mean, plot.top()), QPointF(mean, plot.bottom()));
  const QString meanText = "mean " + LocalFigures(AverageText(odds_->mean, odds_->meanError));
  const int meanWidth = metrics.horizontalAdvance(meanText) + 2;
  const int meanLeft = std::clamp(static_cast<int>(std::lround(mean)) - meanWidth / 2,
                                  plot.left() + scaleWidth + 8, std::max(0, plot.right() - meanWidth));
  p.setPen(look::kMeanColour);
  p.drawText(QRect(meanLeft, 2, meanWidth, kPlotTop - 4), Qt::AlignCenter, meanText);

  // The axis: the least and greatest result at their bars, and round results
  // between them where their labels have room.
  p.setPen(look::kAxisColour);
  p.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);
  const int32_t least = odds_->outcomes.front().result;
  const int32_t greatest = odds_->outcomes.back().result;
  QList<QRect> taken;
  auto label = [&](int64_t value, bool end) {
    const QString text = QString::number(value);
    const int width = metrics.horizontalAdvance(text) + 2;
    const int centre = static_cast<int>(std::lround(x(static_cast<double>(value))));
    const int left = std::clamp(centre - width / 2, 1, std::max(1, this->width() - 1 - width));
    const QRect place(left, plot.bottom() + 4, width, kPlotBottom - 5);
    const QRect room = place.adjusted(-10, 0, 10, 0);
    if (!end && std::any_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(room); }))
      return;
    taken << place;
    p.setPen(look::kAxisColour);
    p.drawLine(centre, plot.bottom() + 1, centre, plot.bottom() + 3);
    p.setPen(end ? look::kBoxTextColour : look::kLabelColour);
    p.drawText(place, Qt::AlignCenter, text);
  };
  label(least, true);
  if (greatest != least) label(greatest, true);
  for (int64_t tick : AxisTicks(least, greatest, std::max(2, plot.width() / 60)))
    if (tick != least && tick != greatest) label(tick, false);
}

bool OddsChart::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const double at = help->pos().x() - PlotRect().left();
  const ChartBar* found = nullptr;
  for (const ChartBar& bar : layout_.bars)
    if (at >= bar.left - 1 && at < bar.right + 1) found = &bar;
  if (found == nullptr) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QString text =
      found->first == found->last
          ? QString("%1: %2").arg(found->first).arg(ExactPercent(found->equal))
          : QString("%1 to %2: %3").arg(found->first).arg(found->last).arg(ExactPercent(found->equal));
  if (!observed_.Empty()) text += "\nBatch: " + LocalFigures(PercentText(found->observed));
  QToolTip::showText(help->globalPos(), text, this);
  return true;
}

}  // namespace korvath
