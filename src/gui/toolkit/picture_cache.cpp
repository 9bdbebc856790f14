#include "gui/toolkit/picture_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QStandardPaths>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "core/common/files.h"
#include "core/common/version.h"
#include "gui/toolkit/logging.h"
#include "gui/toolkit/startup_switches.h"

namespace korvath {

namespace {

// The file: the magic line; the stamp's length, the width, the height and the
// QImage format; the stamp (UTF-8, padded with zeros to a multiple of 8
// bytes, so that the pixels start aligned); the pixels row by row; then the
// checksum of everything before it. Numbers are 32 bits (the checksum 64) in
// the byte order of the machine: the cache never leaves it.
constexpr char kMagic[8] = {'K', 'V', 'P', 'I', 'C', 'T', '2', '\n'};
constexpr qint64 kNumbersBytes = 16;
// A stamp longer than this is no stamp of ours.
constexpr uint32_t kMaxStampBytes = 4096;

qint64 PaddedStampBytes(qint64 stampBytes) {
  return (stampBytes + 7) / 8 * 8;
}

// FNV-1a over 64-bit words (the tail byte by byte): enough to tell a damaged
// file, and fast over half a megabyte.
class Checksum {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      hash_ = (hash_ ^ word) * kPrime;
    }
    for (; i < size; ++i)
      hash_ = (hash_ ^ bytes[i]) * kPrime;
  }
  uint64_t value() const { return hash_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The file that records the fonts the pictures' lettering was drawn with, and
// the families the lettering uses.
const QString kFontsFile = QStringLiteral("fonts");
constexpr size_t kMaxFontsBytes = 256;
constexpr const char* kLetteringFamilies[] = {"Times New Roman", "Arial"};

bool Storable(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

QString FileOf(const QString& folder, const QString& name, QSize size) {
  return QStringLiteral("%1/%2-%3x%4.pic")
      .arg(folder, name, QString::number(size.width()), QString::number(size.height()));
}

// The picture in `path` when the file is a whole regular file of ours, of
// `size` and stamped `stamp`; a null image otherwise. The file is read without
// following a link or waiting on a FIFO, into memory the image owns: nothing
// done to the file afterwards can reach a picture on screen.
QImage ReadPicture(const QString& path, const QByteArray& stamp, QSize size) {
  const qint64 pixelBytes = static_cast<qint64>(size.width()) * size.height() * 4;
  const qint64 headerBytes =
      static_cast<qint64>(sizeof kMagic) + kNumbersBytes + PaddedStampBytes(stamp.size());
  const qint64 expected = headerBytes + pixelBytes + 8;
  // The file is read once, into the buffer the image then keeps.
  std::unique_ptr<uchar[]> buffer(new (std::nothrow) uchar[static_cast<size_t>(expected)]);
  if (!buffer ||
      ReadRegularFileExactly(QFile::encodeName(path).toStdString(), reinterpret_cast<char*>(buffer.get()),
                             static_cast<size_t>(expected), Links::kRefuse))
    return {};

  const uchar* data = buffer.get();
  if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return {};
  uint32_t numbers[4];  // stamp length, width, height, format
  std::memcpy(numbers, data + sizeof kMagic, sizeof numbers);
  const auto format = static_cast<QImage::Format>(numbers[3]);
  if (numbers[0] != static_cast<uint32_t>(stamp.size()) ||
      numbers[1] != static_cast<uint32_t>(size.width()) ||
      numbers[2] != static_cast<uint32_t>(size.height()) || !Storable(format))
    return {};
  if (std::memcmp(data + sizeof kMagic + kNumbersBytes, stamp.constData(), stamp.size()) != 0) return {};
  Checksum sum;
  sum.Add(data, static_cast<size_t>(headerBytes + pixelBytes));
  uint64_t stored;
  std::memcpy(&stored, data + headerBytes + pixelBytes, 8);
  if (sum.value() != stored) return {};

  uchar* owned = buffer.release();
  return QImage(
      owned + headerBytes, size.width(), size.height(), qsizetype{size.width()} * 4, format,
      [](void* bytes) { delete[] static_cast<uchar*>(bytes); }, owned);
}

// Writes the picture under a temporary name in `folder`, renamed onto `path`
// itself: whatever had the name (a damaged file, a link, a FIFO) is replaced,
// and nothing outside the folder is written. A write that fails leaves no
// file behind, and says so in the log only: the picture is drawn again at the
// next start.
void WritePicture(const QString& folder, const QString& path, const QByteArray& stamp, const QImage& image) {
  if (!QDir().mkpath(folder)) {
    qCWarning(lcKorvath, "The picture cache cannot make its folder %s", qUtf8Printable(folder));
    return;
  }
  std::string bytes(kMagic, sizeof kMagic);
  const uint32_t numbers[4] = {static_cast<uint32_t>(stamp.size()), static_cast<uint32_t>(image.width()),
                               static_cast<uint32_t>(image.height()), static_cast<uint32_t>(image.format())};
  bytes.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  bytes.append(stamp.constData(), static_cast<size_t>(stamp.size()));
  bytes.append(static_cast<size_t>(PaddedStampBytes(stamp.size()) - stamp.size()), '\0');
  const auto pixelBytes = static_cast<size_t>(image.width()) * image.height() * 4;
  bytes.append(reinterpret_cast<const char*>(image.constBits()), pixelBytes);
  Checksum sum;
  sum.Add(bytes.data(), bytes.size());
  const uint64_t checksum = sum.value();
  bytes.append(reinterpret_cast<const char*>(&checksum), 8);
  if (std::optional<std::string> error =
          WriteFileAtomically(QFile::encodeName(path).toStdString(), bytes, ExistingFile::kReplaceName))
    qCWarning(lcKorvath, "The picture cache cannot keep a picture: %s", error->c_str());
}

}  // namespace

QString PictureCacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QLatin1String("/korvath/pictures");
}

QString ProgramPictureStamp() {
  // The same for the whole run.
  static const QString stamp = [] {
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    std::error_code error;
    const auto bytes = std::filesystem::file_size(program, error);
    const auto written =
        error ? 0 : std::filesystem::last_write_time(program, error).time_since_epoch().count();
    return QStringLiteral("korvath %1; program %2 bytes, written %3; Qt %4; fonts %5")
        .arg(QString::fromLatin1(kVersionNumber))
        .arg(error ? 0 : bytes)
        .arg(written)
        .arg(QString::fromLatin1(qVersion()))
        .arg(RecordedPictureFonts(PictureCacheFolder()));
  }();
  return stamp;
}

QString RecordedPictureFonts(const QString& folder) {
  std::string bytes;
  if (ReadRegularFile(QFile::encodeName(folder + u'/' + kFontsFile).toStdString(), bytes, kMaxFontsBytes,
                      Links::kRefuse))
    return {};
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).trimmed();
}

QString CurrentPictureFonts() {
  // Each font as the font database resolves it: its family and style, and its
  // 'head' table, which holds the font's revision, checksum and dates.
  Checksum sum;
  for (const char* family : kLetteringFamilies) {
    const QRawFont font = QRawFont::fromFont(QFont(QString::fromLatin1(family)));
    const QByteArray name = (font.familyName() + u' ' + font.styleName()).toUtf8();
    const QByteArray head = font.fontTable("head");
    sum.Add(name.constData(), static_cast<size_t>(name.size()));
    sum.Add(head.constData(), static_cast<size_t>(head.size()));
  }
  return QString::number(sum.value(), 16);
}

void RecordPictureFonts(const QString& folder) {
  const QString current = CurrentPictureFonts();
  if (current == RecordedPictureFonts(folder)) return;
  if (!QDir().mkpath(folder)) {
    qCWarning(lcKorvath, "The picture cache cannot make its folder %s", qUtf8Printable(folder));
    return;
  }
  // Without the record the next start draws its pictures again.
  if (std::optional<std::string> error =
          WriteFileAtomically(QFile::encodeName(folder + u'/' + kFontsFile).toStdString(),
                              current.toStdString() + "\n", ExistingFile::kReplaceName))
    qCWarning(lcKorvath, "The picture cache cannot record its fonts: %s", error->c_str());
}

QImage CachedPicture(const QString& folder, const QString& stamp, const QString& name, QSize size,
                     const std::function<QImage()>& draw) {
  const QString path = FileOf(folder, name, size);
  const QByteArray stampBytes = stamp.toUtf8();
  const bool stampFits = stampBytes.size() <= static_cast<qsizetype>(kMaxStampBytes);
  if (stampFits && !folder.isEmpty() && !size.isEmpty()) {
    QImage cached = ReadPicture(path, stampBytes, size);
    if (!cached.isNull()) return cached;
  }
  QImage drawn = draw();
  if (stampFits && !folder.isEmpty() && drawn.size() == size && Storable(drawn.format()) &&
      drawn.bytesPerLine() == static_cast<qsizetype>(size.width()) * 4)
    WritePicture(folder, path, stampBytes, drawn);
  return drawn;
}

QImage CachedPicture(const QString& name, QSize size, const std::function<QImage()>& draw) {
  if (!StartupWorkOn(StartupWork::kPictureCache)) return draw();
  return CachedPicture(PictureCacheFolder(), ProgramPictureStamp(), name, size, draw);
}

}  // namespace korvath
