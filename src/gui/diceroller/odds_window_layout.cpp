// The odds window's layout: every control, where the table below puts it. How
// the window follows the code and shows its odds is in odds_window.cpp.
#include <QAction>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <string_view>

#include "gui/diceroller/odds_chart.h"
#include "gui/diceroller/odds_table_model.h"
#include "gui/diceroller/odds_window.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/look.h"

namespace korvath {

namespace {

constexpr QSize kOddsSize{460, 482};

// Where each control sits in the window, in pixels at 96 dots per inch.
struct Place {
  std::string_view name;
  QRect rect;
};
constexpr Place kPlaces[] = {
    {"lblCode", {8, 6, 360, 18}},      {"lblWorking", {372, 7, 80, 17}},   {"picChart", {8, 28, 444, 184}},
    {"lblSummary", {8, 218, 444, 17}}, {"lblObserved", {8, 236, 444, 17}}, {"tblOdds", {8, 256, 444, 168}},
    {"lblLegend", {8, 430, 344, 46}},  {"cmdClose", {363, 433, 89, 41}},
};

constexpr QRect PlaceOf(std::string_view name) {
  for (const Place& place : kPlaces)
    if (place.name == name) return place.rect;
  return {};  // not in the table: the layout test finds the control out of place
}

// `control` under its given name, at its place in the table.
template <typename Control>
Control* Placed(Control* control, std::string_view name) {
  control->setObjectName(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
  control->setGeometry(PlaceOf(name));
  return control;
}

QLabel* AddLabel(QWidget* parent, std::string_view name, const QColor& colour, const QFont& font) {
  return Placed(look::AddLabel(parent, QString(), QRect(), font, colour), name);
}

}  // namespace

OddsWindow::OddsWindow(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmOdds"));
  setWindowTitle(tr("Dice Odds"));
  setFont(look::WindowFont());
  setFixedSize(kOddsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kOddsSize); });

  codeTitle_ = AddLabel(this, "lblCode", look::kTitleColour, look::Font("Arial", 9.75, true));
  workingNote_ = AddLabel(this, "lblWorking", look::kWorkingColour, look::Font("Arial", 8.25, false, true));
  workingNote_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  workingNote_->setText(tr("Working\u2026"));
  workingNote_->hide();

  chart_ = Placed(new OddsChart(this), "picChart");
  summary_ = AddLabel(this, "lblSummary", look::kLabelColour, font());
  observedNote_ = AddLabel(this, "lblObserved", look::kObservedColour, font());
  buildTable();
  legend_ = AddLabel(this, "lblLegend", look::kLabelColour, font());
  legend_->setWordWrap(true);

  // Escape closes the window as "Close" does.
  QAction* close = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(close);
  connect(close, &QAction::triggered, this, &QWidget::hide);
  auto* closeButton = Placed(new QPushButton(this), "cmdClose");
  ShowOnButton(closeButton, close);
  look::StyleButton(closeButton, ButtonKind::Close);

  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &OddsWindow::workOutSettledCode);
  watcher_ = new QFutureWatcher<Result>(this);
  connect(watcher_, &QFutureWatcherBase::finished, this, &OddsWindow::takeWorkedOutOdds);

  showOdds(code_, nullptr);
}

OddsWindow::~OddsWindow() = default;

void OddsWindow::buildTable() {
  model_ = new OddsTableModel(this);
  table_ = Placed(new QTableView(this), "tblOdds");
  table_->setModel(model_);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to "Close" rather than from cell to cell of the rows.
  table_->setTabKeyNavigation(false);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  table_->setShowGrid(false);
  table_->setCornerButtonEnabled(false);
  // Fixed rows and columns that share the width: nothing is measured row by
  // row, whatever the number of results.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 3);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  look::SetScrollBarLook(table_->verticalScrollBar());
  look::SetScrollBarLook(table_->horizontalScrollBar());
  table_->setStyleSheet(look::TableStyleSheet("QTableView"));
}

}  // namespace korvath
