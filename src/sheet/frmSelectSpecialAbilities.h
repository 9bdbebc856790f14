// The choice of the character's special abilities: the race's abilities on the
// left, the character's on the right; a double-click moves a name across while
// selections are left, or gives one back. "Done" stores the choice.
//
// The rules live in AbilityChoice; this window shows its state and passes the
// player's clicks in.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "character/ability_choice.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace korvath {

class WindowSet;

class frmSelectSpecialAbilities : public QWidget {
  Q_OBJECT

 public:
  explicit frmSelectSpecialAbilities(WindowSet& windows, QWidget* parent = nullptr);

  void Form_Load() {}

  // Prepared in this order by the sheet before each opening.
  void ClearEverything();
  void SetNumSkillChoices(int16_t intRace);
  void FillAbilityLists(int16_t intRace);

  // index 0: the available list, 1: the chosen list.
  void lstAbilities_Click(int index);
  void lstAbilities_DblClick(int index);
  // "Done": stores the chosen list into the character and hides the window.
  void cmdClose_Click();

  const AbilityChoice& choice() const { return choice_; }

  QLabel* lblTitle = nullptr;
  std::array<QListWidget*, 2> lstAbilities{};
  QPlainTextEdit* txtDiz = nullptr;
  QLabel* lblSkillsLeft = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;  // Form_MouseDown
  void closeEvent(QCloseEvent* event) override;

 private:
  void StoreSelectedAbilities();
  // Brings the lists, the description and the count in line with the choice.
  void ShowChoice();

  WindowSet& windows_;
  AbilityChoice choice_;
};

}  // namespace korvath
