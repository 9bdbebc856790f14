/*
 * Shows, for a race chosen in a list, each class's chance that a new character qualifies. For the
 * sheet's character it also shows an "eligible" verdict or the reason why not, and the chance
 * within the rerolls left, plus the chance of a typed house rule on the stats. All data is read
 * from the SheetSession and Settings, which the window holds by reference. Refresh is the main
 * path: followCharacterRace, then showColumns, fillRows, fitRows, showHeading, showNote and
 * showStatsChance rebuild everything from the session. Refresh runs when the window is activated,
 * when the race list changes and when a caller asks. fitRows also runs whenever a column is
 * resized. followedRace_ carries the character's last seen race from one refresh to the next.
 */
#include "gui/sheet/class_odds_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "core/character/class_odds.h"
#include "core/character/stat_condition.h"
#include "core/diceroller/odds_display.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/command_action.h"
#include "gui/toolkit/flat_combo_box.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// The window is fixed at this size, and the background picture is drawn for the same size.
constexpr QSize kClassOddsSize{600, 382};

// A control's place, in pixels at 96 dots per inch (the window was laid out
// in pixels).
struct Place {
  const char* name;
  QRect rect;
};

// Each name must match an object name set in the create functions; placeControls asserts that each
// one is found.
constexpr Place kPlaces[] = {
    {"lblRace", {8, 11, 36, 17}},
    {"cboRace", {44, 8, 184, 21}},
    {"lblHeading", {8, 36, 584, 18}},
    {"grdClasses", {8, 56, 584, 236}},
    {"lblNote", {8, 298, 484, 48}},
    {"cmdClose", {503, 301, 89, 41}},
    // The house rule on the stats, in a band of its own below the rest.
    {"lblStats", {8, 357, 64, 17}},
    {"txtStats", {72, 354, 220, 21}},
    {"lblStatsChance", {300, 357, 292, 17}},
};

// The widths of the class table's columns; the character's reason takes the
// rest, or without a character the new character's chance does.
constexpr int kClassWidth = 116;
// The class column is always fixed. When the character's columns show, the new-character and
// rerolls columns are fixed and the reason stretches; otherwise the new-character column
// stretches.
constexpr int kNewCharacterWidth = 96;
constexpr int kWithinRerollsWidth = 100;

// Green marks an eligible verdict. Red marks a refusal, and also the error text of a stats rule
// that cannot be read.
const QColor kEligibleColour{140, 235, 150};
const QColor kRefusedColour{255, 160, 140};

QString Chance(const std::optional<double>& chance) {
  // A chance without a value is shown as "unknown".
  return chance ? LocalFigures(PercentText(*chance)) : ClassOddsWindow::tr("unknown");
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment,
                       const QColor& colour = look::kBoxTextColour) {
  auto* item = new QTableWidgetItem(text);
  // The cells can be selected but never edited.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  item->setForeground(colour);
  // The tooltip repeats the full text in case the cell cuts it off.
  item->setToolTip(text);
  return item;
}

QString Rerolls(int32_t count) {
  // For example, 1 gives "1 reroll", and 0 or 2 give "0 rerolls" or "2 rerolls".
  return (count == 1 ? ClassOddsWindow::tr("%1 reroll") : ClassOddsWindow::tr("%1 rerolls")).arg(count);
}

}  // namespace

// The session and settings are held by reference, so both must outlive the window.
ClassOddsWindow::ClassOddsWindow(const SheetSession& session, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), session_(session), settings_(settings) {
  setObjectName(QStringLiteral("frmClassOdds"));
  setWindowTitle(tr("Class Odds"));
  setFont(look::WindowFont());
  setFixedSize(kClassOddsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kClassOddsSize); });

  createControls();
  placeControls();

  // Each activation of the window runs Refresh, so the table follows changes made on the sheet
  // while the window was in the background.
  new ActivationWatcher(this, [this] { Refresh(); });
}

void ClassOddsWindow::createControls() {
  QLabel* raceCaption = look::AddLabel(this, tr("Race"), QRect(), font(), look::kLabelColour);
  raceCaption->setObjectName(QStringLiteral("lblRace"));
  races_ = new FlatComboBox(this);
  races_->setObjectName(QStringLiteral("cboRace"));
  // The races appear in data order: combo position i is race index i + 1 throughout this file.
  // With no races the position is -1, which gives race index 0.
  for (const RaceRecord& race : session_.Data().Races)
    races_->addItem(ToQ(race.name));
  races_->setCurrentIndex(races_->count() > 0 ? 0 : -1);
  // Any change of the race by the player rebuilds everything. followCharacterRace blocks this
  // signal when it moves the list itself.
  connect(races_, &QComboBox::currentIndexChanged, this, &ClassOddsWindow::showChosenRace);

  heading_ = look::AddLabel(this, QString(), QRect(), look::Font("Arial", 9.75, true), look::kTitleColour);
  heading_->setObjectName(QStringLiteral("lblHeading"));

  createTable();
  createStatsBox();

  note_ = look::AddLabel(this, QString(), QRect(), font(), look::kLabelColour);
  note_->setObjectName(QStringLiteral("lblNote"));
  note_->setWordWrap(true);

  // "Close" and Escape hide the window.
  QAction* close = AddCommand(this, "cmdClose", tr("Close"));
  CloseOnEscape(close);
  connect(close, &QAction::triggered, this, &QWidget::hide);
  auto* closeButton = new QPushButton(this);
  closeButton->setObjectName(QStringLiteral("cmdClose"));
  ShowOnButton(closeButton, close);
  look::StyleButton(closeButton, ButtonKind::Close);
}

void ClassOddsWindow::createTable() {
  // The table is built with one column per Column value.
  classes_ = new QTableWidget(0, kColumnCount, this);
  classes_->setObjectName(QStringLiteral("grdClasses"));
  classes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  classes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  classes_->setWordWrap(true);
  classes_->setShowGrid(false);
  classes_->setAlternatingRowColors(true);
  classes_->verticalHeader()->hide();
  classes_->horizontalHeader()->setHighlightSections(false);
  // Last-section stretching is off because showColumns sets a resize mode for each column.
  classes_->horizontalHeader()->setStretchLastSection(false);
  classes_->setColumnWidth(kClass, kClassWidth);
  classes_->setColumnWidth(kNewCharacter, kNewCharacterWidth);
  classes_->setColumnWidth(kWithinRerolls, kWithinRerollsWidth);
  classes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A reason wraps within its column: the rows grow as the columns settle.
  connect(classes_->horizontalHeader(), &QHeaderView::sectionResized, this, &ClassOddsWindow::fitRows);
  look::SetScrollBarLook(classes_->verticalScrollBar());
  classes_->setStyleSheet(look::TableStyleSheet("QTableWidget"));
}

void ClassOddsWindow::createStatsBox() {
  QLabel* caption = look::AddLabel(this, tr("&Stats rule"), QRect(), font(), look::kLabelColour);
  caption->setObjectName(QStringLiteral("lblStats"));
  // The box accepts no more than the longest rule allowed.
  stats_ = look::AddBox(this, QRect(), false, false, static_cast<int>(kMaxStatConditionLength));
  stats_->setObjectName(QStringLiteral("txtStats"));
  stats_->setPlaceholderText(tr("total>=75, any>=15, all>=6"));
  stats_->setToolTip(
      tr("A house rule on the whole set of stats: parts separated by commas, each total (the sum of the "
         "stats), any (at least one stat) or all (every stat), then >=, <=, >, < or = and a whole number."));
  // The "&S" in the caption gives a shortcut key that moves the focus to the box.
  caption->setBuddy(stats_);
  statsChance_ = look::AddLabel(this, QString(), QRect(), font(), look::kLabelColour);
  statsChance_->setObjectName(QStringLiteral("lblStatsChance"));
  // Every edit of the box evaluates the rule again.
  connect(stats_, &QLineEdit::textChanged, this, &ClassOddsWindow::showStatsChance);
}

void ClassOddsWindow::showStatsChance() {
  const QString text = stats_->text();
  // The tooltip is cleared on every pass and set again only for a rule that cannot be read.
  statsChance_->setToolTip(QString());
  // A blank or all-space box shows nothing.
  if (text.trimmed().isEmpty()) {
    statsChance_->clear();
    return;
  }
  const StatConditionReading reading = ReadStatCondition(FromQ(text));
  if (!reading.condition) {
    // The error is also put in the tooltip, because a long message can be cut off by the label.
    statsChance_->setStyleSheet(QStringLiteral("color: %1").arg(kRefusedColour.name()));
    statsChance_->setText(ToQ(reading.error));
    statsChance_->setToolTip(ToQ(reading.error));
    return;
  }
  // The race index comes from the list's position plus one, the same mapping as in Refresh.
  const auto raceIndex = static_cast<int16_t>(races_->currentIndex() + 1);
  const StatConditionOdds odds =
      NewCharacterStatConditionOdds(session_.Data(), settings_, raceIndex, *reading.condition);
  // This clears the red colour left behind by an earlier unreadable rule.
  statsChance_->setStyleSheet(QString());
  statsChance_->setText(
      odds.chance
          ? tr("Chance for a new character: %1").arg(LocalFigures(PercentText(*odds.chance, odds.error)))
          : tr("Chance for a new character: unknown"));
}

void ClassOddsWindow::placeControls() {
  for (auto place = std::begin(kPlaces); place != std::end(kPlaces); ++place) {
    // Each control is found by its object name. Q_ASSERT checks this only in debug builds.
    auto* control = findChild<QWidget*>(QLatin1String(place->name));
    Q_ASSERT(control != nullptr);
    control->setGeometry(place->rect);
  }
}

void ClassOddsWindow::showChosenRace() {
  Refresh();
}

void ClassOddsWindow::fitRows() {
  // Measured here rather than by the view, whose measure allows less room for
  // the text than it paints with and so cuts off a last line.
  const QFontMetrics metrics = classes_->fontMetrics();
  // For example, if the font is 16 pixels high, a line is 20. A reason measuring 48 pixels high
  // when wrapped gives a row of 54, and any row is at least 20.
  const int line = metrics.height() + 4;
  const int width = std::max(1, classes_->columnWidth(kThisCharacter) - 12);
  for (int row = 0; row < classes_->rowCount(); ++row) {
    const QTableWidgetItem* reason = classes_->item(row, kThisCharacter);
    int height = line;
    // A row without a reason, or with the reason column hidden, keeps a single line's height.
    if (reason != nullptr && !classes_->isColumnHidden(kThisCharacter))
      height = std::max(
          line,
          metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, reason->text()).height() + 6);
    classes_->setRowHeight(row, height);
  }
}

void ClassOddsWindow::Refresh() {
  const GameData& data = session_.Data();
  // This must run first: raceIndex and the character test below depend on the list position it may
  // set.
  followCharacterRace();
  const int16_t raceIndex = static_cast<int16_t>(races_->currentIndex() + 1);
  // The character's own columns, while the list shows the character's race.
  const bool character = session_.HasCharacter() && raceIndex == followedRace_;
  // A negative reroll count is shown as 0 in the captions.
  const int32_t rerolls = std::max(session_.RerollsLeft(), 0);

  showColumns(character, rerolls);
  // fillRows must come before fitRows, because the row heights are measured from the new items.
  const bool unknown = fillRows(raceIndex, character);
  fitRows();
  // An invalid race index (for example 0 when the data lists no races) passes an empty name, which
  // the heading reports as no race.
  showHeading(data.Races.Valid(raceIndex) ? ToQ(data.Races[raceIndex].name) : QString(), character);
  showNote(character, rerolls, unknown);
  showStatsChance();
}

void ClassOddsWindow::followCharacterRace() {
  // The list follows the sheet when its character changes race (a new
  // character, an opened one); in between the player may pick any race.
  const int16_t characterRace = session_.HasCharacter() ? session_.Character().raceIndex : 0;
  // The list moves only when the character's race has changed since the last look. For example,
  // with the character's race at 2 and the player choosing race 3, the next Refresh finds 2 ==
  // followedRace_ and keeps race 3 with the character's columns hidden.
  if (characterRace != followedRace_ && session_.Data().Races.Valid(characterRace)) {
    // The blocker stops showChosenRace from calling Refresh again from inside Refresh.
    const QSignalBlocker quiet(races_);
    races_->setCurrentIndex(characterRace - 1);
  }
  followedRace_ = characterRace;
}

void ClassOddsWindow::showColumns(bool character, int32_t rerolls) {
  // The labels are rewritten on every refresh because the rerolls caption carries the current
  // count.
  classes_->setHorizontalHeaderLabels(
      {tr("Class"), tr("New character"), tr("This character"), tr("Within %1").arg(Rerolls(rerolls))});
  classes_->setColumnHidden(kThisCharacter, !character);
  classes_->setColumnHidden(kWithinRerolls, !character);
  QHeaderView* header = classes_->horizontalHeader();
  // When the character's columns show, the new-character column is fixed again and its width
  // restored, because stretching may have changed it.
  header->setSectionResizeMode(kNewCharacter, character ? QHeaderView::Fixed : QHeaderView::Stretch);
  if (character) classes_->setColumnWidth(kNewCharacter, kNewCharacterWidth);
  header->setSectionResizeMode(kThisCharacter, QHeaderView::Stretch);
}

bool ClassOddsWindow::fillRows(int16_t raceIndex, bool character) {
  const GameData& data = session_.Data();
  // The results are read by row, so they must hold one entry for each class, in list order.
  const std::vector<ClassOdds> fresh = NewCharacterClassOdds(data, settings_, raceIndex);
  std::vector<RolledClassOdds> rolled;
  // The rolled odds are worked out only when the character's columns are shown.
  if (character)
    rolled = RolledCharacterClassOdds(session_.Character(), session_.RerollsLeft(), data, settings_);

  bool unknown = false;
  // This drops the old cells before the rows are sized to the current class count.
  classes_->clearContents();
  classes_->setRowCount(data.Classes.Count());
  for (int i = 0; i < data.Classes.Count(); ++i) {
    const auto left = Qt::AlignLeft, right = Qt::AlignRight;
    // The game data's classes are numbered from 1, so row i shows class i + 1.
    classes_->setItem(i, kClass, Cell(ToQ(data.Classes[i + 1].name), left));
    const ClassOdds& odds = fresh[static_cast<size_t>(i)];
    // One missing chance anywhere, fresh or rolled, makes the note explain "unknown".
    unknown = unknown || !odds.chance;
    classes_->setItem(i, kNewCharacter, Cell(Chance(odds.chance), right));
    if (!character) continue;
    const RolledClassOdds& now = rolled[static_cast<size_t>(i)];
    unknown = unknown || !now.chance;
    classes_->setItem(i, kThisCharacter,
                      now.verdict.allowed ? Cell(tr("eligible"), left, kEligibleColour)
                                          : Cell(ToQ(now.verdict.text), left, kRefusedColour));
    classes_->setItem(i, kWithinRerolls, Cell(Chance(now.chance), right));
  }
  return unknown;
}

void ClassOddsWindow::showHeading(const QString& raceName, bool character) {
  if (raceName.isEmpty())
    heading_->setText(tr("No race to show: the game data lists none"));
  else if (character)
    heading_->setText(tr("The %1 character on the sheet, and a new %1").arg(raceName));
  else
    heading_->setText(tr("The chance that a new %1 qualifies for each class").arg(raceName));
}

void ClassOddsWindow::showNote(bool character, int32_t rerolls, bool unknown) {
  // The note's parts are joined with single spaces into one wrapped paragraph.
  QStringList note = {
      tr("New character: the chance that a new character of the race meets the class's minimum stats, "
         "education level and race.")};
  if (character)
    note << tr("Within %1: the chance that this character qualifies now or after one of its stat rerolls.")
                .arg(Rerolls(rerolls));
  // This sentence is added only when some chance shown in the table is unknown.
  if (unknown) note << tr("Unknown: a stat code of the race has too many outcomes to work out exactly.");
  note_->setText(note.join(QLatin1Char(' ')));
}

}  // namespace korvath
