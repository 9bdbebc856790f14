#include "gui/toolkit/fonts.h"

#include <QString>

namespace korvath::look {

QFont Font(const char* family, double points, bool bold, bool italic) {
  QFont font{QString::fromLatin1(family)};
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // Drawn with the faces' own full hinting. The windows' layouts were made for
  // hinted widths, which the Liberation faces keep for the faces they stand in
  // for; and a hinted glyph is rasterized once, not at each of four sub-pixel
  // offsets.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace korvath::look
