#include "gui/app/program_icon.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <utility>

#include "gui/toolkit/picture_cache.h"

namespace korvath {

// Their pixels are kept in the cache folder: reading a PNG file first looks
// through every image plugin Qt has, which took longer than the reading.
QIcon ProgramIcon(std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes) {
    const QString file = QStringLiteral(":/icons/korvath-%1.png").arg(size);
    QImage image = CachedPicture(QStringLiteral("icon"), QSize(size, size),
                                 [&] { return QImage(file).convertToFormat(QImage::Format_ARGB32); });
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}

}  // namespace korvath
