/*
 * Keeps the strip's drawing in an off-screen pixmap: FillUnits paints into it in 100 by 1 units,
 * paintEvent copies the exposed part to the screen and notes the time by clock_, and PaintedWithin
 * compares against that time. A change of size replaces the pixmap with a white one.
 */
#include "gui/app/progress_strip.h"

#include <QPaintEvent>
#include <QPainter>
#include <chrono>
#include <utility>

namespace korvath {

ProgressStrip::ProgressStrip(QWidget* parent)
    : QWidget(parent), clock_([] {
        return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
      }) {
  // The pixmap always matches the widget's size, so every painted pixel comes from it and Qt need
  // not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressStrip::resizeEvent(QResizeEvent*) {
  EnsurePicture();
}

void ProgressStrip::EnsurePicture() {
  // A new size starts white again, like a freshly loaded picture panel.
  if (picture_.size() == size()) return;
  picture_ = QPixmap(size());
  picture_.fill(Qt::white);
}

void ProgressStrip::FillUnits(double x1, double x2, const QColor& colour) {
  EnsurePicture();
  if (picture_.isNull()) return;
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing, false);
  // On a 200 by 10 pixel strip one unit is 2 by 10 pixels, so FillUnits(0, 50, …) fills pixels 0
  // to 100.
  p.scale(width() / kUnits, height() / 1.0);
  p.fillRect(QRectF(QPointF(x1, 0), QPointF(x2, 1)).normalized(), colour);
  p.end();
  update();
}

void ProgressStrip::paintEvent(QPaintEvent* event) {
  EnsurePicture();
  QPainter p(this);
  p.drawPixmap(event->rect(), picture_, event->rect());
  lastPaint_ = clock_();
}

bool ProgressStrip::PaintedWithin(qint64 milliseconds) const {
  // False until the first paint.
  return lastPaint_ && clock_() - *lastPaint_ <= milliseconds;
}

}  // namespace korvath
