// Helpers for the core tests: generated pictures, little-endian byte builders, a temporary
// folder, and running writers/readers of the menu file unit against bytes.
#pragma once

#include "mdlfilebin.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <sys/stat.h>

namespace fixtures {

// A w x h RGB32 picture with a varied but compressible pattern (runs, gradients, a little noise).
inline QImage PatternImage(int w, int h, std::uint32_t seed = 1)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t noise = (state >> 24) & 0x0F;
            const std::uint32_t r = (x * 255 / (w > 1 ? w - 1 : 1)) & 0xFF;
            const std::uint32_t g = (y * 255 / (h > 1 ? h - 1 : 1)) & 0xFF;
            const std::uint32_t b = ((x / 8 + y / 8) % 2 ? 0xC0 : 0x20) + noise;
            line[x] = 0xFF000000u | r << 16 | g << 8 | (b & 0xFF);
        }
    }
    return image;
}

inline QImage SolidImage(int w, int h, std::uint32_t rgb, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(QColor::fromRgb(rgb | 0xFF000000u));
    return image;
}

// Colours equal pixel by pixel (alpha ignored), and same size.
inline bool SamePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu))
                return false;
    return true;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

inline QByteArray LE32(std::int64_t value)
{
    const auto v = std::uint32_t(value);
    return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int((v >> 24) & 0xFF)});
}

inline QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A temporary folder with its path ending in the separator, as the core joins folder + name.
struct TempFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path() + QLatin1Char('/'); }
    QString file(const QString &name) const { return path() + name; }
};

// The permission bits of path (links followed); -1 when there is no such file.
inline mode_t ModeOf(const QString &path)
{
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? (s.st_mode & 07777) : mode_t(-1);
}

// Sets the process umask for the scope.
class TUmask {
public:
    explicit TUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~TUmask() { ::umask(saved_); }
    TUmask(const TUmask &) = delete;
    TUmask &operator=(const TUmask &) = delete;

private:
    mode_t saved_;
};

// Makes MenuFileStream a read stream over the bytes (any open stream is dropped).
inline void OpenBytes(const QByteArray &bytes)
{
    AbandonMenuFile();
    MenuFileStream = TFileStream::fromBytes(bytes);
}

// Runs writer with MenuFileStream open for writing on a fresh file and returns the bytes it
// wrote (empty if the file could not be made).
inline QByteArray WrittenBytes(const std::function<void()> &writer)
{
    TempFolder folder;
    if (!OpenMenuFile(QStringLiteral("written.mnu"), folder.path(), TMenuFileAccess::Write))
        return QByteArray();
    writer();
    CloseMenuFile();
    return ReadWholeFile(folder.file(QStringLiteral("written.mnu")));
}

} // namespace fixtures
