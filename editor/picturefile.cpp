// Reading picture files.
#include "picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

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

TPictureRead ReadPictureFile(const QString &path, qint64 maxBytes)
{
    TPictureRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = file.errorString();
        return result;
    }
    // A JPEG picture is read whole first, to see that its data reach its end; any other picture
    // is decoded straight from the file.
    QByteArray data;
    QBuffer buffer(&data);
    const bool jpeg = file.peek(2) == QByteArray("\xFF\xD8", 2);
    if (jpeg) {
        data = file.readAll();
        file.close();
        buffer.open(QIODevice::ReadOnly);
    }
    QImageReader reader(jpeg ? static_cast<QIODevice *>(&buffer) : static_cast<QIODevice *>(&file));
    const QSize size = reader.size();
    if (!size.isValid() || reader.format().isEmpty()) {
        result.reason = reader.errorString();
        return result;
    }
    if (qint64(size.width()) * size.height() * 4 > maxBytes) {
        result.overBudget = true;
        result.reason = QStringLiteral("The picture is too large.");
        return result;
    }
    if (jpeg && !JpegDataComplete(data)) {
        result.reason = QStringLiteral("The picture data ends before the end of the picture.");
        return result;
    }
    reader.setAllocationLimit(0);   // the cap above applies instead
    QImage picture;
    if (!reader.read(&picture)) {
        result.reason = reader.errorString();
        return result;
    }
    result.picture = picture;
    return result;
}
