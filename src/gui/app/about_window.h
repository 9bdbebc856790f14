// The about window: a borderless picture with the program's version; a click
// or double click on the picture hides it.
#pragma once

#include <QDialog>

class QLabel;

namespace korvath {

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // Sets the version caption.
  void Form_Load();
  // A click or double click on the background hides the window.
  void Form_Click();
  void Form_DblClick();

  QLabel* lblVersion = nullptr;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape hides the window as a click does.
  void reject() override { Form_Click(); }
};

}  // namespace korvath
