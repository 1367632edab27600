// Reading a bitmap or JPEG picture file whole, with the reason when it cannot be read and a cap
// on the memory its decoded picture may take.
#pragma once

#include <QImage>
#include <QString>

struct TPictureRead {
    QImage picture;          // null when the file could not be read or was over the cap
    QString reason;          // why it could not be read (the reader's own words where it has them)
    bool overBudget = false; // the decoded picture would take more than the cap
};

// Reads the picture at path by its content (whatever its extension says), or only with the
// decoder of format ("bmp", "jpeg") when one is given. A picture whose decoded size (4 bytes a
// pixel) would exceed maxBytes is not decoded. A picture whose data end early counts as
// unreadable, however much of it the decoder could show: a JPEG picture without its end marker,
// a bitmap without every row its headers promise or whose runs do not reach their end. No
// picture holds a pixel its file did not give (pixels that a bitmap's runs skip are colour 0).
TPictureRead ReadPictureFile(const QString &path, qint64 maxBytes, const QByteArray &format = {});

// The picture in data ends with the end marker after its last scan (the data is a JPEG stream).
bool JpegDataComplete(const QByteArray &data);
