#include "app/picture_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/version.h"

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

bool Storable(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

QString FileOf(const QString& folder, const QString& name, QSize size) {
  return folder + '/' + name + '-' + QString::number(size.width()) + 'x' + QString::number(size.height()) +
         ".pic";
}

// The picture in `path` when the file is whole, of `size` and stamped `stamp`;
// a null image otherwise. The image shows the file's pixels where they lie,
// mapped into memory (read only; written to, it copies them first), and
// keeps the file open while it lives: no copy is made of half a megabyte that
// is only ever drawn from.
QImage ReadPicture(const QString& path, const QByteArray& stamp, QSize size) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
  const qint64 pixelBytes = static_cast<qint64>(size.width()) * size.height() * 4;
  const qint64 headerBytes =
      static_cast<qint64>(sizeof kMagic) + kNumbersBytes + PaddedStampBytes(stamp.size());
  const qint64 expected = headerBytes + pixelBytes + 8;
  if (file->size() != expected) return {};
  const uchar* bytes = file->map(0, expected);
  if (bytes == nullptr) return {};

  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return {};
  uint32_t numbers[4];  // stamp length, width, height, format
  std::memcpy(numbers, bytes + sizeof kMagic, sizeof numbers);
  const auto format = static_cast<QImage::Format>(numbers[3]);
  if (numbers[0] != static_cast<uint32_t>(stamp.size()) ||
      numbers[1] != static_cast<uint32_t>(size.width()) ||
      numbers[2] != static_cast<uint32_t>(size.height()) || !Storable(format))
    return {};
  if (std::memcmp(bytes + sizeof kMagic + kNumbersBytes, stamp.constData(), stamp.size()) != 0) return {};
  Checksum sum;
  sum.Add(bytes, static_cast<size_t>(headerBytes + pixelBytes));
  uint64_t stored;
  std::memcpy(&stored, bytes + headerBytes + pixelBytes, 8);
  if (sum.value() != stored) return {};

  QFile* owner = file.release();
  return QImage(
      bytes + headerBytes, size.width(), size.height(), size.width() * 4, format,
      [](void* info) { delete static_cast<QFile*>(info); }, owner);
}

void WritePicture(const QString& folder, const QString& path, const QByteArray& stamp, const QImage& image) {
  if (!QDir().mkpath(folder)) return;
  QByteArray header(kMagic, sizeof kMagic);
  const uint32_t numbers[4] = {static_cast<uint32_t>(stamp.size()), static_cast<uint32_t>(image.width()),
                               static_cast<uint32_t>(image.height()), static_cast<uint32_t>(image.format())};
  header.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  header.append(stamp);
  header.append(PaddedStampBytes(stamp.size()) - stamp.size(), '\0');
  const auto pixelBytes = static_cast<qint64>(image.width()) * image.height() * 4;

  Checksum sum;
  sum.Add(header.constData(), static_cast<size_t>(header.size()));
  sum.Add(image.constBits(), static_cast<size_t>(pixelBytes));
  const uint64_t checksum = sum.value();
  // Written whole under a temporary name, then renamed: a reader never sees
  // half a file of ours, and a picture still shown from the old file keeps it.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(header);
  file.write(reinterpret_cast<const char*>(image.constBits()), pixelBytes);
  file.write(reinterpret_cast<const char*>(&checksum), 8);
  file.commit();
}

}  // namespace

QString PictureCacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/korvath/pictures";
}

QString ProgramPictureStamp() {
  // The same for the whole run.
  static const QString stamp = [] {
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    std::error_code error;
    const auto bytes = std::filesystem::file_size(program, error);
    const auto written =
        error ? 0 : std::filesystem::last_write_time(program, error).time_since_epoch().count();
    return QString("korvath %1; program %2 bytes, written %3; Qt %4")
        .arg(QString::fromLatin1(kVersionNumber))
        .arg(error ? 0 : bytes)
        .arg(written)
        .arg(QString::fromLatin1(qVersion()));
  }();
  return stamp;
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
  return CachedPicture(PictureCacheFolder(), ProgramPictureStamp(), name, size, draw);
}

}  // namespace korvath
