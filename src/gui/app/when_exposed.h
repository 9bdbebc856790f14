// Work left for when a window is on screen.
#pragma once

#include <QObject>
#include <functional>

class QWindow;

namespace korvath {

// Runs `then` once `window` is on screen, its first picture drawn and handed
// to the window system. Made with new: it deletes itself.
class WhenExposed : public QObject {
 public:
  WhenExposed(QWindow* window, std::function<void()> then);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunSoon();

  std::function<void()> then_;
};

}  // namespace korvath
