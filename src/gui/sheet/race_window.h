// The race choice of a new character: a list of the races and "Create!".
#pragma once

#include <QDialog>

#include "gui/toolkit/flat_combo_box.h"

class QLabel;
class QPushButton;

namespace korvath {

struct GameData;

class RaceWindow : public QDialog {
  Q_OBJECT

 public:
  explicit RaceWindow(const GameData& data, QWidget* parent = nullptr);

  // Lists every race and selects the first.
  void Form_Load();
  // "Create!": accepts the choice and hides the window; the selection stays
  // for the next new character.
  void cmdCreate_Click();

  // The race chosen: its position in the race list, from 0 (-1 for none).
  int selectedRace() const;

  QLabel* lblChooseRace = nullptr;
  FlatComboBox* cboRace = nullptr;
  QPushButton* cmdCreate = nullptr;

 private:
  const GameData& data_;
};

}  // namespace korvath
