// The options window: whether a minimum stat is enforced, and the minimum.
// Changes reach the settings when "Close" is pressed; they are not written to
// the settings file. Each time the window becomes the program's active window
// it shows the settings afresh, dropping edits not closed with "Close".
#pragma once

#include <QWidget>
#include <string>

class QCheckBox;
class QLineEdit;

namespace korvath {

struct Settings;

// The text the minimum-stat box shows once it loses the focus: the leading
// number of `text` in its shortest decimal form (" 3" -> "3", "abc" -> "0").
std::string NormalisedOptionText(const std::string& text);

class OptionsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit OptionsWindow(Settings& settings, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  // Settings -> controls.
  void loadOptions();
  // Shows the minimum as NormalisedOptionText does.
  void normaliseMinimum();
  // Stores the options and hides the window.
  void storeAndHide();

 private:
  void createControls();
  void placeControls();
  // Controls -> settings.
  void storeOptions();

  Settings& settings_;
  QCheckBox* enforceMinimum_ = nullptr;
  QLineEdit* minimum_ = nullptr;
};

}  // namespace korvath
