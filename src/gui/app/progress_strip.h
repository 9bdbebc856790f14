// The splash's progress strip: a picture panel with its own 100 x 1
// coordinate system that keeps what is drawn on it.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace korvath {

class ProgressStrip : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressStrip(QWidget* parent);
  // Fills the rectangle from (x1, 0) to (x2, 1) in strip units.
  void FillUnits(double x1, double x2, const QColor& colour);
  // Whether the strip was painted less than `milliseconds` ago (by a step or
  // by the window's own exposure).
  bool PaintedWithin(qint64 milliseconds) const;
  // The clock the strip reads, in milliseconds (a monotonic clock unless a
  // test gives its own).
  void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

  static constexpr double kUnits = 100.0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EnsurePicture();

  QPixmap picture_;
  std::function<qint64()> clock_;
  std::optional<qint64> lastPaint_;  // when the strip was painted last, by clock_
};

}  // namespace korvath
