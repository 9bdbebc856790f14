#include "gui/diceroller/odds_table_model.h"

#include <QColor>

#include "gui/toolkit/local_figures.h"
#include "gui/toolkit/look.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

QString ExactPercent(double p) {
  return LocalFigures(p > 0 ? PercentText(p) : std::string("\u2248 0%"));
}

QString ExactPercent(double p, double error) {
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

void OddsTableModel::setObserved(const ObservedBatch& observed) {
  const bool had = !observed_.Empty(), has = !observed.Empty();
  if (had && !has) beginRemoveColumns({}, kObserved, kObserved);
  if (!had && has) beginInsertColumns({}, kObserved, kObserved);
  observed_ = observed;
  if (had && !has) endRemoveColumns();
  if (!had && has) endInsertColumns();
  if (had && has && rowCount() > 0)
    emit dataChanged(index(0, kObserved), index(rowCount() - 1, kObserved), {Qt::DisplayRole});
}

int OddsTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || odds_ == nullptr) return 0;
  return static_cast<int>(odds_->outcomes.size());
}

int OddsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return observed_.Empty() ? kObserved : kObserved + 1;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const DiceOutcome& o = odds_->outcomes[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case kResult:
      return QString::number(o.result);
    case kEqual:
      return ExactPercent(o.equal, o.equalError);
    case kAtLeast:
      return ExactPercent(o.atLeast, o.atLeastError);
    case kAtMost:
      return ExactPercent(o.atMost, o.atMostError);
    case kObserved:
      return ObservedText(observed_.CountOf(o.result), observed_.rolls);
  }
  return {};
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    switch (section) {
      case kResult:
        return tr("Result");
      case kEqual:
        return tr("P(=)");
      case kAtLeast:
        return tr("P(\u2265)");
      case kAtMost:
        return tr("P(\u2264)");
      case kObserved:
        return tr("Observed");
    }
  }
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kEqual:
        return tr("The chance of rolling exactly this result");
      case kAtLeast:
        return tr("The chance of rolling this result or more");
      case kAtMost:
        return tr("The chance of rolling this result or less");
      case kObserved:
        return tr("How often the last batch rolled this result (and how many times)");
    }
  }
  return {};
}

}  // namespace korvath
