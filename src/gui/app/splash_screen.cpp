#include "gui/app/splash_screen.h"

#include <QColor>
#include <cmath>

#include "core/common/numbers.h"
#include "core/common/version.h"
#include "gui/app/progress_strip.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/backgrounds.h"
#include "gui/toolkit/picture_cache.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/startup_switches.h"
#include "gui/toolkit/twips.h"

namespace korvath {

namespace {

// The window and its strip where they stand, in twips. The splash
// picture leaves a framed slot for the strip there.
constexpr GivenPlace kPlaces[] = {
    {"frmSplashScreen", 0, 0, 5115, 5730},
    {"picProgress", 1200, 4800, 2655, 255},
};

}  // namespace

std::span<const GivenPlace> SplashScreen::Places() {
  return kPlaces;
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplashScreen"));
  setWindowTitle(ToQ(kProgramName));
  // Drawn once and kept in the cache folder: later starts read it back.
  look::SetBackgroundPicture(this, [this] {
    return CachedPicture(QStringLiteral("splash"), size(), [this] { return SplashPicture(size()); });
  });
  strip_ = new ProgressStrip(this);
  strip_->setObjectName(QStringLiteral("picProgress"));
  PlaceControls(*this, kPlaces);
}

void SplashScreen::ShowLoadProgress(int16_t step, int16_t total) {
  constexpr double kUnits = ProgressStrip::kUnits;
  const double p = RoundHalfEven(static_cast<double>(step) / static_cast<double>(total) * kUnits);
  if (!std::isfinite(p)) return;
  strip_->FillUnits(0, p, QColor(0, 0, 255));
  // With p at the right edge the white part lies wholly outside the strip.
  if (p + 1 < kUnits) strip_->FillUnits(p + 1, kUnits, QColor(255, 255, 255));
  // Painted at once, since the loading does not return to the event loop, but
  // at most once a frame: each paint waits for the window system to have
  // taken the one before, and a screen shows no more than a frame anyway. The
  // paint of the splash coming on screen counts: the first steps come right
  // after it.
  if (!StartupWorkOn(StartupWork::kStripOncePerFrame) || !strip_->PaintedWithin(kFrameMilliseconds))
    strip_->repaint();
}

}  // namespace korvath
