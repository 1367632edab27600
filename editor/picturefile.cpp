// Reading picture files.
#include "picturefile.h"

#include "bitmapfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
const QString DataEndsEarly = QStringLiteral("The picture data ends before the end of the picture.");
} // namespace

bool JpegDataComplete(const QByteArray &data)
{
    // Markers cannot occur inside entropy-coded data (a 0xFF there is followed by 0x00), so the
    // end marker must follow the start of the last scan.
    static const QByteArray startOfScan("\xFF\xDA", 2);
    static const QByteArray endOfImage("\xFF\xD9", 2);
    const qsizetype scan = data.lastIndexOf(startOfScan);
    if (scan < 0)
        return false;
    return data.indexOf(endOfImage, scan + 2) > scan;
}

TPictureRead ReadPictureFile(const QString &path, qint64 maxBytes, const QByteArray &format)
{
    TPictureRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = file.errorString();
        return result;
    }
    const QByteArray head = file.peek(BitmapHeadBytes);
    const bool jpeg = head.startsWith(QByteArray("\xFF\xD8", 2));
    const TBitmapLayout bitmap = BitmapLayout(head);
    // The decoders take a file cut short and show what they could read, with the rest of the
    // picture as it was in memory. Before anything is decoded, a bitmap's rows must all be in the
    // file, a bitmap's runs and a JPEG picture's data must reach their end. Those two are read
    // whole for that; any other picture is decoded straight from the file.
    if (bitmap.valid && qint64(bitmap.width) * bitmap.height * 4 > maxBytes) {
        result.overBudget = true;
        result.reason = QStringLiteral("The picture is too large.");
        return result;
    }
    if (bitmap.valid && !bitmap.runs() && file.size() < bitmap.rowsEnd()) {
        result.reason = DataEndsEarly;
        return result;
    }
    const bool runs = bitmap.valid && bitmap.runs();
    QByteArray data;
    QBuffer buffer(&data);
    if (jpeg || runs) {
        data = file.readAll();
        file.close();
        buffer.open(QIODevice::ReadOnly);
    }
    QImageReader reader(jpeg || runs ? static_cast<QIODevice *>(&buffer) : static_cast<QIODevice *>(&file));
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setDecideFormatFromContent(false);
    }
    const QSize size = reader.size();
    const QByteArray decoder = reader.format();
    if (!size.isValid() || decoder.isEmpty()) {
        result.reason = reader.errorString();
        return result;
    }
    if (qint64(size.width()) * size.height() * 4 > maxBytes) {
        result.overBudget = true;
        result.reason = QStringLiteral("The picture is too large.");
        return result;
    }
    if ((jpeg && !JpegDataComplete(data)) || (runs && !DecodeBitmapRuns(data, bitmap))) {
        result.reason = DataEndsEarly;
        return result;
    }
    reader.setAllocationLimit(0);   // the cap above applies instead
    QImage picture;
    if (!reader.read(&picture)) {
        result.reason = reader.errorString();
        return result;
    }
    if (runs && decoder == "bmp") {
        // The decoder leaves the pixels that the runs skip as they were in memory: the runs are
        // drawn again over colour index 0.
        if (picture.format() != QImage::Format_Indexed8 || picture.size() != QSize(bitmap.width, bitmap.height)) {
            result.reason = QStringLiteral("The picture could not be read.");
            return result;
        }
        picture.fill(0);
        DecodeBitmapRuns(data, bitmap, picture.bits(), picture.bytesPerLine());
    }
    result.picture = picture;
    return result;
}
