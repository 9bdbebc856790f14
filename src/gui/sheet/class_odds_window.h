// The class odds window ("Class Odds"): each class of the game data, in list
// order, with the exact chance that a new character of a race qualifies for
// it; and for the character on the sheet, "eligible" or the class rules' own
// reason why not, with the chance of qualifying within the stat rerolls left.
//
// Below them a box takes a house rule on the whole set of stats ("total>=75,
// any>=15, all>=6") and shows its chance for a new character of the race, or
// where the rule cannot be read and why.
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

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace korvath {

class SheetSession;
struct Settings;

class ClassOddsWindow : public QWidget {
  Q_OBJECT

 public:
  ClassOddsWindow(const SheetSession& session, const Settings& settings, QWidget* parent = nullptr);

  // The columns of the class table ("grdClasses").
  enum Column { kClass, kNewCharacter, kThisCharacter, kWithinRerolls, kColumnCount };

  // Shows the classes for the sheet as it is now.
  void Refresh();

 private slots:
  void showChosenRace();
  // Gives each row the height of its reason, wrapped in its column.
  void fitRows();
  // Shows the chance of the house rule typed in the stats box.
  void showStatsChance();

 private:
  void createControls();
  void createTable();
  void createStatsBox();
  void placeControls();

  // Puts the race list on the character's race when that has changed since
  // the window last looked.
  void followCharacterRace();
  // Shows or hides the character's columns and titles the columns.
  void showColumns(bool character, int32_t rerolls);
  // Fills the rows; returns whether a chance shown is unknown.
  bool fillRows(int16_t raceIndex, bool character);
  void showHeading(const QString& raceName, bool character);
  void showNote(bool character, int32_t rerolls, bool unknown);

  const SheetSession& session_;
  const Settings& settings_;
  QComboBox* races_ = nullptr;
  QLabel* heading_ = nullptr;
  QTableWidget* classes_ = nullptr;
  QLabel* note_ = nullptr;
  QLineEdit* stats_ = nullptr;
  QLabel* statsChance_ = nullptr;
  // The race of the sheet's character when the window last looked (0: none).
  int16_t followedRace_ = 0;
};

}  // namespace korvath
