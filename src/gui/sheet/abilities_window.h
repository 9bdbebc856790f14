// The choice of the character's special abilities: the race's abilities on the
// left, the character's on the right; a double-click (or Enter or Space on the
// current entry) moves a name across while selections are left, or gives one
// back. "Done" stores the choice and is the only way out: Escape and closing
// the window do nothing.
//
// The rules live in AbilityChoice, which the sheet session prepares for each
// opening; this window shows its state and passes the player's clicks in.
#pragma once

#include <QDialog>
#include <array>

#include "core/character/ability_choice.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace korvath {

class AbilitiesWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AbilitiesWindow(QWidget* parent = nullptr);

  // The choice the window shows and changes until "Done", for `character`;
  // both must outlive the showing. Release() lets go of them.
  void Open(AbilityChoice& choice, const CharacterRecord& character);
  void Release();

 protected:
  // A press on the background moves the window.
  void mousePressEvent(QMouseEvent* event) override;
  // Enter, Return and Space in a list act as a double-click on its entry.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the window and Escape do nothing: "Done" is the only way out.
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}

 private slots:
  // A row of list `list` (AbilityChoice::kAvailableList or kChosenList)
  // selected: an available ability shows its description.
  void selectAbility(int list);
  // A row of list `list` double-clicked: the name moves to the other list.
  void moveAbility(int list);
  // "Done": the choice is complete; hides the window.
  void finishChoice();

 private:
  void createControls();
  void createLists();
  void createDescription();
  void createCount();

  // Brings the lists, the description and the count in line with the choice.
  void showChoice();
  // Fills `list` with `names` unless it shows them already.
  static void showNames(QListWidget* list, const std::vector<std::string>& names);
  // A double-click by keyboard on the current entry of list `list`.
  void activateCurrent(int list);

  std::array<QListWidget*, 2> lists_{};
  QPlainTextEdit* description_ = nullptr;
  QLabel* selectionsLeft_ = nullptr;

  AbilityChoice* choice_ = nullptr;
  const CharacterRecord* character_ = nullptr;
};

}  // namespace korvath
