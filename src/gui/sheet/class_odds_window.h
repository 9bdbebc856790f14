// The class odds window ("Class Odds"): each class of the game data, in list
// order, with the exact chance that a new character of a race qualifies for
// it; and for the character on the sheet, "eligible" or the class rules' own
// reason why not, with the chance of qualifying within the stat rerolls left.
//
// The race list at the top starts at the character's race (and goes back to it
// when the sheet gets a character of another race); the player may pick any
// race, and for a race other than the character's the window shows the new
// character's chances alone. The window reads the sheet afresh each time it
// becomes the program's active window, and when Refresh() is called.
//
// "Close" and Escape hide the window; the window set unloads it when the
// window manager closes it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "gui/toolkit/flat_combo_box.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace korvath {

class SheetSession;
struct Settings;

class ClassOddsWindow : public QWidget {
 public:
  ClassOddsWindow(const SheetSession& session, const Settings& settings, QWidget* parent = nullptr);

  // Run once, right after construction: fills the race list.
  void Form_Load();
  // Each time the window becomes the program's active window.
  void Form_Activate();
  // Shows the classes for the sheet as it is now.
  void Refresh();
  void cboRace_Click();
  void cmdClose_Click();

  // The columns of grdClasses.
  enum Column { kClass, kNewCharacter, kThisCharacter, kWithinRerolls, kColumnCount };

  QLabel* lblRace = nullptr;
  FlatComboBox* cboRace = nullptr;
  QLabel* lblHeading = nullptr;
  QTableWidget* grdClasses = nullptr;
  QLabel* lblNote = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Gives each row the height of its reason, wrapped in its column.
  void FitRows();

  const SheetSession& session_;
  const Settings& settings_;
  // The race of the sheet's character when the window last looked (0: none).
  int16_t followedRace_ = 0;
};

}  // namespace korvath
