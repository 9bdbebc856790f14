// The race choice of a new character: a list of the races and "Create!".
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace korvath {

class WindowSet;

class frmSelectRace : public QWidget {
  Q_OBJECT

 public:
  explicit frmSelectRace(WindowSet& windows, QWidget* parent = nullptr);

  // Lists every race and selects the first.
  void Form_Load();
  // "Create!": hides the window, which ends its modal showing; the selection stays.
  void cmdCreate_Click();

  QLabel* lblChooseRace = nullptr;
  // Position p stands for race index p + 1.
  QComboBox* cboRace = nullptr;
  QPushButton* cmdCreate = nullptr;

 private:
  WindowSet& windows_;
};

}  // namespace korvath
