// The least a Qt 6 program with a splash does at start-up: a frameless
// 400 x 300 splash shown until the window system has put it on screen, then a
// fixed 640 x 480 window. bench/startup.sh measures korvath against it.
//
// With KORVATH_EXIT_WHEN_SHOWN=1 it ends as soon as the window is on screen,
// as korvath does with the same variable.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {

// Ends the process once `window` has been exposed and its first picture
// handed to the window system, without the shutdown.
class ExitWhenExposed : public QObject {
 public:
  explicit ExitWhenExposed(QWindow* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
      QTimer::singleShot(0, qApp, [] {
        QGuiApplication::sync();
        std::_Exit(0);
      });
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  QWidget splash(nullptr, Qt::Window | Qt::FramelessWindowHint);
  splash.setFixedSize(400, 300);
  splash.show();
  QElapsedTimer waited;
  waited.start();
  QCoreApplication::processEvents();
  while (splash.windowHandle() != nullptr && !splash.windowHandle()->isExposed() && waited.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();

  QWidget window;
  window.setWindowTitle("Baseline");
  window.setFixedSize(640, 480);
  window.winId();  // the native window, so that its exposure can be watched
  if (qEnvironmentVariableIntValue("KORVATH_EXIT_WHEN_SHOWN") == 1)
    new ExitWhenExposed(window.windowHandle());
  window.show();
  splash.hide();
  return application.exec();
}
