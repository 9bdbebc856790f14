#include "gui/sheet/class_odds_window.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/character/class_odds.h"
#include "core/diceroller/odds_display.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "gui/toolkit/activation_watcher.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

constexpr QSize kClassOddsSize{600, 350};
constexpr int kNewCharacterWidth = 96;

const QColor kEligibleColour{140, 235, 150};
const QColor kRefusedColour{255, 160, 140};

QString Chance(const std::optional<double>& chance) {
  return chance ? LocalFigures(PercentText(*chance)) : QStringLiteral("unknown");
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment,
                       const QColor& colour = look::kBoxTextColour) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  item->setForeground(colour);
  item->setToolTip(text);
  return item;
}

QString Rerolls(int32_t count) {
  return QString::number(count) + (count == 1 ? " reroll" : " rerolls");
}

}  // namespace

ClassOddsWindow::ClassOddsWindow(const SheetSession& session, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), session_(session), settings_(settings) {
  setWindowTitle("Class Odds");
  setFont(look::WindowFont());
  setFixedSize(kClassOddsSize);
  look::SetBackgroundPicture(this, [] { return ToolWindowBackground(kClassOddsSize); });

  lblRace = look::AddLabel(this, "Race", QRect(8, 11, 36, 17), font(), look::kLabelColour);
  cboRace = new FlatComboBox(this);
  cboRace->setGeometry(44, 8, 184, 21);
  connect(cboRace, &QComboBox::currentIndexChanged, this, [this] { cboRace_Click(); });

  lblHeading = look::AddLabel(this, QString(), QRect(8, 36, 584, 18), look::Font("Arial", 9.75, true),
                              look::kTitleColour);

  grdClasses = new QTableWidget(0, kColumnCount, this);
  grdClasses->setGeometry(8, 56, 584, 236);
  grdClasses->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdClasses->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdClasses->setWordWrap(true);
  grdClasses->setShowGrid(false);
  grdClasses->setAlternatingRowColors(true);
  grdClasses->verticalHeader()->hide();
  grdClasses->horizontalHeader()->setHighlightSections(false);
  grdClasses->horizontalHeader()->setStretchLastSection(false);
  grdClasses->setColumnWidth(kClass, 116);
  grdClasses->setColumnWidth(kNewCharacter, kNewCharacterWidth);
  grdClasses->setColumnWidth(kWithinRerolls, 100);
  grdClasses->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A reason wraps within its column: the rows grow as the columns settle.
  connect(grdClasses->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FitRows(); });
  look::SetScrollBarLook(grdClasses->verticalScrollBar());
  grdClasses->setStyleSheet(look::TableStyleSheet("QTableWidget"));

  lblNote = look::AddLabel(this, QString(), QRect(8, 298, 484, 48), font(), look::kLabelColour);
  lblNote->setWordWrap(true);

  cmdClose = new QPushButton("Close", this);
  cmdClose->setGeometry(503, 301, 89, 41);
  look::StyleButton(cmdClose, ButtonKind::Close);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Escape closes the window as "Close" does, also from the race list, which
  // takes the key for itself otherwise.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { cmdClose_Click(); });
  cboRace->installEventFilter(this);

  new ActivationWatcher(this, [this] { Form_Activate(); });
}

void ClassOddsWindow::Form_Load() {
  const QSignalBlocker quiet(cboRace);
  cboRace->clear();
  for (const RaceRecord& race : session_.Data().Races)
    cboRace->addItem(ToQ(race.name));
  cboRace->setCurrentIndex(cboRace->count() > 0 ? 0 : -1);
}

bool ClassOddsWindow::eventFilter(QObject* watched, QEvent* event) {
  // An open list is a popup of its own and takes the keys itself.
  if (watched == cboRace && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    cmdClose_Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ClassOddsWindow::Form_Activate() {
  Refresh();
}

void ClassOddsWindow::cboRace_Click() {
  Refresh();
}

void ClassOddsWindow::cmdClose_Click() {
  hide();
}

void ClassOddsWindow::FitRows() {
  // Measured here rather than by the view, whose measure allows less room for
  // the text than it paints with and so cuts off a last line.
  const QFontMetrics metrics = grdClasses->fontMetrics();
  const int line = metrics.height() + 4;
  const int width = std::max(1, grdClasses->columnWidth(kThisCharacter) - 12);
  for (int row = 0; row < grdClasses->rowCount(); ++row) {
    const QTableWidgetItem* reason = grdClasses->item(row, kThisCharacter);
    int height = line;
    if (reason != nullptr && !grdClasses->isColumnHidden(kThisCharacter))
      height = std::max(
          line,
          metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, reason->text()).height() + 6);
    grdClasses->setRowHeight(row, height);
  }
}

void ClassOddsWindow::Refresh() {
  const GameData& data = session_.Data();
  // The list follows the sheet when its character changes race (a new
  // character, an opened one); in between the player may pick any race.
  const int16_t characterRace = session_.HasCharacter() ? session_.Character().raceIndex : 0;
  if (characterRace != followedRace_ && data.Races.Valid(characterRace)) {
    const QSignalBlocker quiet(cboRace);
    cboRace->setCurrentIndex(characterRace - 1);
  }
  followedRace_ = characterRace;
  const int16_t raceIndex = static_cast<int16_t>(cboRace->currentIndex() + 1);
  // The character's own columns, while the list shows the character's race.
  const bool character = session_.HasCharacter() && raceIndex == characterRace;
  const QString raceName = data.Races.Valid(raceIndex) ? ToQ(data.Races[raceIndex].name) : QString();

  const std::vector<ClassOdds> fresh = NewCharacterClassOdds(data, settings_, raceIndex);
  std::vector<RolledClassOdds> rolled;
  if (character)
    rolled = RolledCharacterClassOdds(session_.Character(), session_.RerollsLeft(), data, settings_);

  const int32_t rerolls = session_.RerollsLeft();
  grdClasses->setHorizontalHeaderLabels(
      {"Class", "New character", "This character", "Within " + Rerolls(std::max(rerolls, 0))});
  grdClasses->setColumnHidden(kThisCharacter, !character);
  grdClasses->setColumnHidden(kWithinRerolls, !character);
  QHeaderView* header = grdClasses->horizontalHeader();
  header->setSectionResizeMode(kNewCharacter, character ? QHeaderView::Fixed : QHeaderView::Stretch);
  if (character) grdClasses->setColumnWidth(kNewCharacter, kNewCharacterWidth);
  header->setSectionResizeMode(kThisCharacter, QHeaderView::Stretch);

  bool unknown = false;
  grdClasses->clearContents();
  grdClasses->setRowCount(data.Classes.Count());
  for (int i = 0; i < data.Classes.Count(); ++i) {
    const auto left = Qt::AlignLeft, right = Qt::AlignRight;
    grdClasses->setItem(i, kClass, Cell(ToQ(data.Classes[i + 1].name), left));
    const ClassOdds& odds = fresh[static_cast<size_t>(i)];
    unknown = unknown || !odds.chance;
    grdClasses->setItem(i, kNewCharacter, Cell(Chance(odds.chance), right));
    if (!character) continue;
    const RolledClassOdds& now = rolled[static_cast<size_t>(i)];
    unknown = unknown || !now.chance;
    grdClasses->setItem(i, kThisCharacter,
                        now.verdict.allowed ? Cell("eligible", left, kEligibleColour)
                                            : Cell(ToQ(now.verdict.text), left, kRefusedColour));
    grdClasses->setItem(i, kWithinRerolls, Cell(Chance(now.chance), right));
  }
  FitRows();

  if (raceName.isEmpty())
    lblHeading->setText("No race to show: the game data lists none");
  else if (character)
    lblHeading->setText("The " + raceName + " character on the sheet, and a new " + raceName);
  else
    lblHeading->setText("The chance that a new " + raceName + " qualifies for each class");

  QString note =
      "New character: the chance that a new character of the race meets the class's minimum stats, education "
      "level and race.";
  if (character)
    note += " Within " + Rerolls(std::max(rerolls, 0)) +
            ": the chance that this character qualifies now or after one of its stat rerolls.";
  if (unknown) note += " Unknown: a stat code of the race has too many outcomes to work out exactly.";
  lblNote->setText(note);
}

}  // namespace korvath
