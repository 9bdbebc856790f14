/*
 * Turns a shared DiceOdds into one table row per outcome, plus the helper texts for a chance and a
 * batch share. The chance column's meaning follows view_, and the Observed column exists only
 * while the batch is not empty. setOdds resets the whole model, while setView and setObserved tell
 * views only which cells, headers or columns changed. setObserved also builds running totals of
 * the batch's counts, so observedCount answers "at least" and "at most" with one binary search
 * instead of a sum.
 */
#include "gui/diceroller/odds_table_model.h"

#include <QColor>
#include <algorithm>

#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

QString ExactPercent(double p) {
  // A chance of zero or below never prints as a figure; it reads as approximately zero.
  return LocalFigures(p > 0 ? PercentText(p) : std::string("\u2248 0%"));
}

QString ExactPercent(double p, double error) {
  // Falls back to the plain form only when p is not positive and the error is positive; a NaN
  // error counts as not positive.
  return p > 0 || !(error > 0) ? LocalFigures(PercentText(p, error)) : ExactPercent(p);
}

QString ObservedText(int32_t count, int32_t rolls) {
  return QStringLiteral("%1 (%2)").arg(LocalFigures(PercentText(static_cast<double>(count) / rolls)),
                                       LocalCount(count));
}

void OddsTableModel::setOdds(std::shared_ptr<const DiceOdds> odds) {
  beginResetModel();
  odds_ = std::move(odds);
  endResetModel();
}

void OddsTableModel::setView(View view) {
  if (view == view_) return;
  view_ = view;
  // Both the chance and Observed cells change meaning with the view, so every column from kChance
  // on is reported.
  if (rowCount() > 0) emit dataChanged(index(0, kChance), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, kChance, columnCount() - 1);
}

int32_t OddsTableModel::observedCount(int32_t result) const {
  if (view_ == kExactly) return observed_.CountOf(result);
  // The rolls up to the result (or below it, for the rolls at least it).
  const auto& counts = observed_.counts;
  const bool atMost = view_ == kAtMost;
  const auto end = atMost ? std::upper_bound(counts.begin(), counts.end(), result,
                                             [](int32_t r, const auto& c) { return r < c.first; })
                          : std::lower_bound(counts.begin(), counts.end(), result,
                                             [](const auto& c, int32_t r) { return c.first < r; });
  const int32_t upTo = end == counts.begin() ? 0 : rolledUpTo_[static_cast<size_t>(end - counts.begin() - 1)];
  return atMost ? upTo : observed_.rolls - upTo;
}

void OddsTableModel::setObserved(const ObservedBatch& observed) {
  const bool had = !observed_.Empty(), has = !observed.Empty();
  // columnCount reads observed_, so the begin call must come before observed_ changes and the end
  // call after it.
  if (had && !has) beginRemoveColumns({}, kObserved, kObserved);
  if (!had && has) beginInsertColumns({}, kObserved, kObserved);
  observed_ = observed;
  rolledUpTo_.clear();
  int32_t rolled = 0;
  for (const auto& [result, count] : observed_.counts)
    rolledUpTo_.push_back(rolled += count);
  if (had && !has) endRemoveColumns();
  if (!had && has) endInsertColumns();
  // The column count is unchanged here, so only the Observed cells' text is refreshed.
  if (had && has && rowCount() > 0)
    emit dataChanged(index(0, kObserved), index(rowCount() - 1, kObserved), {Qt::DisplayRole});
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
  // With no odds the table is empty, which also keeps data() from reading a null odds_.
  if (parent.isValid() || odds_ == nullptr) return 0;
  return static_cast<int>(odds_->outcomes.size());
}

int OddsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // kObserved is 2, so the table has two columns without a batch and three with one.
  return observed_.Empty() ? kObserved : kObserved + 1;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const {
  // The row check also covers a null odds_, because rowCount is 0 then.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const DiceOutcome& o = odds_->outcomes[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case kResult:
      return QString::number(o.result);
    case kChance:
      return view_ == kExactly   ? ExactPercent(o.equal, o.equalError)
             : view_ == kAtLeast ? ExactPercent(o.atLeast, o.atLeastError)
                                 : ExactPercent(o.atMost, o.atMostError);
    case kObserved:
      return ObservedText(observedCount(o.result), observed_.rolls);
  }
  return {};
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    switch (section) {
      case kResult:
        return tr("Result");
      case kChance:
        return view_ == kExactly ? tr("P(=)") : view_ == kAtLeast ? tr("P(\u2265)") : tr("P(\u2264)");
      case kObserved:
        return tr("Observed");
    }
  }
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kChance:
        return view_ == kExactly   ? tr("The chance of rolling exactly this result")
               : view_ == kAtLeast ? tr("The chance of rolling this result or more")
                                   : tr("The chance of rolling this result or less");
      case kObserved:
        return view_ == kExactly   ? tr("How often the last batch rolled this result (and how many times)")
               : view_ == kAtLeast ? tr("How often the last batch rolled this result or more")
                                   : tr("How often the last batch rolled this result or less");
    }
  }
  return {};
}

}  // namespace korvath
