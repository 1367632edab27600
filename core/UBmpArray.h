// Pixel arrays: a 32-bit bitmap, an array of pixel words addressed by column and row, and the
// two byte forms stored in menu files (raw and zlib-compressed pixel blocks).
//
// A pixel word reads $00RRGGBB (bytes blue, green, red, 0). Qt's RGB32 images carry 0xFF in
// the fourth byte: conversions mask it to 0 on the way in and set it on the way out.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

class TFileStream;

struct TBmpArray {
    std::vector<std::vector<std::uint32_t>> Pixels;   // [x][y], row 0 at the top
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    QImage Bitmap;                                     // RGB32
};

// Largest pixel count a block may declare (about 1 GiB of pixel words); more is damage.
constexpr std::int64_t MaxBlockPixels = std::int64_t(1) << 28;

// Decoded pixels one menu read may produce in all its blocks: 2^28 pixels, 1 GiB of pixel words
// (the pictures of the largest menus made are a few hundred megabytes). A compressed block
// expands up to about a thousand times, so without it a file of a few megabytes could make a
// reader take gigabytes; a block that would pass the budget is damage.
constexpr std::int64_t MenuPixelBudget = std::int64_t(1) << 28;

// What is left of one read's pixel budget. Each block takes its pixels before it is inflated or
// read; once a block has been refused, the budget is spent and every later block is refused too.
class TPixelBudget {
public:
    explicit TPixelBudget(std::int64_t pixels = MenuPixelBudget) : left_(pixels) {}
    bool take(std::int64_t pixels)
    {
        if (pixels < 0 || pixels > left_) {
            left_ = -1;
            return false;
        }
        left_ -= pixels;
        return true;
    }
    std::int64_t left() const { return left_ < 0 ? 0 : left_; }

private:
    std::int64_t left_;
};

// What a block reader may be given besides the stream: the read's pixel budget, and where the
// fourth bytes of the stored words go (one a pixel, row by row; left empty when all are 0).
struct TBlockReadExtras {
    TPixelBudget *Budget = nullptr;
    QByteArray *FourthBytes = nullptr;
};

void BmpArrayInit(TBmpArray &a);
// Pixels := the bitmap's words (any depth is converted first), sized [Width + 1][Height + 1].
void BitmapToBmpArray(TBmpArray &a);
// Bitmap := a Width x Height RGB32 image made from Pixels.
void BmpArrayToBitmap(TBmpArray &a);

// Writers; failures are the stream's sticky failure.
void BmpArraySaveRaw(TFileStream &stream, const TBmpArray &a);
void BmpArraySaveCompressed(TFileStream &stream, const TBmpArray &a);
// Readers: false for a damaged or short block (the array is then left as it was).
bool BmpArrayLoadRaw(TFileStream &stream, TBmpArray &a);
bool BmpArrayLoadCompressed(TFileStream &stream, TBmpArray &a);

// Whole-buffer forms: u32 length, then the zlib stream (level 9) of the bytes.
QByteArray CompressStream(const QByteArray &source);
// Inflates exactly the length at the start of source; false when damaged or not exactly that long.
bool DecompressStream(const QByteArray &source, QByteArray &destination);

// Fast paths used by the menu file primitives: straight between an image and a block. The
// writer puts fourthBytes (one a pixel, as a reader gave them) into the words of a picture
// without an alpha channel; the reader gives an RGB32 picture.
void WritePixelBlock(TFileStream &stream, const QImage &picture, bool raw, const QByteArray &fourthBytes = {});
bool ReadPixelBlock(TFileStream &stream, bool raw, QImage &picture, const TBlockReadExtras &extras = {});
