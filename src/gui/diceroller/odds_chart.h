// The odds window's bar chart.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "core/dice/dice_odds.h"
#include "core/diceroller/odds_display.h"

namespace korvath {

// The bar chart: a bar of P(=) per result (or per pixel, gathered), the
// batch's share of each as a mark across its bar, the mean as a line, and the
// least, greatest and a few round results along the axis. With a message set,
// the message in place of the bars.
class OddsChart : public QWidget {
 public:
  explicit OddsChart(QWidget* parent = nullptr);

  // The odds with a batch, or a message in place of the bars (when not empty).
  void Show(std::shared_ptr<const DiceOdds> odds, const ObservedBatch& observed, const QString& message);
  void SetObserved(const ObservedBatch& observed);
  const QString& Message() const { return message_; }
  // The bars as last laid out for the chart's width.
  const ChartLayout& Layout() const { return layout_; }

  // The plot inside the chart, in the chart's pixels.
  QRect PlotRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void LayOut();

  std::shared_ptr<const DiceOdds> odds_;
  ObservedBatch observed_;
  ChartLayout layout_;
  QString message_;
};

}  // namespace korvath
