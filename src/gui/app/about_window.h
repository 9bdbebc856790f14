// The about window: a borderless picture with the program's version; a click
// or double click on the picture, or Escape, hides it.
#pragma once

#include <QDialog>

class QLabel;

namespace korvath {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape hides the window as a click does.
  void reject() override { Dismiss(); }

 private slots:
  void Dismiss();

 private:
  QLabel* versionLabel_ = nullptr;  // "lblVersion"
};

}  // namespace korvath
