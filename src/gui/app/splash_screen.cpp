#include "gui/app/splash_screen.h"

#include <chrono>

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "core/common/numbers.h"
#include "core/common/version.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/startup_switches.h"

namespace korvath {

namespace {
constexpr QSize kSplashSize{341, 382};
constexpr QRect kStripPlace{80, 320, 177, 17};
constexpr double kStripUnits = 100.0;
}  // namespace

ProgressStrip::ProgressStrip(QWidget* parent)
    : QWidget(parent), clock_([] {
        return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
      }) {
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
  p.scale(width() / kStripUnits, height() / 1.0);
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
  return lastPaint_ && clock_() - *lastPaint_ <= milliseconds;
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setWindowTitle(kProgramName);
  setFixedSize(kSplashSize);
  // Drawn once and kept in the cache folder: later starts read it back.
  look::SetBackgroundPicture(
      this, [] { return CachedPicture("splash", kSplashSize, [] { return SplashPicture(kSplashSize); }); });
  picProgress = new ProgressStrip(this);
  picProgress->setGeometry(kStripPlace);
}

void SplashScreen::ShowLoadProgress(int16_t step, int16_t total) {
  const double p = RoundHalfEven(static_cast<double>(step) / static_cast<double>(total) * kStripUnits);
  if (!std::isfinite(p)) return;
  picProgress->FillUnits(0, p, QColor(0, 0, 255));
  // With p at the right edge the white part lies wholly outside the strip.
  if (p + 1 < kStripUnits) picProgress->FillUnits(p + 1, kStripUnits, QColor(255, 255, 255));
  // Painted at once, since the loading does not return to the event loop, but
  // at most once a frame: each paint waits for the window system to have
  // taken the one before, and a screen shows no more than a frame anyway. The
  // paint of the splash coming on screen counts: the first steps come right
  // after it.
  if (!StartupWorkOn(StartupWork::kStripOncePerFrame) || !picProgress->PaintedWithin(kFrameMilliseconds))
    picProgress->repaint();
}

}  // namespace korvath
