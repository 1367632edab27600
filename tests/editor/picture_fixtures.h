// Picture files for the tests of reading pictures: bitmaps written by Qt and then cut short, as
// a copy that stopped part way leaves them, and bitmaps put together field by field where Qt
// writes no such kind (run-length data, colour masks, other header sizes).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

namespace picture_fixtures {

// A picture of distinct pixels (no two neighbours alike), so that a row from anywhere else shows.
inline QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 13 + x * 3) & 0xFF, (x * y + 29) & 0xFF));
    return image;
}

// The same pattern as 256 colour indexes, which Qt writes as an 8-bit bitmap.
inline QImage IndexedPattern(int w, int h)
{
    QImage image(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 5) & 0xFF));
    image.setColorTable(table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, uint((x * 7 + y * 11) & 0xFF));
    return image;
}

inline QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return data;
}

// A JPEG picture in several scans, with tables between them.
inline QByteArray ProgressiveJpeg(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(picture));
    return data;
}

// A JPEG picture in three scans, one for each colour component, each coding its coefficients
// whole (not progressive): libjpeg writes such a file when told; Qt writes one scan of all three.
inline QByteArray JpegScanPerComponent(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_scan_info scans[3] {};
    for (int c = 0; c < 3; ++c) {
        scans[c].comps_in_scan = 1;
        scans[c].component_index[0] = c;
        scans[c].Se = 63;
    }
    info.scan_info = scans;
    info.num_scans = 3;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE *>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray data(reinterpret_cast<const char *>(out), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return data;
}

// The offsets of the start-of-scan markers of a JPEG stream (in entropy-coded data a 0xFF byte is
// never followed by 0xDA).
inline std::vector<qsizetype> ScanStarts(const QByteArray &jpeg)
{
    std::vector<qsizetype> starts;
    for (qsizetype at = jpeg.indexOf("\xFF\xDA"); at >= 0; at = jpeg.indexOf("\xFF\xDA", at + 2))
        starts.push_back(at);
    return starts;
}

// A 640 x 480 24-bit bitmap as Qt writes it (921,654 bytes), cut after its first 300,000 bytes:
// the bottom rows are there, the rest is missing.
inline QByteArray CutTrueColourBitmap()
{
    return Encoded(Pattern(640, 480), "BMP").left(300000);
}

// An 8-bit bitmap of 200 x 150 cut in its last row.
inline QByteArray CutIndexedBitmap()
{
    const QByteArray whole = Encoded(IndexedPattern(200, 150), "BMP");
    return whole.left(whole.size() - 100);
}

// The bitmaps cut short that every path reading a picture file must refuse.
struct TCutBitmap {
    const char *what;
    QByteArray data;
};
inline std::vector<TCutBitmap> CutBitmaps()
{
    return {{"24-bit cut after 300,000 bytes", CutTrueColourBitmap()}, {"8-bit cut in its last row", CutIndexedBitmap()}};
}

// Little-endian fields.
inline void Put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray &out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A GIF file of an 8-bit picture (the table padded to 256 colours), its codes 9 bits each with a
// clear code every 250, as the simplest encoders write them (Qt writes no GIF files).
inline QByteArray Gif(const QImage &indexed)
{
    QByteArray out("GIF89a");
    Put16(out, quint32(indexed.width()));
    Put16(out, quint32(indexed.height()));
    out.append(char(0xF7)).append(char(0)).append(char(0));   // a table of 256 colours
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, quint32(indexed.width()));
    Put16(out, quint32(indexed.height()));
    out.append(char(0)).append(char(8));   // no table of its own; codes of 8-bit pixels
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    };
    put(256);
    int sinceClear = 0;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x) {
            if (++sinceClear == 250) {
                put(256);
                sinceClear = 1;
            }
            put(indexed.pixelIndex(x, y));
        }
    put(257);
    if (count > 0)
        codes.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    return out.append(char(0)).append(';');
}

// Pictures of every kind the reader takes, cut short; the reader refuses them all with the same
// reason whatever their names, where the decoders would show what they could read.
inline std::vector<TCutBitmap> CutPictures()
{
    std::vector<TCutBitmap> cut = CutBitmaps();
    const QByteArray gif = Gif(IndexedPattern(200, 150));
    const QByteArray png = Encoded(Pattern(200, 150), "PNG");
    const QByteArray jpeg = Encoded(Pattern(200, 150), "JPG");
    cut.push_back({"GIF cut at half", gif.left(gif.size() / 2)});
    cut.push_back({"GIF cut at 10 %", gif.left(gif.size() / 10)});
    cut.push_back({"GIF without its last data block", gif.left(gif.size() - 2)});
    cut.push_back({"PNG cut at half", png.left(png.size() / 2)});
    cut.push_back({"PNG without its end chunk", png.left(png.size() - 12)});
    cut.push_back({"JPEG cut at two thirds", jpeg.left(jpeg.size() * 2 / 3)});
    cut.push_back({"JPEG cut to 300 bytes", jpeg.left(300)});
    return cut;
}

// Pictures whose data end early, put together again with the end marker after what is left (as a
// repair that closes a file cut short leaves them): the decoders would show each whole, with rows
// they made up where the data ended. The reader refuses them all as damaged.
inline std::vector<TCutBitmap> PicturesCutWithTheirEndKept()
{
    const QByteArray end("\xFF\xD9", 2);
    const QByteArray jpeg = Encoded(Pattern(200, 150), "JPG");
    const QByteArray progressive = ProgressiveJpeg(Pattern(200, 150));
    const QByteArray perComponent = JpegScanPerComponent(Pattern(200, 150));
    // A GIF file's data blocks start after its header, its table of 256 colours, the picture's
    // descriptor and its code size; each but the last holds 255 bytes.
    const QByteArray gif = Gif(IndexedPattern(200, 150));
    constexpr qsizetype GifBlocks = 6 + 7 + 768 + 10 + 1;
    const qsizetype gifHalf = GifBlocks + 256 * ((gif.size() - GifBlocks) / 256 / 2);
    // A PNG file's chunks: the later ones of its data left out, its end chunk kept.
    const QByteArray png = Encoded(Pattern(200, 150), "PNG");
    QByteArray pngHalf = png.left(8);
    int dataChunks = 0;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qsizetype(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16
                                           | quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]));
        const QByteArray type = png.mid(at + 4, 4);
        if (type != "IDAT" || ++dataChunks <= 2)
            pngHalf += png.mid(at, 12 + length);
        at += 12 + length;
    }
    EXPECT_GT(dataChunks, 2) << "the PNG file has too few data chunks to leave some out";
    return {
        {"JPEG cut at two thirds, its end marker put back", jpeg.left(jpeg.size() * 2 / 3) + end},
        {"progressive JPEG cut in a scan, its end marker put back", progressive.left(progressive.size() * 2 / 3) + end},
        {"progressive JPEG without its last scan", progressive.left(ScanStarts(progressive).back()) + end},
        {"JPEG of a scan per colour without its last scan", perComponent.left(ScanStarts(perComponent).back()) + end},
        {"GIF without the second half of its data blocks", gif.left(gifHalf) + QByteArray("\0;", 2)},
        {"PNG without its later data chunks", pngHalf},
    };
}

// The reasons the picture reader gives.
inline const QString DataEndsEarly = QStringLiteral("The picture data ends before the end of the picture.");
inline const QString NotAPicture = QStringLiteral("The file is not a picture.");
inline const QString SizeNotTaken = QStringLiteral("The picture has a size the editor does not take.");
inline const QString KindNotRead = QStringLiteral("The bitmap is of a kind the editor does not read.");
inline const QString NotARegularFile = QStringLiteral("The file is not a regular file.");
inline const QString TooLarge = QStringLiteral("The picture is too large.");
inline const QString Damaged = QStringLiteral("The picture data are damaged.");

inline QString WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(data), data.size());
    return path;
}

// ---- Bitmaps field by field ----------------------------------------------------------------------


struct TBitmapFields {
    qint32 width = 4;
    qint32 height = 2;
    int bits = 8;
    quint32 compression = 0;
    quint32 infoSize = 40;         // 12 writes the oldest header
    int planes = 1;
    quint32 coloursUsed = 0;       // 0: the full table for bits up to 8
    qint64 dataOffset = -1;        // -1: right after the table
    QByteArray masks;              // written after a header of 40 bytes
    QByteArray pixels;             // the pixel data, as stored
};

// The table has the colours of index i = (i, i, i) in grey, 3 or 4 bytes each.
inline QByteArray BuildBitmap(const TBitmapFields &f)
{
    QByteArray info;
    Put32(info, f.infoSize);
    if (f.infoSize == 12) {
        Put16(info, quint32(f.width) & 0xFFFF);
        Put16(info, quint32(f.height) & 0xFFFF);
        Put16(info, quint32(f.planes));
        Put16(info, quint32(f.bits));
    } else {
        Put32(info, quint32(f.width));
        Put32(info, quint32(f.height));
        Put16(info, quint32(f.planes));
        Put16(info, quint32(f.bits));
        Put32(info, f.compression);
        Put32(info, quint32(f.pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, f.coloursUsed);
        Put32(info, 0);
        while (info.size() < qsizetype(f.infoSize))
            info.append(char(0));
    }
    QByteArray table = f.masks;
    const int colours = f.bits > 8 ? 0 : f.coloursUsed != 0 ? int(f.coloursUsed) : 1 << f.bits;
    for (int i = 0; i < colours; ++i) {
        table.append(char(i)).append(char(i)).append(char(i));
        if (f.infoSize != 12)
            table.append(char(0));
    }
    const qint64 natural = 14 + info.size() + table.size();
    const qint64 offset = f.dataOffset < 0 ? natural : f.dataOffset;
    QByteArray out("BM");
    Put32(out, quint32(std::max(natural, offset) + f.pixels.size()));
    Put32(out, 0);
    Put32(out, quint32(offset));
    out += info + table;
    while (out.size() < offset)
        out.append(char(0x5A));
    return out + f.pixels;
}

} // namespace picture_fixtures
