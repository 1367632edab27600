// Bitmap file layouts and the completeness of their pixel data.
#include "bitmapfile.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int FileHeaderBytes = 14;
constexpr quint32 CoreHeader = 12;   // the oldest header, with 16-bit sizes and 3-byte colours

// Little-endian fields; the caller has checked that they lie inside head.
quint32 U32(const QByteArray &head, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 U16(const QByteArray &head, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// The info header sizes the decoder reads with 32-bit sizes and a compression field.
bool FullHeader(quint32 size)
{
    return size == 40 || size == 64 || size == 108 || size == 124;
}

// Info header sizes that bitmaps have besides those: the decoder would read them as the oldest
// header, taking the low and high halves of the width for the width and the height.
bool OtherHeader(quint32 size)
{
    return size > CoreHeader && size < 124;
}

TBitmapLayout Refused(TBitmapRefusal refusal)
{
    TBitmapLayout layout;
    layout.refusal = refusal;
    return layout;
}

} // namespace

TBitmapLayout BitmapLayout(const QByteArray &head)
{
    if (!head.startsWith("BM"))
        return Refused(TBitmapRefusal::NotABitmap);
    if (head.size() < FileHeaderBytes + 4)
        return Refused(TBitmapRefusal::HeaderCut);
    const quint32 dataOffset = U32(head, 10);
    const quint32 infoSize = U32(head, FileHeaderBytes);
    if (!FullHeader(infoSize) && infoSize != CoreHeader)
        return Refused(OtherHeader(infoSize) ? TBitmapRefusal::Kind : TBitmapRefusal::NotABitmap);
    if (head.size() < FileHeaderBytes + qsizetype(infoSize))
        return Refused(TBitmapRefusal::HeaderCut);
    const qsizetype at = FileHeaderBytes + 4;
    qint64 width = 0, height = 0;
    int planes = 0, bits = 0;
    quint32 compression = BitmapRows, coloursUsed = 0;
    if (FullHeader(infoSize)) {
        width = qint32(U32(head, at));
        height = qint32(U32(head, at + 4));
        planes = U16(head, at + 8);
        bits = U16(head, at + 10);
        compression = U32(head, at + 12);
        coloursUsed = U32(head, at + 28);
    } else {
        width = qint16(U16(head, at));
        height = qint16(U16(head, at + 2));
        planes = U16(head, at + 4);
        bits = U16(head, at + 6);
    }

    if (planes != 1 || !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return Refused(TBitmapRefusal::Kind);
    const bool compressionFits = compression == BitmapRows || (compression == BitmapRuns8 && bits == 8)
                                 || (compression == BitmapRuns4 && bits == 4)
                                 || (compression == BitmapMasks && (bits == 16 || bits == 32));
    if (!compressionFits)
        return Refused(TBitmapRefusal::Kind);
    if (height == std::numeric_limits<qint32>::min() || width <= 0 || height == 0)
        return Refused(TBitmapRefusal::Size);
    const qint64 rows = height < 0 ? -height : height;
    if (width * rows > qint64(16384) * 16384)
        return Refused(TBitmapRefusal::Size);
    if (height < 0 && (compression == BitmapRuns8 || compression == BitmapRuns4))
        return Refused(TBitmapRefusal::Kind);   // runs go from the bottom row up only

    // The colour masks follow a header that does not hold them; the colour table follows those.
    qint64 tableStart = FileHeaderBytes + qint64(infoSize);
    if (infoSize < 108 && compression == BitmapMasks)
        tableStart += 12;
    qint64 colours = 0;
    if (bits <= 8) {
        colours = coloursUsed != 0 ? qint64(coloursUsed) : qint64(1) << bits;
        if (colours > 256)
            return Refused(TBitmapRefusal::Kind);
    }
    const qint64 tableEnd = tableStart + colours * (infoSize == CoreHeader ? 3 : 4);

    TBitmapLayout layout;
    layout.valid = true;
    layout.refusal = TBitmapRefusal::None;
    layout.width = int(width);
    layout.height = int(rows);
    layout.topDown = height < 0;
    layout.bits = bits;
    layout.compression = int(compression);
    // The decoder reads on from the table's end, or from the file header's offset when that lies
    // further on.
    layout.dataStart = std::max(tableEnd, qint64(dataOffset));
    layout.rowBytes = (width * bits + 31) / 32 * 4;
    return layout;
}

bool DecodeBitmapRuns(const QByteArray &file, const TBitmapLayout &layout, unsigned char *pixels,
                      qsizetype bytesPerLine)
{
    if (!layout.valid || !layout.runs())
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(file.constData());
    const qint64 end = file.size();
    const bool nibbles = layout.compression == BitmapRuns4;
    qint64 at = layout.dataStart;
    qint64 x = 0, y = 0;   // y counts the stored rows, the first stored row 0
    // The colour index of the i-th pixel of a run whose pixels come from bytes (one byte a pixel,
    // or two pixels a byte, high half first).
    const auto pixelOf = [nibbles](const unsigned char *bytes, int i) -> unsigned char {
        if (!nibbles)
            return bytes[i];
        const unsigned char pair = bytes[i / 2];
        return i % 2 == 0 ? pair >> 4 : pair & 0x0F;
    };
    const auto put = [&](qint64 column, unsigned char index) {
        if (pixels && column < layout.width && y < layout.height) {
            const qint64 row = layout.topDown ? y : layout.height - 1 - y;
            pixels[row * bytesPerLine + column] = index;
        }
    };
    while (y < layout.height) {
        if (at < 0 || end - at < 2)
            return false;
        const unsigned char count = data[at], second = data[at + 1];
        at += 2;
        if (count > 0) {   // count pixels from the second byte
            for (int i = 0; i < count; ++i)
                put(x + i, nibbles ? pixelOf(&second, i % 2) : second);
            x += count;
            continue;
        }
        switch (second) {
        case 0:   // end of the row
            x = 0;
            ++y;
            break;
        case 1:   // end of the picture
            return true;
        case 2:   // a jump right and up
            if (end - at < 2)
                return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
            break;
        default: {   // second pixels given one by one, the bytes padded to an even number
            const qint64 bytes = nibbles ? (second + 1) / 2 : second;
            const qint64 padded = (bytes + 1) / 2 * 2;
            if (end - at < padded)
                return false;
            for (int i = 0; i < second; ++i)
                put(x + i, pixelOf(data + at, i));
            x += second;
            at += padded;
        }
        }
    }
    return true;   // every row was ended
}

bool BitmapDataComplete(const QByteArray &data)
{
    const TBitmapLayout layout = BitmapLayout(data.left(BitmapHeadBytes));
    if (!layout.valid)
        return false;
    if (layout.runs())
        return DecodeBitmapRuns(data, layout);
    return data.size() >= layout.rowsEnd();
}
