// The program's drop-down lists (alignment, class, race).
#pragma once

#include <QComboBox>

class QPaintEvent;

namespace korvath {

// A drop-down list that draws itself in the program's look: a flat face in
// the box colour (dark slate while disabled), the choice in the box's text
// colour and a small grey arrow at the right. The list drops down in the
// same colours. A style sheet drew the same face, but setting one builds
// the list's popup and the style sheet machinery while the window is built:
// bench/startup.sh measures the difference ("combo-look"), and with that
// switch off the list takes the style sheet again.
class FlatComboBox : public QComboBox {
 public:
  explicit FlatComboBox(QWidget* parent = nullptr);

  // The choice shown in grey, for a choice that no longer holds (a class the
  // character does not qualify for). The popup's rows keep their own colours.
  void SetUnmet(bool unmet);
  bool Unmet() const { return unmet_; }

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool unmet_ = false;
};

}  // namespace korvath
