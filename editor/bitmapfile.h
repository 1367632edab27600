// The layout of a bitmap (.bmp) file as its headers describe it, and whether its pixel data reach
// the end those headers promise. The rules are those of the bitmap decoder the editor reads with:
// the headers it takes, where it starts reading the pixels, the rows or runs it reads. The decoder
// itself takes a file cut short and leaves the rows it could not read as they were in memory;
// these checks keep such a file out. Nothing here allocates by what a header says.
#pragma once

#include <QByteArray>

enum TBitmapCompression { BitmapRows = 0, BitmapRuns8 = 1, BitmapRuns4 = 2, BitmapMasks = 3 };

// Why the first bytes of a file describe no bitmap the decoder reads.
enum class TBitmapRefusal {
    None,
    NotABitmap,   // no bitmap file header, or an info header of a size no bitmap has
    HeaderCut,    // the file ends inside its headers
    Kind,         // an info header, plane count, pixel depth, compression or colour count the
                  // decoder does not read (or would misread)
    Size,         // no width or no height, or more pixels than the decoder takes
};

struct TBitmapLayout {
    bool valid = false;     // the headers describe a bitmap the decoder reads
    TBitmapRefusal refusal = TBitmapRefusal::NotABitmap;   // None exactly when valid
    int width = 0;
    int height = 0;         // rows, always positive
    bool topDown = false;   // the file's first row is the picture's top row
    int bits = 0;           // 1, 4, 8, 16, 24 or 32 a pixel
    int compression = BitmapRows;
    qint64 dataStart = 0;   // where the decoder starts reading the pixel data
    qint64 rowBytes = 0;    // the bytes one stored row takes (padded to 4 bytes)

    bool runs() const { return compression == BitmapRuns8 || compression == BitmapRuns4; }
    // Where the last stored row ends (rows and masks; run-length data end at their own mark).
    qint64 rowsEnd() const { return dataStart + rowBytes * height; }
};

// The most bytes the headers, the colour masks and the colour table can take at the file's start.
constexpr qsizetype BitmapHeadBytes = 14 + 124 + 12 + 256 * 4;

// The layout from the first bytes of a file (up to BitmapHeadBytes of them; fewer when the file
// is shorter). Not valid, with the reason, for anything the decoder would refuse or misread by
// its headers: it reads the info headers of 12, 40, 64, 108 and 124 bytes; one of another size
// it would take for the oldest kind and read wrong. Run-length data are stored bottom row first
// only: a top-down bitmap of runs is of a kind it does not read.
TBitmapLayout BitmapLayout(const QByteArray &head);

// Walks the run-length pixel data of file from layout.dataStart. True when they reach their end:
// the end-of-bitmap mark, or a line end or jump past the last row. When pixels is given (height
// rows of bytesPerLine bytes, top row first), each pixel a run sets gets its colour index there
// (one byte a pixel); pixels the runs skip keep what the caller put there.
bool DecodeBitmapRuns(const QByteArray &file, const TBitmapLayout &layout, unsigned char *pixels = nullptr,
                      qsizetype bytesPerLine = 0);

// The whole bitmap file in data holds every row, or every run up to their end, that its headers
// promise. False for data the decoder would not read as a bitmap.
bool BitmapDataComplete(const QByteArray &data);
