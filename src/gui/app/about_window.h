// The about window: a borderless picture with the program's version; a click
// or double click on the picture, or Escape, hides it.
#pragma once

#include <QDialog>
#include <span>

class QLabel;

namespace korvath {

struct GivenPlace;

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // Where the window and its label stand, by object name, in twips.
  static std::span<const GivenPlace> Places();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape hides the window as a click does.
  void reject() override { dismiss(); }

 private slots:
  void dismiss();

 private:
  QLabel* versionLabel_ = nullptr;  // "lblVersion"
};

}  // namespace korvath
