/*
 * Presents the roll history as a two-level Qt item model: top rows are batches, newest first, and
 * a batch of more than one roll has one child row per roll. A summary row's internal id is
 * kSummaryId, and a roll row's is its batch's serial, so parent() finds the batch again through
 * history_.RowOf even after newer batches push it down. add() and clear() change the history only
 * between the begin and end notifications, so attached views stay in step. data() builds each
 * line's text, tooltip and grey colour from its batch when asked, and linesText() sorts a
 * selection into listing order for copying.
 */
#include "gui/diceroller/roll_history_model.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dice/notation.h"
#include "core/diceroller/odds_display.h"
#include "core/diceroller/roll_history.h"
#include "gui/toolkit/colours.h"
#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

// A summary line has no parent: its internal id is 0. A roll's internal id is
// the serial of its batch, which stays the same while newer batches come.
constexpr quintptr kSummaryId = 0;

}  // namespace

RollHistoryModel::RollHistoryModel(RollHistory& history, QObject* parent)
    : QAbstractItemModel(parent), history_(history) {}

void RollHistoryModel::add(RolledBatch batch) {
  // An empty batch changes nothing and signals no rows.
  if (batch.results.empty()) return;
  // The oldest go from the end of the list, then the newest comes at its top.
  if (const size_t drops = history_.DropsFor(batch); drops > 0) {
    // Rows are removed from the end; e.g. Size 100 and drops 3 remove rows 97 to 99, announced
    // before DropOldest so views still see the old rows.
    const int last = static_cast<int>(history_.Size()) - 1;
    beginRemoveRows(QModelIndex(), last - static_cast<int>(drops) + 1, last);
    history_.DropOldest(drops);
    endRemoveRows();
  }
  // Row 0 because the newest batch is listed at the top.
  beginInsertRows(QModelIndex(), 0, 0);
  history_.Add(std::move(batch));
  endInsertRows();
}

void RollHistoryModel::clear() {
  beginResetModel();
  history_.Clear();
  endResetModel();
}

QModelIndex RollHistoryModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 exists, and a row at or past rowCount of its parent gives an invalid index.
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, kSummaryId);
  // A roll row carries its batch's serial rather than the batch's row, which shifts whenever a
  // batch is added above it.
  return createIndex(row, 0, static_cast<quintptr>(batchOf(parent).serial));
}

QModelIndex RollHistoryModel::parent(const QModelIndex& child) const {
  // A summary row has no parent; a roll row's parent is its batch's current row, found by serial,
  // or none once that batch has been dropped.
  if (!child.isValid() || child.internalId() == kSummaryId) return {};
  const std::optional<size_t> row = history_.RowOf(child.internalId());
  if (!row) return {};
  return createIndex(static_cast<int>(*row), 0, kSummaryId);
}

int RollHistoryModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(history_.Size());
  // Roll rows have no children.
  if (parent.internalId() != kSummaryId) return 0;
  const size_t rolls = batchOf(parent).results.size();
  // A single roll is shown in its summary line, so that batch opens to nothing: 1 roll gives 0
  // rows, 5 rolls give 5.
  return rolls > 1 ? static_cast<int>(rolls) : 0;
}

int RollHistoryModel::columnCount(const QModelIndex& /*parent*/) const {
  return 1;
}

const RolledBatch& RollHistoryModel::batchOf(const QModelIndex& index) const {
  if (index.internalId() == kSummaryId) return history_.At(static_cast<size_t>(index.row()));
  // data() turns away any roll row whose serial RowOf cannot find before a line is built from it.
  return history_.At(history_.RowOf(index.internalId()).value_or(0));
}

QVariant RollHistoryModel::data(const QModelIndex& index, int role) const {
  // A roll row left over from a dropped batch yields no data.
  if (!index.isValid() || (index.internalId() != kSummaryId && !history_.RowOf(index.internalId())))
    return {};
  switch (role) {
    case Qt::DisplayRole:
      return lineOf(index);
    case Qt::ToolTipRole: {
      const QString fault = faultOf(batchOf(index));
      // An empty QVariant shows no tooltip at all rather than an empty one.
      if (fault.isEmpty()) return {};
      return fault;
    }
    case Qt::ForegroundRole:
      // A code that cannot be read is greyed, rolls and all.
      if (batchOf(index).unread) return look::kDisabledTextColour;
      return {};
    default:
      return {};
  }
}

QString RollHistoryModel::lineOf(const QModelIndex& index) const {
  const RolledBatch& batch = batchOf(index);
  // For a roll row, index.row() is the roll's position within its batch.
  if (index.internalId() != kSummaryId) return rollLine(batch, static_cast<size_t>(index.row()));
  return batchLine(batch);
}

QString RollHistoryModel::batchLine(const RolledBatch& batch) const {
  QString line;
  if (batch.results.size() == 1) {
    // E.g. code 2d6 rolling 7 with no dice text reads "2d6 = 7".
    line = tr("%1 = %2").arg(ToQ(batch.code), rollLine(batch, 0));
  } else {
    const BatchSummary summary = SummarizeBatch(batch.results);
    line = tr("%1 \u00d7 %2: sum %3, mean %4, least %5, greatest %6")
               .arg(ToQ(batch.code), LocalCount(summary.count), LocalCount(summary.sum),
                    LocalFigures(AverageText(summary.mean)), LocalCount(summary.least),
                    LocalCount(summary.greatest));
  }
  const QString fault = faultOf(batch);
  // Any fault follows the line after an em dash.
  if (!fault.isEmpty()) line += QStringLiteral(" \u2014 ") + fault;
  return line;
}

QString RollHistoryModel::rollLine(const RolledBatch& batch, size_t roll) const {
  // As the results box writes it: the result, then its dice when shown.
  QString line = QString::number(batch.results[roll]);
  // The dice list may be shorter than the results or hold empty entries; then only the number is
  // written.
  if (roll < batch.dice.size() && !batch.dice[roll].empty()) line += QLatin1Char(' ') + ToQ(batch.dice[roll]);
  return line;
}

QString RollHistoryModel::faultOf(const RolledBatch& batch) const {
  // An unread code's reason is returned alone, without failure or dropped-dice notes.
  if (batch.unread) return tr("cannot be read %1").arg(ToQ(UnreadDiceCodeText(batch.code, *batch.unread)));
  QString fault;
  if (batch.firstFailure) {
    const QString why = ToQ(DiceFailureText(batch.code, *batch.firstFailure));
    // E.g. 3 failed rolls out of 10 read "a term failed in 3 of 10 rolls: " and the reason.
    fault = batch.results.size() == 1
                ? tr("a term failed and counted 0: %1").arg(why)
                : tr("a term failed in %1 of %2 rolls: %3")
                      .arg(LocalCount(batch.failedRolls),
                           LocalCount(static_cast<long long>(batch.results.size())), why);
  }
  if (batch.diceDropped) {
    // Both faults together are joined with "; ".
    if (!fault.isEmpty()) fault += QStringLiteral("; ");
    fault += tr("too many dice to keep");
  }
  return fault;
}

QString RollHistoryModel::linesText(QModelIndexList indexes) const {
  // In the order listed: by batch, its summary before its rolls.
  auto place = [this](const QModelIndex& index) {
    const QModelIndex summary = parent(index);
    // Key (batch row, roll row) for a roll and (batch row, -1) for a summary: batch 2's summary
    // (2,-1) sorts before its third roll (2,2), which sorts before batch 3's (3,-1).
    return summary.isValid() ? std::pair(summary.row(), index.row()) : std::pair(index.row(), -1);
  };
  std::sort(indexes.begin(), indexes.end(),
            [&](const QModelIndex& a, const QModelIndex& b) { return place(a) < place(b); });
  QStringList lines;
  for (const QModelIndex& index : std::as_const(indexes)) {
    if (!index.isValid() || index.column() != 0) continue;
    const QString line = data(index, Qt::DisplayRole).toString();
    // Roll lines are indented two spaces under their summary.
    lines << (parent(index).isValid() ? QStringLiteral("  ") + line : line);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace korvath
