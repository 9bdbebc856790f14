/*
 * Chooses which of kSlots lock-guarded recovery copies this program uses. Each slot's lock is
 * tried in turn without waiting. A slot whose copy file already exists wins at once; otherwise the
 * first free slot is kept. The held lock lives as long as the object.
 */
#include "gui/sheet/recovery_slot.h"

#include <QDir>
#include <QFileInfo>

namespace korvath {

RecoverySlot::RecoverySlot(const QString& folder) {
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  std::unique_ptr<QLockFile> firstFree;
  QString firstFreeCopy;
  for (int slot = 0; slot < kSlots; ++slot) {
    auto lock = std::make_unique<QLockFile>(dir.filePath(QStringLiteral("recovery-%1.lock").arg(slot)));
    // A lock whose program has ended is taken over at once.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
      if (lock->error() != QLockFile::LockFailedError) break;  // no locks here
      continue;
    }
    const QString copy = dir.filePath(QStringLiteral("recovery-%1.korvath").arg(slot));
    if (QFileInfo(copy).isFile()) {
      lock_ = std::move(lock);
      copyPath_ = copy;
      return;
    }
    // Locks taken for later free slots are released when their unique_ptr is destroyed at the end
    // of the iteration.
    if (firstFree == nullptr) {
      firstFree = std::move(lock);
      firstFreeCopy = copy;
    }
  }
  // With no free slot, lock_ stays null and copyPath_ stays empty.
  lock_ = std::move(firstFree);
  if (lock_ != nullptr) copyPath_ = firstFreeCopy;
}

}  // namespace korvath
