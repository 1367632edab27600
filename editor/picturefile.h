// Reading a picture file whole, with the reason when it cannot be read and a cap on the memory
// its decoded picture may take.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct TPictureRead {
    QImage picture;          // null when the file could not be read or was over the cap
    QString reason;          // why it could not be read, one sentence
    bool overBudget = false; // the decoded picture, or the file, would take more than the cap
};

// Reads the picture at path by its content, whatever its name says: a bitmap, JPEG, PNG or GIF
// picture (the first picture of a GIF file), each with its own decoder and never another.
//
// Only a regular file is opened (a folder, device, pipe or socket is refused before anything
// blocks on it), and only the bytes its headers say the decoder needs are read: the headers,
// the rows or runs of a bitmap, the segments of a JPEG picture up to its end marker, the chunks
// of a PNG picture up to its end chunk, the blocks of a GIF file up to the end of its first
// picture. Those bytes are checked before anything is decoded, and the decoder gets just them.
//
// maxBytes caps the decoded picture at 4 bytes a pixel; a picture past it is not decoded. A file
// larger than any picture within that cap could need (LargestPictureFile) is refused without
// being read. Compressed data longer than any picture of its size could need are refused too.
//
// Refused, with the reason: a file that is no picture of those kinds; a width or height the
// decoder does not take; a bitmap of a kind it does not read (or would misread); data that end
// before the end of the picture, however much of it the decoder could show; and, as damaged,
// data that end early before an end marker that is in place: a JPEG scan that runs out (libjpeg
// decodes the scans to tell), a progressive JPEG picture whose coefficients do not get all their
// bits, a colour component that no scan codes, GIF codes that give fewer pixels than the picture
// has. No picture holds a pixel its file did not give (pixels that a bitmap's runs skip are
// colour 0). A bitmap stored top row first reads like any other.
TPictureRead ReadPictureFile(const QString &path, qint64 maxBytes);

// The largest file a picture of at most maxBytes (4 bytes a pixel) may take: the compressed data
// at 8 bytes a pixel, and room for what the file carries besides its pixels.
qint64 LargestPictureFile(qint64 maxBytes);

// The JPEG stream in data reaches the end marker after its last scan (the markers walked from
// the start; what follows the end marker does not count).
bool JpegDataComplete(const QByteArray &data);
