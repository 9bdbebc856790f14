// The splash window shown while the program starts: a picture with the load
// progress strip.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>

namespace korvath {

struct GivenPlace;
class ProgressStrip;

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // Draws the strip for step `step` of `total`: blue from 0 to p, white from
  // p + 1 to 100, where p is step / total * 100 rounded half to even. The strip
  // is painted at once, without waiting for the event loop, unless it was
  // painted less than kFrameMilliseconds ago (steps in between are painted
  // with the next).
  void ShowLoadProgress(int16_t step, int16_t total);

  // Where the window and its strip stand, by object name, in twips.
  static std::span<const GivenPlace> Places();

  // A frame of a 60 Hz screen.
  static constexpr qint64 kFrameMilliseconds = 16;

 private:
  ProgressStrip* strip_ = nullptr;  // "picProgress"
};

}  // namespace korvath
