// Fuzz target: a bitmap file's layout, the completeness of its pixel data and its run-length
// decoding, then the picture reader over the same bytes as a file named .bmp, which reads them by
// their content. A picture comes back only from a file of a kind the reader takes whose data are
// all there: a bitmap whose headers are understood and whose every row or run is in the file, at
// the size its headers give; a JPEG stream up to its end marker; never past the memory cap.
#include "bitmapfile.h"
#include "picturefile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The reader's memory cap here: 1 million pixels.
constexpr qint64 PictureBytes = qint64(4) << 20;
// The most bytes of colour indexes the run decoder gets to write into.
constexpr qint64 RunPixelBytes = qint64(4) << 20;

void CheckLayout(const TBitmapLayout &layout)
{
    if (!layout.valid)
        return;
    const int bits = layout.bits;
    if (layout.width < 1 || layout.height < 1 || qint64(layout.width) * layout.height > qint64(16384) * 16384)
        __builtin_trap();
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        __builtin_trap();
    if (layout.rowBytes % 4 != 0 || layout.rowBytes * 8 < qint64(layout.width) * bits
        || layout.rowBytes * 8 >= qint64(layout.width) * bits + 32)
        __builtin_trap();
    if (layout.dataStart < 14 + 12 || layout.rowsEnd() < layout.dataStart)
        __builtin_trap();
}

// The runs walked with somewhere to put the pixels end where the walk without one ends, and write
// only inside the rows given (AddressSanitizer sees a byte past them).
void CheckRuns(const QByteArray &data, const TBitmapLayout &layout, bool complete)
{
    if (!layout.valid || !layout.runs() || qint64(layout.width) * layout.height > RunPixelBytes)
        return;
    std::vector<unsigned char> pixels(std::size_t(layout.width) * std::size_t(layout.height), 0xEE);
    if (DecodeBitmapRuns(data, layout, pixels.data(), layout.width) != complete)
        __builtin_trap();
}

void CheckReader(const QByteArray &data)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.bmp"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
            __builtin_trap();
    }
    const TPictureRead read = ReadPictureFile(path, PictureBytes);
    if (read.picture.isNull()) {
        if (read.reason.isEmpty())
            __builtin_trap();
        return;
    }
    if (read.overBudget || qint64(read.picture.width()) * read.picture.height() * 4 > PictureBytes)
        __builtin_trap();
    if (data.startsWith("\xFF\xD8") && !JpegDataComplete(data))
        __builtin_trap();
    if (!data.startsWith("BM"))
        return;
    if (!BitmapDataComplete(data))
        __builtin_trap();
    const TBitmapLayout layout = BitmapLayout(data.left(BitmapHeadBytes));
    if (read.picture.width() != layout.width || read.picture.height() != layout.height)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TBitmapLayout layout = BitmapLayout(bytes.left(BitmapHeadBytes));
    CheckLayout(layout);
    const bool complete = BitmapDataComplete(bytes);
    if (complete && !layout.valid)
        __builtin_trap();
    CheckRuns(bytes, layout, complete);
    JpegDataComplete(bytes);
    CheckReader(bytes);
    return 0;
}
