#include "gui/settings/options_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <iterator>
#include <optional>

#include "core/common/numbers.h"
#include "core/settings/settings.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kOptionsSize{249, 57};
constexpr int kMaxTypedLength = 4;

// A control's place, in pixels at 96 dots per inch (the window was laid out
// in pixels). A label that widens to its caption is at least as wide as its
// place says, and at most reaches the control after it.
struct Place {
  const char* name;
  QRect rect;
  bool widensToCaption = false;
};

constexpr Place kPlaces[] = {
    {"chkOption0", {8, 8, 129, 17}},
    // The face that stands in for Arial may need a little more than 65.
    {"Label1", {24, 32, 65, 17}, true},
    {"txtOption0", {96, 32, 33, 21}},
    {"cmdClose", {152, 8, 89, 41}},
};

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
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(tr("Options"));
  setFont(look::WindowFont());
  setFixedSize(kOptionsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOptionsSize); });

  createControls();
  placeControls();

  new ActivationWatcher(this, [this] { loadOptions(); });
}

void OptionsWindow::createControls() {
  enforceMinimum_ = new QCheckBox(tr("Enforce Minimum Stat"), this);
  enforceMinimum_->setObjectName(QStringLiteral("chkOption0"));
  look::SetCaptionColour(enforceMinimum_, look::kLabelColour);

  auto* label = new QLabel(tr("Minimum Stat"), this);
  label->setObjectName(QStringLiteral("Label1"));
  look::SetCaptionColour(label, look::kLabelColour);

  minimum_ = new QLineEdit(this);
  minimum_->setObjectName(QStringLiteral("txtOption0"));
  minimum_->setValidator(new TypedLengthLimit(minimum_, kMaxTypedLength));
  minimum_->setStyleSheet(look::FramedBoxStyleSheet("QLineEdit", {.padded = true, .selection = false}));
  minimum_->installEventFilter(this);

  // "Close" stores the options and hides the window; Escape does the same.
  QAction* closeAction = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(closeAction);
  connect(closeAction, &QAction::triggered, this, &OptionsWindow::storeAndHide);
  auto* closeButton = new QPushButton(this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  ShowOnButton(closeButton, closeAction);
  look::StyleButton(closeButton, ButtonKind::Close);

  // What the options last for, where a player points to find out.
  const QString lasting =
      tr("Changed here, the options last until the program ends; they are not written to korvath.ini.\n"
         "The number of stat rerolls (MaxReroll) is set in korvath.ini in the data folder.");
  for (QWidget* control : {static_cast<QWidget*>(enforceMinimum_), static_cast<QWidget*>(label),
                           static_cast<QWidget*>(minimum_), static_cast<QWidget*>(this)})
    control->setToolTip(lasting);
}

void OptionsWindow::placeControls() {
  for (auto place = std::begin(kPlaces); place != std::end(kPlaces); ++place) {
    auto* control = findChild<QWidget*>(QLatin1String(place->name));
    Q_ASSERT(control != nullptr);
    QRect rect = place->rect;
    const auto* label = qobject_cast<const QLabel*>(control);
    if (place->widensToCaption && label != nullptr && std::next(place) != std::end(kPlaces)) {
      const int room = std::next(place)->rect.left() - rect.left() - 1;
      const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 1;
      rect.setWidth(std::min(room, std::max(rect.width(), needed)));
    }
    control->setGeometry(rect);
  }
}

void OptionsWindow::loadOptions() {
  enforceMinimum_->setChecked(settings_.EnforceMinStat);
  minimum_->setText(ToQ(LeadingBlankText(settings_.MinStat)));
}

void OptionsWindow::normaliseMinimum() {
  minimum_->setText(ToQ(NormalisedOptionText(FromQ(minimum_->text()))));
}

void OptionsWindow::storeOptions() {
  settings_.EnforceMinStat = enforceMinimum_->isChecked();
  // A text that is no number, or a number beyond the 32-bit range, gives 0.
  std::optional<int32_t> value;
  if (std::optional<double> number = StrictNumber(FromQ(minimum_->text()))) value = RoundToInt32(*number);
  settings_.MinStat = value.value_or(0);
}

void OptionsWindow::storeAndHide() {
  // The box loses the focus to the button before a click arrives, so the text
  // is normalised by then; a press that took no focus gets the same text.
  normaliseMinimum();
  storeOptions();
  hide();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == minimum_ && event->type() == QEvent::FocusOut) {
    // Not when the whole program goes to the back: the box keeps its focus.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason) normaliseMinimum();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvath
