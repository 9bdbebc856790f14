// The odds window's bar chart.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/diceroller/odds_display.h"

class QPainter;

namespace korvath {

// The bar chart: a bar of P(=) per result (or per group of results, gathered),
// the batch's share of each as a mark across its bar, the mean as a line, and
// the least, greatest and a few round results along the axis; compared codes
// as outlines in their own colours, named above the plot. With a message set,
// the message in place of the bars.
class OddsChart : public QWidget {
  Q_OBJECT

 public:
  explicit OddsChart(QWidget* parent = nullptr);

  // The odds with a batch, or a message in place of the bars (when not empty).
  void showOdds(std::shared_ptr<const DiceOdds> odds, const ObservedBatch& observed, const QString& message);
  void setObserved(const ObservedBatch& observed);
  // Codes drawn beside the odds, by name, each with its odds (none where it
  // has none); `name` names the code of the bars.
  void setCompared(const QString& name, const QStringList& codes,
                   std::vector<std::shared_ptr<const DiceOdds>> odds);
  // The likely results, or every one.
  void setSpan(ChartSpan span);
  ChartSpan span() const { return span_; }
  const QString& message() const { return message_; }
  // The colour of the n-th compared code.
  static QColor comparedColour(size_t n);
  // The bars as last laid out for the chart's width.
  const ChartLayout& chartLayout() const { return layout_; }

  // The plot inside the chart, in the chart's pixels.
  QRect plotRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void layOut();

  // The parts of the chart, in the order they are painted.
  void paintFrame(QPainter& painter) const;
  // Returns the width of the scale's label.
  int paintScale(QPainter& painter) const;
  void paintBars(QPainter& painter) const;
  void paintBatch(QPainter& painter) const;
  void paintCompared(QPainter& painter) const;
  void paintNames(QPainter& painter, int scaleWidth) const;
  void paintMean(QPainter& painter, int scaleWidth) const;
  void paintAxis(QPainter& painter) const;

  // Where a bar of `share` starts, from the top of the chart; and the place
  // of a result along the plot.
  double barTop(double share) const;
  double xOf(double value) const;
  // The tip of the bar under `x`, in the chart's pixels, or "" when none.
  QString barTip(int x) const;

  std::shared_ptr<const DiceOdds> odds_;
  ObservedBatch observed_;
  QString name_;
  QStringList comparedCodes_;
  std::vector<std::shared_ptr<const DiceOdds>> comparedOdds_;
  ChartSpan span_ = ChartSpan::kLikely;
  ChartLayout layout_;
  QString message_;
};

}  // namespace korvath
