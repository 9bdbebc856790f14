// Pictures kept in the cache folder: read back when the file is good, drawn
// again (and the file rewritten) when it is not.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/toolkit/artwork.h"
#include "gui/toolkit/picture_cache.h"
#include "sheet/window_test_support.h"
#include "toolkit/logged_warnings.h"

namespace korvath {
namespace {

const QString kStamp = "korvath test; build 1";
// An odd width: the rows do not fill whole 64-bit words.
constexpr QSize kSize{37, 23};

QImage Texture() {
  return TexturedFill(kSize, QColor(30, 40, 50), QColor(90, 20, 10), 42);
}

struct Cache {
  QTemporaryDir dir;
  int draws = 0;
  QString folder() const { return dir.path() + "/pictures"; }
  QString file() const { return folder() + "/texture-37x23.pic"; }
  QImage Get(const QString& stamp = kStamp) {
    return CachedPicture(folder(), stamp, "texture", kSize, [this] {
      ++draws;
      return Texture();
    });
  }
};

using testing::LoggedWarnings;

TEST(PictureCache, DrawsOnceThenReadsTheSamePictureBack) {
  Cache cache;
  const QImage first = cache.Get();
  EXPECT_EQ(cache.draws, 1);
  EXPECT_TRUE(QFile::exists(cache.file()));

  const QImage second = cache.Get();

  EXPECT_EQ(cache.draws, 1);
  EXPECT_EQ(second, Texture());
  EXPECT_EQ(second, first);
  // The picture read keeps its pixels when the file is replaced or removed.
  cache.Get("korvath test; build 2");
  EXPECT_EQ(cache.draws, 2);
  ASSERT_TRUE(QFile::remove(cache.file()));
  EXPECT_EQ(second, Texture());
  // Painting on a picture read changes that picture only, never the file.
  cache.Get();
  QImage read = cache.Get();
  EXPECT_EQ(cache.draws, 3);
  read.setPixel(0, 0, qRgb(1, 2, 3));
  EXPECT_EQ(read.pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(cache.Get(), Texture());
  EXPECT_EQ(cache.draws, 3);
}

// The splash as the program caches it comes back pixel for pixel.
TEST(PictureCache, KeepsTheSplashPicture) {
  QTemporaryDir dir;
  const QSize size(341, 382);
  int draws = 0;
  auto draw = [&] {
    ++draws;
    return SplashPicture(size);
  };
  const QImage drawn = CachedPicture(dir.path(), kStamp, "splash", size, draw);
  const QImage read = CachedPicture(dir.path(), kStamp, "splash", size, draw);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(read, drawn);
  EXPECT_EQ(read, SplashPicture(size));
}

struct Damage {
  const char* name;
  std::function<void(QByteArray&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class PictureCacheDamage : public ::testing::TestWithParam<Damage> {};

// A bad file is never shown: the picture is drawn, and the file written anew
// serves the next start.
TEST_P(PictureCacheDamage, IsDrawnAgainAndRewritten) {
  Cache cache;
  cache.Get();
  QFile file(cache.file());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  GetParam().apply(bytes);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();

  EXPECT_EQ(cache.Get(), Texture());
  EXPECT_EQ(cache.draws, 2);

  EXPECT_EQ(cache.Get(), Texture());
  EXPECT_EQ(cache.draws, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureCacheDamage,
    ::testing::Values(Damage{"Empty", [](QByteArray& b) { b.clear(); }},
                      Damage{"CutShort", [](QByteArray& b) { b.chop(100); }},
                      Damage{"LastByteMissing", [](QByteArray& b) { b.chop(1); }},
                      Damage{"OneByteLonger", [](QByteArray& b) { b.append('\0'); }},
                      Damage{"PixelChanged",
                             [](QByteArray& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 1); }},
                      Damage{
                          "ChecksumChanged",
                          [](QByteArray& b) { b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 0x80); }},
                      Damage{"NotOurFile", [](QByteArray& b) { b.fill('x'); }},
                      Damage{"SizeInHeaderChanged",
                             [](QByteArray& b) {
                               // The width, after the stamp's length: 23 x 37 fills as many bytes.
                               const qsizetype at = 8 + 4;
                               const uint32_t swapped[2] = {23, 37};
                               b.replace(at, 8, reinterpret_cast<const char*>(swapped), 8);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Another build's picture is drawn again; a picture of another size is a file
// of its own.
TEST(PictureCache, AnotherStampOrSizeDrawsAgain) {
  Cache cache;
  cache.Get();
  EXPECT_EQ(cache.Get("korvath test; build 2"), Texture());
  EXPECT_EQ(cache.draws, 2);

  int draws = 0;
  const QImage other = CachedPicture(cache.folder(), kStamp, "texture", QSize(23, 37), [&] {
    ++draws;
    return TexturedFill(QSize(23, 37), Qt::black, Qt::white, 1);
  });
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(other.size(), QSize(23, 37));
}

// What stands in the cache under a picture's name and is not a file of ours
// (put there by someone who can write the folder) is never read, followed or
// waited on: the picture is drawn and the name replaced by a file of ours,
// and nothing outside the folder is written.
// Puts a symbolic link to `name` in the cache folder under the picture's name.
void LinkPicture(const Cache& cache, const char* name) {
  ASSERT_EQ(::symlink((cache.dir.path() + name).toUtf8().constData(), cache.file().toUtf8().constData()), 0);
}

TEST(PictureCache, ANameThatIsNoRegularFileIsReplacedNotFollowed) {
  struct Case {
    const char* what;
    bool pictureOutside;  // the file outside holds a good picture of ours
    void (*make)(const Cache&);
  };
  const Case cases[] = {
      {"a link to a file outside", false, [](const Cache& c) { LinkPicture(c, "/outside.txt"); }},
      {"a link to a good picture outside", true, [](const Cache& c) { LinkPicture(c, "/outside.txt"); }},
      {"a link that leads nowhere", false, [](const Cache& c) { LinkPicture(c, "/made.txt"); }},
      {"a FIFO", false, [](const Cache& c) { ASSERT_EQ(::mkfifo(c.file().toUtf8().constData(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cache cache;
    cache.Get();
    const QString outside = cache.dir.path() + "/outside.txt";
    if (c.pictureOutside) {
      ASSERT_TRUE(QFile::copy(cache.file(), outside));
    } else {
      QFile notes(outside);
      ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
      notes.write("a player's notes");
    }
    ASSERT_TRUE(QFile::remove(cache.file()));
    c.make(cache);
    auto outsideBytes = [&] {
      QFile f(outside);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = outsideBytes();

    EXPECT_EQ(cache.Get(), Texture());
    EXPECT_EQ(cache.draws, 2);

    struct stat info {};
    ASSERT_EQ(::lstat(cache.file().toUtf8().constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(outsideBytes(), before);
    EXPECT_FALSE(QFile::exists(cache.dir.path() + "/made.txt"));
    // The file written in its place serves the next start.
    EXPECT_EQ(cache.Get(), Texture());
    EXPECT_EQ(cache.draws, 2);
  }
}

// A picture read is the program's own copy: the file cut short or removed
// while the program runs changes nothing on screen.
TEST(PictureCache, APictureReadOutlivesItsFile) {
  Cache cache;
  cache.Get();
  const QImage read = cache.Get();
  ASSERT_EQ(cache.draws, 1);
  QFile file(cache.file());
  ASSERT_TRUE(file.resize(0));

  EXPECT_EQ(read, Texture());
}

// A folder where the picture does not fit (a file size limit stands in for a
// full disk): drawn, and nothing half-written is left under any name.
TEST(PictureCache, AWriteThatFailsLeavesNoFile) {
  Cache cache;
  ASSERT_TRUE(QDir().mkpath(cache.folder()));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  LoggedWarnings warnings;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const QImage drawn = cache.Get();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(drawn, Texture());
  // Nothing is lost, so the player is not told; the log says why.
  ASSERT_EQ(warnings.logged.size(), 1);
  EXPECT_TRUE(warnings.logged[0].contains("cannot write " + cache.file()))
      << warnings.logged[0].toStdString();
  EXPECT_EQ(QDir(cache.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

// The fonts of the pictures' lettering are recorded once they are known, and
// only when they change; what is recorded is part of the next start's stamp.
TEST(PictureCache, TheLetteringsFontsAreRecordedWhenTheyChange) {
  Cache cache;
  const QString current = CurrentPictureFonts();
  EXPECT_FALSE(current.isEmpty());
  EXPECT_EQ(CurrentPictureFonts(), current);
  EXPECT_EQ(RecordedPictureFonts(cache.folder()), "");

  RecordPictureFonts(cache.folder());
  EXPECT_EQ(RecordedPictureFonts(cache.folder()), current);

  // Fonts recorded by another installation are replaced by this one's.
  QFile file(cache.folder() + "/fonts");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("0123abcd\n");
  file.close();
  EXPECT_EQ(RecordedPictureFonts(cache.folder()), "0123abcd");
  RecordPictureFonts(cache.folder());
  EXPECT_EQ(RecordedPictureFonts(cache.folder()), current);
}

// A folder that cannot be made (a file stands in its way): drawn each time,
// the fonts left unrecorded, and each failure in the log.
TEST(PictureCache, WithoutAFolderToWriteDrawsEachTime) {
  Cache cache;
  QFile blocker(cache.dir.path() + "/pictures");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  LoggedWarnings warnings;
  EXPECT_EQ(cache.Get(), Texture());
  EXPECT_EQ(cache.Get(), Texture());
  EXPECT_EQ(cache.draws, 2);
  ASSERT_EQ(warnings.logged.size(), 2);
  EXPECT_TRUE(warnings.logged[0].contains(cache.folder())) << warnings.logged[0].toStdString();

  RecordPictureFonts(cache.folder());
  EXPECT_EQ(RecordedPictureFonts(cache.folder()), "");
  ASSERT_EQ(warnings.logged.size(), 3);
  EXPECT_TRUE(warnings.logged[2].contains(cache.folder())) << warnings.logged[2].toStdString();
}

}  // namespace
}  // namespace korvath
