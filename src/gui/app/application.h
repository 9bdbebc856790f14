// The program's Qt application: no exception escapes into the event loop.
#pragma once

#include <QApplication>

namespace korvath {

// An application that lets no exception escape into the event loop: a handler
// that fails tells the player and the program goes on.
class Application : public QApplication {
  Q_OBJECT

 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  static void Report(const QString& what);
};

}  // namespace korvath
