// The race choice of a new character: a list of the races and "Create!".
// Enter presses "Create!"; Escape and closing the window cancel, and the list
// keeps its selection for the next new character.
#pragma once

#include <QDialog>

class QComboBox;

namespace korvath {

struct GameData;

class RaceWindow : public QDialog {
  Q_OBJECT

 public:
  // Lists every race of `data` and selects the first.
  explicit RaceWindow(const GameData& data, QWidget* parent = nullptr);

  // The race chosen: its position in the race list, from 0 (-1 for none).
  int selectedRace() const;

 private slots:
  // "Create!": accepts the choice and hides the window.
  void createCharacter();

 private:
  void createControls(const GameData& data);

  QComboBox* races_ = nullptr;
};

}  // namespace korvath
