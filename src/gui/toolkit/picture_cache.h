// Drawn pictures kept in the user's cache folder, so that a picture needed at
// start-up (the splash) is read back instead of drawn again at each start.
//
// A cached picture is a file of its own, named after the picture and its
// size, holding a stamp (what drew it: the program's version and build, the Qt
// version) and a checksum of its pixels. A file that is missing, cut short,
// damaged or stamped otherwise is never shown: the picture is drawn again and
// the file written anew. When the folder cannot be written the picture is only
// drawn.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace korvath {

// The folder of the cached pictures: $XDG_CACHE_HOME/korvath/pictures
// (~/.cache/korvath/pictures by default).
QString PictureCacheFolder();

// The stamp of the pictures this program draws: its version, the size and
// time of its executable file (a rebuilt or updated program draws afresh),
// the Qt version and the fonts recorded for the lettering.
QString ProgramPictureStamp();

// The picture `name` of `size`: read from `folder` when a good file stamped
// `stamp` is there, else drawn by `draw` and written there (where it can be).
// `draw` must give a picture of `size`.
QImage CachedPicture(const QString& folder, const QString& stamp, const QString& name, QSize size,
                     const std::function<QImage()>& draw);

// The fonts the pictures' lettering is drawn with: what the fonts file of
// `folder` records ("" when none), and what the font database gives now (a
// digest of each font's family, style and revision). The font database is
// only asked once the sheet is on screen: RecordPictureFonts records the
// fonts of this run when they differ, so that the next start, whose stamp
// includes the recorded fonts, draws the pictures afresh.
QString RecordedPictureFonts(const QString& folder);
QString CurrentPictureFonts();
void RecordPictureFonts(const QString& folder = PictureCacheFolder());

// The same in PictureCacheFolder() with ProgramPictureStamp().
QImage CachedPicture(const QString& name, QSize size, const std::function<QImage()>& draw);

}  // namespace korvath
