#include "gui/toolkit/instance_slot.h"

#include <QDir>
#include <QStandardPaths>

namespace korvath {

InstanceSlot::InstanceSlot(const QString& folder) {
  if (folder.isEmpty() || !QDir(folder).exists()) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    auto lock = std::make_unique<QLockFile>(
        QDir(folder).filePath(QStringLiteral("korvath-window-%1.lock").arg(slot)));
    // A lock whose program has ended is taken over at once.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      lock_ = std::move(lock);
      number_ = slot;
      return;
    }
    if (lock->error() != QLockFile::LockFailedError) return;  // no locks here
  }
}

QString InstanceSlot::DefaultFolder() {
  // The player's runtime folder when the session has one, else the player's
  // cache folder: never a folder other users share.
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) return runtime;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return QString();
  QString folder = QDir(cache).filePath(QStringLiteral("korvath"));
  QDir().mkpath(folder);
  return folder;
}

}  // namespace korvath
