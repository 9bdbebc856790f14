// The options window: whether a minimum stat is enforced, and the minimum.
// Changes reach the settings when "Close" is pressed; they are not written to
// the settings file.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvath {

struct Settings;

// The text the minimum-stat box shows once it loses the focus: the leading
// number of `text` in its shortest decimal form (" 3" -> "3", "abc" -> "0").
std::string NormalisedOptionText(const std::string& text);

class OptionsWindow : public QWidget {
 public:
  explicit OptionsWindow(Settings& settings, QWidget* parent = nullptr);

  void Form_Load() {}
  // Each time the window becomes the program's active window.
  void Form_Activate();
  // Normalises the text of txtOption(index) (index is always 0).
  void txtOption_LostFocus(int index);
  // Stores the options and hides the window.
  void cmdClose_Click();
  // Settings -> controls and controls -> settings.
  void LoadOptions();
  void StoreOptions();

  std::array<QCheckBox*, 1> chkOption{};
  QLabel* Label1 = nullptr;
  std::array<QLineEdit*, 1> txtOption{};
  QPushButton* cmdClose = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Settings& settings_;
};

}  // namespace korvath
