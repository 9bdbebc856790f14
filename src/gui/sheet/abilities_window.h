// The choice of the character's special abilities: the race's abilities on the
// left, the character's on the right; a double-click (or Enter or Space on the
// current entry) moves a name across while selections are left, or gives one
// back. "Done" stores the choice.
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
class QPushButton;

namespace korvath {

class AbilitiesWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AbilitiesWindow(QWidget* parent = nullptr);

  void Form_Load() {}

  // The choice the window shows and changes until "Done", for `character`;
  // both must outlive the showing. Release() lets go of them.
  void Open(AbilityChoice& choice, const CharacterRecord& character);
  void Release();

  // index 0: the available list, 1: the chosen list.
  void lstAbilities_Click(int index);
  void lstAbilities_DblClick(int index);
  // "Done": the choice is complete; hides the window.
  void cmdClose_Click();

  // The choice shown, or nothing between openings.
  const AbilityChoice* choice() const { return choice_; }

  QLabel* lblTitle = nullptr;
  std::array<QListWidget*, 2> lstAbilities{};
  QPlainTextEdit* txtDiz = nullptr;
  QLabel* lblSkillsLeft = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;  // Form_MouseDown
  // Enter, Return and Space in a list act as a double-click on its entry.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // "Done" is the only way out: Escape does nothing.
  void reject() override {}

 private:
  // Brings the lists, the description and the count in line with the choice.
  void ShowChoice();
  // A double-click by keyboard on the current entry of list `index`.
  void ActivateCurrent(int index);

  AbilityChoice* choice_ = nullptr;
  const CharacterRecord* character_ = nullptr;
};

}  // namespace korvath
