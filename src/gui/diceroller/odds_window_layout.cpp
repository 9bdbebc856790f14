// The odds window's layout: every control, where the table below puts it. How
// the window follows the code and shows its odds is in odds_window.cpp.
#include <QAction>
#include <QCheckBox>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <iterator>
#include <string_view>

#include "gui/diceroller/odds_chart.h"
#include "gui/diceroller/odds_table_model.h"
#include "gui/diceroller/odds_window.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/style_sheets.h"

namespace korvath {

namespace {

// The window's fixed size in pixels; the background picture is made at the same size so it covers
// the whole window.
constexpr QSize kOddsSize{560, 628};

// Where each control sits in the window, in pixels at 96 dots per inch.
struct Place {
  // The control's object name and the key PlaceOf looks it up by.
  std::string_view name;
  // Left, top, width, height; e.g. tblOdds at {8, 350, 544, 222} ends at x 552, leaving an 8-pixel
  // margin in the 560-pixel window.
  QRect rect;
};
// Laid out top to bottom, left to right; cmdClose, the lowest, ends at y 622 inside the 628-pixel
// height.
constexpr Place kPlaces[] = {
    {"lblCode", {8, 6, 460, 18}},           {"lblWorking", {472, 7, 80, 17}},
    {"lblAgainst", {8, 31, 56, 18}},        {"txtAgainst", {64, 28, 180, 24}},
    {"lblCompare", {256, 31, 62, 18}},      {"txtCompare", {318, 28, 234, 24}},
    {"picChart", {8, 58, 544, 220}},        {"lblSummary", {8, 284, 430, 17}},
    {"chkWholeRange", {444, 282, 108, 20}}, {"lblObserved", {8, 302, 544, 17}},
    {"tabView", {8, 324, 330, 24}},         {"cmdCopyTable", {452, 323, 100, 25}},
    {"tblOdds", {8, 350, 544, 222}},        {"lblLegend", {8, 578, 444, 46}},
    {"cmdClose", {463, 581, 89, 41}},
};

// A linear search over the fifteen entries; the first match wins, so a later entry with the same
// name is never used.
constexpr QRect PlaceOf(std::string_view name) {
  for (const Place& place : kPlaces)
    if (place.name == name) return place.rect;
  return {};  // not in the table: the layout test finds the control out of place
}

// `control` under its given name, at its place in the table.
template <typename Control>
Control* Placed(Control* control, std::string_view name) {
  // The view's length is passed because its characters need not end in a null; findChild looks a
  // control up by this name.
  control->setObjectName(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
  control->setGeometry(PlaceOf(name));
  return control;
}

QLabel* AddLabel(QWidget* parent, std::string_view name, const QColor& colour, const QFont& font) {
  // Made with no text and an empty rect; Placed then names and positions it, and callers set the
  // text.
  return Placed(look::AddLabel(parent, QString(), QRect(), font, colour), name);
}

}  // namespace

// The fixed-size dialog hint plus setFixedSize keep the window from being resized.
OddsWindow::OddsWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmOdds"));
  setWindowTitle(tr("Dice Odds"));
  setFont(look::WindowFont());
  setFixedSize(kOddsSize);
  // The background is handed over as a function that draws it at kOddsSize.
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOddsSize); });

  codeTitle_ = AddLabel(this, "lblCode", look::kTitleColour, look::Font("Arial", 9.75, true));
  workingNote_ = AddLabel(this, "lblWorking", look::kWorkingColour, look::Font("Arial", 8.25, false, true));
  // Right-aligned so the note ends at the right margin, x 552 (472 plus 80).
  workingNote_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  workingNote_->setText(tr("Working\u2026"));
  workingNote_->hide();

  // buildTable must run before buildViews, which installs its event filter on table_, and
  // buildViews before the tab order below, which finds cmdCopyTable by name.
  buildCodeBoxes();
  chart_ = Placed(new OddsChart(this), "picChart");
  summary_ = AddLabel(this, "lblSummary", look::kLabelColour, font());
  wholeRange_ = Placed(new QCheckBox(tr("Whole Range"), this), "chkWholeRange");
  look::StyleRadioButton(wholeRange_);
  wholeRange_->setToolTip(
      tr("Show every result on the chart, however unlikely. Without it, the chart shows the results that "
         "hold all but a millionth of the chance."));
  connect(wholeRange_, &QCheckBox::toggled, this, [this](bool whole) {
    chart_->setSpan(whole ? ChartSpan::kWhole : ChartSpan::kLikely);
    // Read after setSpan: left unchecked, the box greys out unless the chart's layout still
    // reports a cut, and stays enabled while checked.
    wholeRange_->setEnabled(whole || chart_->chartLayout().cut);
  });
  observedNote_ = AddLabel(this, "lblObserved", look::kObservedColour, font());
  buildTable();
  buildViews();
  legend_ = AddLabel(this, "lblLegend", look::kLabelColour, font());
  legend_->setWordWrap(true);

  // Escape closes the window as "Close" does.
  QAction* close = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(close);
  // Hiding keeps the window and its controls for the next showing.
  connect(close, &QAction::triggered, this, &QWidget::hide);
  auto* closeButton = Placed(new QPushButton(this), "cmdClose");
  // The button shows the same action as Escape, so both run the same slot.
  ShowOnButton(closeButton, close);
  look::StyleButton(closeButton, ButtonKind::Close);
  // Tab goes down the window as the eye does.
  QWidget* order[] = {againstBox_, compareBox_, wholeRange_,
                      views_,      table_,      findChild<QPushButton*>(QStringLiteral("cmdCopyTable")),
                      closeButton};
  // Links each widget to the next: six calls for the seven widgets, againstBox_ first and
  // closeButton last.
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);

  // Single-shot, so each start fires workOutSettledCode once, kSettleMilliseconds later.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &OddsWindow::workOutSettledCode);
  // Parented to the window, which deletes it; when the work finishes, takeWorkedOutOdds takes the
  // result.
  watcher_ = new QFutureWatcher<Result>(this);
  connect(watcher_, &QFutureWatcherBase::finished, this, &OddsWindow::takeWorkedOutOdds);

  // The window starts out showing a default-made WorkedOut, before any code has been set.
  showOdds(std::make_shared<WorkedOut>());
}

void OddsWindow::buildCodeBoxes() {
  // Both code boxes are made alike: at most 250 characters, a padded frame and their own tooltip.
  auto box = [this](std::string_view name, const QString& tip) {
    auto* edit = Placed(new QLineEdit(this), name);
    edit->setMaxLength(250);
    edit->setStyleSheet(look::FramedBoxStyleSheet("QLineEdit", {.padded = true}));
    edit->setToolTip(tip);
    return edit;
  };
  // No member keeps this label; it only needs its text.
  AddLabel(this, "lblAgainst", look::kLabelColour, font())->setText(tr("Against"));
  againstBox_ =
      box("txtAgainst", tr("A code to set the dice roller's code against, as in an attack against a "
                           "defence: the chances that it rolls higher, equal or lower, and the odds "
                           "of the difference."));
  AddLabel(this, "lblCompare", look::kLabelColour, font())->setText(tr("Compare"));
  compareBox_ = box("txtCompare", tr("Codes to draw on the same chart, each in its own colour, separated by "
                                     "\";\": 2d6+1; 1d12; 3d4"));
  // textChanged also fires when the text is set from code, not only on typing.
  connect(againstBox_, &QLineEdit::textChanged, this, &OddsWindow::setAgainstCode);
  connect(compareBox_, &QLineEdit::textChanged, this, &OddsWindow::setComparedCodes);
}

void OddsWindow::buildViews() {
  views_ = Placed(new QTabBar(this), "tabView");
  // Tab indexes 0, 1 and 2 are what currentChanged passes to showTableView.
  views_->addTab(tr("Exactly"));
  views_->addTab(tr("At Least"));
  views_->addTab(tr("At Most"));
  views_->setExpanding(false);
  views_->setDrawBase(false);
  views_->setStyleSheet(look::TabBarStyleSheet());
  connect(views_, &QTabBar::currentChanged, this, &OddsWindow::showTableView);

  // Ctrl+C copies the selected rows, or every row when none is selected.
  QAction* copy = AddCommand(this, "cmdCopyTable", tr("Copy Table"));
  copy->setToolTip(
      tr("Copy the table as tab-separated text for a spreadsheet: every chance to 15 digits "
         "(Ctrl+C: the selected rows)"));
  // The same copyTable the event filter calls for Ctrl+C in the table.
  connect(copy, &QAction::triggered, this, &OddsWindow::copyTable);
  auto* copyButton = Placed(new QPushButton(this), "cmdCopyTable");
  ShowOnButton(copyButton, copy);
  look::StyleButton(copyButton);
  // The table's own Ctrl+C would copy one cell's percentage.
  table_->installEventFilter(this);
}

OddsWindow::~OddsWindow() = default;

bool OddsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only a key press on table_ matching the platform's Copy keys is taken; returning true keeps
  // the table from seeing it, and every other event goes to the base filter.
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    copyTable();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OddsWindow::buildTable() {
  model_ = new OddsTableModel(this);
  table_ = Placed(new QTableView(this), "tblOdds");
  table_->setModel(model_);
  // The odds are read-only.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to "Close" rather than from cell to cell of the rows.
  table_->setTabKeyNavigation(false);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Whole rows are selected, and Shift and Ctrl extend the selection.
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  table_->setShowGrid(false);
  table_->setCornerButtonEnabled(false);
  // Fixed rows and columns that share the width: nothing is measured row by
  // row, whatever the number of results.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font's line height plus 3; e.g. a 13-pixel line gives 16-pixel rows.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 3);
  // The columns share the table's width equally.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->horizontalHeader()->setHighlightSections(false);
  // Always shown, so the stretched columns keep one width whether or not the rows overflow the
  // view.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetScrollBarLook(table_->verticalScrollBar());
  look::SetScrollBarLook(table_->horizontalScrollBar());
  table_->setStyleSheet(look::TableStyleSheet("QTableView"));
}

}  // namespace korvath
