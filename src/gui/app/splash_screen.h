// The splash window shown while the program starts: a picture with the load
// progress strip picProgress.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace korvath {

// A picture panel with its own 100 x 1 coordinate system that keeps what is
// drawn on it.
class ProgressStrip : public QWidget {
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EnsurePicture();
  QPixmap picture_;
  std::function<qint64()> clock_;
  std::optional<qint64> lastPaint_;  // when the strip was painted last, by clock_
};

class SplashScreen : public QWidget {
 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // Draws the strip for step `step` of `total`: blue from 0 to p, white from
  // p + 1 to 100, where p is step / total * 100 rounded half to even. The strip
  // is painted at once, without waiting for the event loop, unless it was
  // painted less than kFrameMilliseconds ago (steps in between are painted
  // with the next).
  void ShowLoadProgress(int16_t step, int16_t total);

  // A frame of a 60 Hz screen.
  static constexpr qint64 kFrameMilliseconds = 16;

  ProgressStrip* picProgress = nullptr;
};

}  // namespace korvath
