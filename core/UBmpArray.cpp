// Pixel arrays and the two pixel block forms of the menu file.
//
// Raw block:        i32 W, i32 H, 4*W*H bytes of pixel words (row 0 first, columns left to right).
// Compressed block: i32 W, i32 H, i32 N, then N bytes: u32 U (= 4*W*H) and the zlib stream of
//                   the U bytes of pixel words. N lets a reader take exactly the block.
//
// Every reader checks each size against what the stream still holds before it allocates, and
// leaves its target as it was when the block is damaged.
#include "UBmpArray.h"

#include "BlockCodec.h"
#include "PixelWords.h"
#include "mdlfilebin.h"

#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Reused between pictures: the flat pixel words and the compressed bytes.
std::vector<std::uint32_t> &flatWords()
{
    static std::vector<std::uint32_t> words;
    return words;
}

QByteArray &blockBytes()
{
    static QByteArray bytes;
    return bytes;
}

bool validSize(std::int64_t w, std::int64_t h)
{
    return w > 0 && h > 0 && w * h <= MaxBlockPixels;
}

// Deflate never shrinks data by more than about 1032 to 1; a length beyond that cannot be
// what the compressed bytes hold, so nothing that large is allocated for them.
bool plausibleInflatedLength(std::uint64_t inflated, std::uint64_t compressed)
{
    return inflated <= compressed * 1040 + 1024;
}

bool readI32(TFileStream &stream, std::int32_t &value)
{
    unsigned char b[4];
    if (!stream.read(b, 4))
        return false;
    value = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                         | std::uint32_t(b[3]) << 24);
    return true;
}

void putI32(char *out, std::uint32_t value)
{
    out[0] = char(value & 0xFF);
    out[1] = char((value >> 8) & 0xFF);
    out[2] = char((value >> 16) & 0xFF);
    out[3] = char((value >> 24) & 0xFF);
}

std::uint32_t getU32(const char *in)
{
    const auto *b = reinterpret_cast<const unsigned char *>(in);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
           | std::uint32_t(b[3]) << 24;
}

// Fills in the first 16 bytes of a compressed block whose zlib stream follows them in out:
// W, H, N (U and the stream) and U, the unpacked length.
void putCompressedHead(QByteArray &out, int width, int height, std::size_t unpacked)
{
    putI32(out.data(), std::uint32_t(width));
    putI32(out.data() + 4, std::uint32_t(height));
    putI32(out.data() + 8, std::uint32_t(out.size() - 12));
    putI32(out.data() + 12, std::uint32_t(unpacked));
}

// One deflate state (level 9, zlib's default window and memory level, as compress2 sets up)
// and one inflate state for all blocks: each block resets it instead of allocating and clearing
// a new one, which gives the same bytes.
struct TZlibStates {
    z_stream deflater{};
    z_stream inflater{};
    bool deflaterReady = false;
    bool inflaterReady = false;
    // Pixel words converted for deflate a cache-sized piece at a time; made on a thread's first
    // encode, so threads that never code a block do not carry it.
    std::vector<std::uint32_t> piece;
    TZlibStates()
    {
        deflaterReady = deflateInit(&deflater, Z_BEST_COMPRESSION) == Z_OK;
        inflaterReady = inflateInit(&inflater) == Z_OK;
    }
    ~TZlibStates()
    {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

// Each thread that codes blocks has its own.
TZlibStates &zlibStates()
{
    thread_local TZlibStates states;
    return states;
}

constexpr std::size_t MaxZlibChunk = std::numeric_limits<uInt>::max();

// Once zlib has used up its last chunk of input or output space (avail), hands it the next one
// from what is left: at most MaxZlibChunk bytes.
void nextZlibChunk(uInt &avail, std::size_t &left)
{
    if (avail == 0) {
        avail = uInt(std::min(left, MaxZlibChunk));
        left -= avail;
    }
}

// Appends to out at offset the zlib stream (level 9) of length bytes that nextPiece(data, size)
// hands over piece by piece; a piece is asked for only when the one before is consumed, so the
// pieces may share one buffer. The stream is the same whatever the pieces. False only when zlib
// fails (memory).
template<typename NextPiece>
bool deflatePieces(std::size_t length, QByteArray &out, qsizetype offset, NextPiece nextPiece)
{
    TZlibStates &states = zlibStates();
    z_stream &z = states.deflater;
    if (!states.deflaterReady || deflateReset(&z) != Z_OK) {
        out.resize(offset);
        return false;
    }
    const std::size_t bound = deflateBound(&z, uLong(length));
    out.resize(offset + qsizetype(bound));
    std::size_t outLeft = bound, inLeft = length, pieceLeft = 0;
    const Bytef *piece = nullptr;
    z.next_out = reinterpret_cast<Bytef *>(out.data() + offset);
    z.avail_in = 0;
    z.avail_out = 0;
    int rc = Z_OK;
    do {
        nextZlibChunk(z.avail_out, outLeft);
        if (z.avail_in == 0 && inLeft > 0) {
            if (pieceLeft == 0) {
                const void *data = nullptr;
                nextPiece(data, pieceLeft);
                piece = static_cast<const Bytef *>(data);
                pieceLeft = std::min(pieceLeft, inLeft);
            }
            z.next_in = const_cast<Bytef *>(piece);
            z.avail_in = uInt(std::min(pieceLeft, MaxZlibChunk));
            piece += z.avail_in;
            pieceLeft -= z.avail_in;
            inLeft -= z.avail_in;
        }
        rc = deflate(&z, inLeft ? Z_NO_FLUSH : Z_FINISH);
    } while (rc == Z_OK);
    if (rc != Z_STREAM_END) {
        out.resize(offset);
        return false;
    }
    out.resize(offset + qsizetype(z.total_out));
    return true;
}

// Appends the zlib stream (level 9) of the bytes to out at offset.
bool deflateInto(const void *data, std::size_t length, QByteArray &out, qsizetype offset)
{
    return deflatePieces(length, out, offset, [&](const void *&piece, std::size_t &size) {
        piece = data;
        size = length;
    });
}

// Inflates a zlib stream into exactly length bytes at target: false unless the stream is whole,
// undamaged and gives exactly that many bytes (bytes after the end of the stream are ignored).
bool inflateExactly(const char *zdata, std::size_t zlength, void *target, std::size_t length)
{
    TZlibStates &states = zlibStates();
    z_stream &z = states.inflater;
    if (!states.inflaterReady || inflateReset(&z) != Z_OK)
        return false;
    // With nothing to produce, one spare byte shows whether the stream holds more than nothing.
    unsigned char spare = 0;
    std::size_t outLeft = length ? length : 1, inLeft = zlength;
    z.next_out = length ? static_cast<Bytef *>(target) : &spare;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zdata));
    z.avail_in = 0;
    z.avail_out = 0;
    int rc = Z_OK;
    do {
        nextZlibChunk(z.avail_out, outLeft);
        nextZlibChunk(z.avail_in, inLeft);
        rc = inflate(&z, Z_NO_FLUSH);
    } while (rc == Z_OK);
    return rc == Z_STREAM_END && z.total_out == length;
}

// Writes a whole block (raw or compressed) of w x h words with one stream write.
void writeBlock(TFileStream &stream, std::int32_t w, std::int32_t h, const std::uint32_t *words,
                std::size_t count, bool raw)
{
    QByteArray &out = blockBytes();
    const std::size_t bytes = count * 4;
    if (raw) {
        char head[8];
        putI32(head, std::uint32_t(w));
        putI32(head + 4, std::uint32_t(h));
        stream.write(head, 8);
        if (bytes)
            stream.write(words, qint64(bytes));
        return;
    }
    out.resize(16);
    if (!deflateInto(words, bytes, out, 16)) {
        FileError = 1;
        out.resize(16);
    }
    putCompressedHead(out, w, h, bytes);
    stream.write(out.constData(), out.size());
}

// The words of a stored array, row by row; cells the array lacks count as 0.
void gatherWords(const TBmpArray &a, std::vector<std::uint32_t> &words)
{
    const std::int64_t w = a.Width > 0 ? a.Width : 0;
    const std::int64_t h = a.Height > 0 ? a.Height : 0;
    words.assign(std::size_t(w * h), 0);
    for (std::int64_t x = 0; x < w && std::size_t(x) < a.Pixels.size(); ++x) {
        const auto &column = a.Pixels[std::size_t(x)];
        const std::int64_t rows = std::min<std::int64_t>(h, std::int64_t(column.size()));
        for (std::int64_t y = 0; y < rows; ++y)
            words[std::size_t(y * w + x)] = column[std::size_t(y)];
    }
}

void scatterWords(const std::uint32_t *words, std::int32_t w, std::int32_t h, TBmpArray &a)
{
    std::vector<std::vector<std::uint32_t>> pixels(std::size_t(w), std::vector<std::uint32_t>(std::size_t(h), 0u));
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t *row = words + std::size_t(y) * std::size_t(w);
        for (std::int32_t x = 0; x < w; ++x)
            pixels[std::size_t(x)][std::size_t(y)] = row[x];
    }
    a.Pixels.swap(pixels);
    a.Width = w;
    a.Height = h;
}

} // namespace

void BmpArrayInit(TBmpArray &a)
{
    a.Bitmap = QImage();
    if (a.Width > 0 && a.Height > 0 && validSize(a.Width, a.Height)) {
        a.Bitmap = QImage(a.Width, a.Height, QImage::Format_RGB32);
        if (!a.Bitmap.isNull())
            a.Bitmap.fill(0xFF000000u);
        a.Pixels.assign(std::size_t(a.Width), std::vector<std::uint32_t>(std::size_t(a.Height)));
    }
}

void BitmapToBmpArray(TBmpArray &a)
{
    bool alpha = false;
    const QImage source = pixelwords::wordSource(a.Bitmap, alpha);
    const std::int32_t w = source.isNull() ? 0 : source.width();
    const std::int32_t h = source.isNull() ? 0 : source.height();
    a.Width = w;
    a.Height = h;
    // One spare column and row beyond the picture; a reused array keeps what they held.
    a.Pixels.resize(std::size_t(w) + 1);
    for (auto &column : a.Pixels)
        column.resize(std::size_t(h) + 1);
    for (std::int32_t y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y));
        for (std::int32_t x = 0; x < w; ++x)
            a.Pixels[std::size_t(x)][std::size_t(y)] = pixelwords::toWord(line[x], alpha);
    }
}

void BmpArrayToBitmap(TBmpArray &a)
{
    if (!validSize(a.Width, a.Height)) {
        a.Bitmap = QImage();
        return;
    }
    QImage image(a.Width, a.Height, QImage::Format_RGB32);
    if (image.isNull()) {
        a.Bitmap = QImage();
        return;
    }
    image.fill(0xFF000000u);
    const std::size_t columns = std::min(a.Pixels.size(), std::size_t(a.Width));
    for (std::int32_t y = 0; y < a.Height; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (std::size_t x = 0; x < columns; ++x) {
            const auto &column = a.Pixels[x];
            if (std::size_t(y) < column.size())
                line[x] = column[std::size_t(y)] | 0xFF000000u;
        }
    }
    a.Bitmap = image;
}

void BmpArraySaveRaw(TFileStream &stream, const TBmpArray &a)
{
    auto &words = flatWords();
    gatherWords(a, words);
    writeBlock(stream, a.Width, a.Height, words.data(), words.size(), true);
}

void BmpArraySaveCompressed(TFileStream &stream, const TBmpArray &a)
{
    auto &words = flatWords();
    gatherWords(a, words);
    writeBlock(stream, a.Width, a.Height, words.data(), words.size(), false);
}

bool BmpArrayLoadRaw(TFileStream &stream, TBmpArray &a)
{
    std::int32_t w = 0, h = 0;
    if (!readI32(stream, w) || !readI32(stream, h) || !validSize(w, h))
        return false;
    const std::int64_t bytes = 4 * std::int64_t(w) * h;
    if (bytes > stream.remaining())
        return false;
    auto &words = flatWords();
    words.resize(std::size_t(w) * std::size_t(h));
    if (!stream.read(words.data(), bytes))
        return false;
    scatterWords(words.data(), w, h, a);
    return true;
}

bool BmpArrayLoadCompressed(TFileStream &stream, TBmpArray &a)
{
    TBlockDecoder decoder;
    if (!decoder.read(stream, nullptr) || !decoder.decode(true))
        return false;
    // The stored words, fourth bytes included.
    const pixelwords::TWordSource stored(decoder.picture, decoder.fourthBytes);
    auto &words = flatWords();
    words.resize(stored.count());
    stored.convert(0, stored.count(), reinterpret_cast<char *>(words.data()));
    scatterWords(words.data(), stored.width(), stored.height(), a);
    return true;
}

QByteArray CompressStream(const QByteArray &source)
{
    QByteArray out(4, '\0');
    putI32(out.data(), std::uint32_t(source.size()));
    if (!deflateInto(source.constData(), std::size_t(source.size()), out, 4))
        return QByteArray();
    return out;
}

bool DecompressStream(const QByteArray &source, QByteArray &destination)
{
    if (source.size() < 4)
        return false;
    const std::uint64_t u = getU32(source.constData());
    const std::uint64_t zlength = std::uint64_t(source.size() - 4);
    if (!plausibleInflatedLength(u, zlength) || u > std::uint64_t(std::numeric_limits<qsizetype>::max()))
        return false;
    QByteArray out;
    out.resize(qsizetype(u));
    if (!inflateExactly(source.constData() + 4, std::size_t(zlength), out.data(), std::size_t(u)))
        return false;
    destination = out;
    return true;
}

namespace {
// The size of the pictures whose blocks fail to code (tests); 0 x 0: none. Set only while no
// block is being coded.
std::int32_t failingWidth = 0, failingHeight = 0;

bool codingFails(std::int32_t width, std::int32_t height)
{
    return failingWidth > 0 && width == failingWidth && height == failingHeight;
}
} // namespace

TScopedBlockCodingFailure::TScopedBlockCodingFailure(int width, int height)
{
    failingWidth = width;
    failingHeight = height;
}

TScopedBlockCodingFailure::~TScopedBlockCodingFailure()
{
    failingWidth = 0;
    failingHeight = 0;
}

bool TBlockEncoder::encode()
{
    const std::size_t count = words_.count();
    // The words are converted a cache-sized piece at a time and each piece goes straight on to
    // deflate: no pass over a copy of the whole picture.
    constexpr std::size_t PieceWords = 16384;
    std::vector<std::uint32_t> &piece = zlibStates().piece;
    piece.resize(PieceWords);
    block_.resize(16);
    std::size_t done = 0;
    const bool deflated = !codingFails(words_.width(), words_.height())
        && deflatePieces(count * 4, block_, 16, [&](const void *&data, std::size_t &size) {
               const std::size_t take = std::min(PieceWords, count - done);
               words_.convert(done, take, reinterpret_cast<char *>(piece.data()));
               done += take;
               data = piece.data();
               size = take * 4;
           });
    if (!deflated)
        block_.resize(16);
    putCompressedHead(block_, words_.width(), words_.height(), count * 4);
    return deflated;
}

bool TBlockDecoder::read(TFileStream &stream, TPixelBudget *budget)
{
    std::int32_t n = 0;
    if (!readI32(stream, width_) || !readI32(stream, height_) || !readI32(stream, n) || n < 4
        || n > stream.remaining())
        return false;
    stream_.resize(n);
    if (!stream.read(stream_.data(), n) || !validSize(width_, height_))
        return false;
    const std::uint64_t u = getU32(stream_.constData());
    if (u != 4 * std::uint64_t(width_) * std::uint64_t(height_)
        || !plausibleInflatedLength(u, std::uint64_t(n - 4)))
        return false;
    if (budget && !budget->take(std::int64_t(width_) * height_))
        return false;
    picture = QImage(width_, height_, QImage::Format_RGB32);
    if (picture.isNull() || picture.bytesPerLine() != qsizetype(width_) * 4)
        return false;
    words_ = reinterpret_cast<std::uint32_t *>(picture.bits());   // here: bits() may copy
    return true;
}

bool TBlockDecoder::decode(bool keepFourthBytes)
{
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    if (!words_ || codingFails(width_, height_)
        || !inflateExactly(stream_.constData() + 4, std::size_t(stream_.size() - 4), words_, count * 4))
        return false;
    stream_ = QByteArray();   // a finished block waiting for its turn holds only its picture
    if (keepFourthBytes && pixelwords::anyFourthByte(words_, count))
        fourthBytes = pixelwords::fourthBytesOf(words_, count);
    pixelwords::toScanWords(words_, words_, count);
    return true;
}

void WritePixelBlock(TFileStream &stream, const QImage &picture, bool raw, const QByteArray &fourthBytes)
{
    if (!raw) {
        TBlockEncoder encoder(picture, fourthBytes);
        if (!encoder.encode())
            FileError = 1;
        stream.write(encoder.block().constData(), encoder.block().size());
        return;
    }
    const pixelwords::TWordSource words(picture, fourthBytes);
    const std::int32_t w = words.width(), h = words.height();
    const std::size_t count = words.count();
    char head[8];
    putI32(head, std::uint32_t(w));
    putI32(head + 4, std::uint32_t(h));
    stream.write(head, 8);
    // Raw words are converted straight into the stream's write buffer.
    constexpr std::size_t SpaceWords = std::size_t(TFileStream::WriteSpaceLimit / 4);
    for (std::size_t done = 0; done < count; done += SpaceWords) {
        const std::size_t take = std::min(SpaceWords, count - done);
        char *space = stream.appendSpace(qint64(take * 4));
        if (!space)
            return;
        words.convert(done, take, space);
    }
}

bool ReadPixelBlock(TFileStream &stream, bool raw, QImage &picture, const TBlockReadExtras &extras)
{
    if (!raw) {
        TBlockDecoder decoder;
        if (!decoder.read(stream, extras.Budget) || !decoder.decode(extras.FourthBytes != nullptr))
            return false;
        if (extras.FourthBytes)
            *extras.FourthBytes = decoder.fourthBytes;
        picture = decoder.picture;
        return true;
    }
    std::int32_t w = 0, h = 0;
    if (!readI32(stream, w) || !readI32(stream, h) || !validSize(w, h))
        return false;
    const std::int64_t bytes = 4 * std::int64_t(w) * h;
    if (bytes > stream.remaining())
        return false;
    if (extras.Budget && !extras.Budget->take(std::int64_t(w) * h))
        return false;
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull() || image.bytesPerLine() != qsizetype(w) * 4)
        return false;
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    if (!stream.read(bits, bytes))
        return false;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    if (extras.FourthBytes) {
        if (pixelwords::anyFourthByte(bits, count))
            *extras.FourthBytes = pixelwords::fourthBytesOf(bits, count);
        else
            extras.FourthBytes->clear();
    }
    pixelwords::toScanWords(bits, bits, count);
    picture = image;
    return true;
}
