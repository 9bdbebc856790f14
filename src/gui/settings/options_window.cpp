#include "gui/settings/options_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QValidator>
#include <algorithm>
#include <optional>

#include "core/common/numbers.h"
#include "core/settings/settings.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kOptionsSize{249, 57};
constexpr int kMaxTypedLength = 4;

// Refuses typing that makes the text longer than four characters, while a
// longer text the program put there (a normalised "1e9") may still be edited
// down.
class TypedLengthLimit : public QValidator {
 public:
  TypedLengthLimit(QLineEdit* box, int limit) : QValidator(box), limit_(limit) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text.size(); });
  }
  State validate(QString& input, int&) const override {
    return (input.size() <= limit_ || input.size() <= accepted_) ? Acceptable : Invalid;
  }

 private:
  int limit_;
  qsizetype accepted_ = 0;
};

}  // namespace

std::string NormalisedOptionText(const std::string& text) {
  return CanonicalNumberText(LeadingNumber(text));
}

OptionsWindow::OptionsWindow(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), settings_(settings) {
  setWindowTitle("Options");
  setFont(look::WindowFont());
  setFixedSize(kOptionsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOptionsSize); });

  chkOption[0] = new QCheckBox("Enforce Minimum Stat", this);
  chkOption[0]->setGeometry(8, 8, 129, 17);
  look::SetCaptionColour(chkOption[0], look::kLabelColour);

  Label1 = new QLabel("Minimum Stat", this);
  // 65 pixels wide, or as wide as its caption needs in the face that stands in
  // for Arial (the box starts 7 pixels further right).
  Label1->setGeometry(
      24, 32, std::min(71, std::max(65, Label1->fontMetrics().horizontalAdvance(Label1->text()) + 1)), 17);
  look::SetCaptionColour(Label1, look::kLabelColour);

  txtOption[0] = new QLineEdit(this);
  txtOption[0]->setGeometry(96, 32, 33, 21);
  txtOption[0]->setValidator(new TypedLengthLimit(txtOption[0], kMaxTypedLength));
  txtOption[0]->setStyleSheet(look::FramedBoxStyleSheet("QLineEdit", {.padded = true, .selection = false}));
  txtOption[0]->installEventFilter(this);

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(152, 8, 89, 41);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Escape closes the window as "Close" does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdClose_Click(); });

  // What the options last for, where a player points to find out.
  const QString lasting =
      "Changed here, the options last until the program ends; they are not written to korvath.ini.\n"
      "The number of stat rerolls (MaxReroll) is set in korvath.ini in the data folder.";
  for (QWidget* control : {static_cast<QWidget*>(chkOption[0]), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(txtOption[0]), static_cast<QWidget*>(this)})
    control->setToolTip(lasting);

  new ActivationWatcher(this, [this] { Form_Activate(); });
}

void OptionsWindow::Form_Activate() {
  LoadOptions();
}

void OptionsWindow::LoadOptions() {
  const Settings& settings = settings_;
  chkOption[0]->setChecked(settings.EnforceMinStat);
  txtOption[0]->setText(ToQ(LeadingBlankText(settings.MinStat)));
}

void OptionsWindow::txtOption_LostFocus(int) {
  QLineEdit* box = txtOption[0];
  box->setText(ToQ(NormalisedOptionText(FromQ(box->text()))));
}

void OptionsWindow::StoreOptions() {
  Settings& settings = settings_;
  settings.EnforceMinStat = chkOption[0]->isChecked();
  // A text that is no number, or a number beyond the 32-bit range, gives 0.
  std::optional<int32_t> value;
  if (std::optional<double> number = StrictNumber(FromQ(txtOption[0]->text()))) value = RoundToInt32(*number);
  settings.MinStat = value.value_or(0);
}

void OptionsWindow::cmdClose_Click() {
  // The box loses the focus to the button before a click arrives, so the text
  // is normalised by then; a press that took no focus gets the same text.
  txtOption_LostFocus(0);
  StoreOptions();
  hide();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtOption[0] && event->type() == QEvent::FocusOut) {
    // Not when the whole program goes to the back: the box keeps its focus.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason) txtOption_LostFocus(0);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvath
