// Reading picture files: the file opened only when it is a regular one, its kind told by its
// first bytes, its headers and data walked as far as they go, then the decoder of that kind over
// exactly the bytes that were walked.
#include "picturefile.h"

#include "bitmapfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Room for what a compressed picture file carries besides its pixels (colour profiles, camera
// data, comments, thumbnails).
constexpr qint64 MetadataBytes = qint64(16) << 20;
// The most compressed pixel data take for a pixel: 16-bit channels with alpha, stored as they
// are, take 8 bytes; 8-bit ones compressed badly take less.
constexpr qint64 CompressedPixelBytes = 8;
// The sizes the decoders take.
constexpr qint64 JpegMaxSide = 65500;
constexpr qint64 PngMaxSide = 1000000;

enum class TKind { None, Bitmap, Jpeg, Png, Gif };

enum class TOutcome { Whole, NotAPicture, Size, Kind, EndsEarly, TooLarge, Damaged, ReadFailed };

QString ReasonOf(TOutcome outcome)
{
    switch (outcome) {
    case TOutcome::NotAPicture:
        return QStringLiteral("The file is not a picture.");
    case TOutcome::Size:
        return QStringLiteral("The picture has a size the editor does not take.");
    case TOutcome::Kind:
        return QStringLiteral("The bitmap is of a kind the editor does not read.");
    case TOutcome::EndsEarly:
        return QStringLiteral("The picture data ends before the end of the picture.");
    case TOutcome::TooLarge:
        return QStringLiteral("The picture is too large.");
    case TOutcome::Whole:
    case TOutcome::Damaged:
    case TOutcome::ReadFailed:
        break;
    }
    return QStringLiteral("The picture data are damaged.");
}

QString ErrorText(int error)
{
    QString text = qt_error_string(error);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// A file descriptor, closed when it goes.
struct TFileHandle {
    int fd = -1;
    qint64 size = 0;
    ~TFileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens path for reading when it names a regular file. Nothing else is opened: a pipe would wait
// for a writer, a device might never end. The name is looked at again through the open file, as
// it may have been given to something else meanwhile (opened without waiting, so that is safe).
bool OpenRegularFile(const QString &path, TFileHandle &file, QString &reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        reason = ErrorText(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = QStringLiteral("The file is not a regular file.");
        return false;
    }
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        reason = ErrorText(errno);
        return false;
    }
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = QStringLiteral("The file is not a regular file.");
        return false;
    }
    file.size = status.st_size;
    return true;
}

// The first bytes of a file (or bytes already in memory), read as far as a walk over them asks
// and never past a limit the walk sets from what it has learnt.
class TPictureBytes {
public:
    explicit TPictureBytes(const QByteArray &data) : data_(data), size_(data.size()) {}
    TPictureBytes(int fd, qint64 size) : fd_(fd), size_(size) {}

    qint64 fileSize() const { return size_; }
    // Bytes past end are not read from the file.
    void setLimit(qint64 end) { limit_ = end; }
    // The first end bytes are in data(); false when the file is shorter, the limit lies before
    // end or reading failed (stopped() says which).
    bool need(qint64 end) { return end <= data_.size() || fetch(end); }
    unsigned char at(qint64 i) const { return static_cast<unsigned char>(data_[i]); }
    quint32 be16(qint64 i) const { return quint32(at(i)) << 8 | at(i + 1); }
    quint32 le16(qint64 i) const { return quint32(at(i + 1)) << 8 | at(i); }
    quint32 be32(qint64 i) const { return be16(i) << 16 | be16(i + 2); }
    QByteArray &data() { return data_; }
    // Why the last need() failed.
    TOutcome stopped() const
    {
        return error_ != 0 ? TOutcome::ReadFailed : pastLimit_ ? TOutcome::Damaged : TOutcome::EndsEarly;
    }
    int error() const { return error_; }

private:
    bool fetch(qint64 end);

    QByteArray data_;
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 limit_ = std::numeric_limits<qint64>::max();
    bool pastLimit_ = false;
    int error_ = 0;
};

bool TPictureBytes::fetch(qint64 end)
{
    if (fd_ < 0 || end > size_)
        return false;
    if (end > limit_) {
        pastLimit_ = true;
        return false;
    }
    // Ahead in growing steps (64 KiB at least, 16 MiB at most), within the file and the limit.
    const qint64 have = data_.size();
    const qint64 step = std::clamp(have, qint64(64) << 10, qint64(16) << 20);
    const qint64 target = std::max(end, std::min({have + step, size_, limit_}));
    data_.resize(target);
    qint64 got = have;
    while (got < target) {
        const ssize_t n = ::pread(fd_, data_.data() + got, std::size_t(target - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        if (n <= 0)
            break;
        got += n;
    }
    data_.resize(got);
    if (got < target && error_ == 0)
        size_ = got;   // the file got shorter since it was measured
    return end <= got;
}

TKind KindOf(const QByteArray &head)
{
    if (head.startsWith("BM"))
        return TKind::Bitmap;
    if (head.startsWith("\xFF\xD8"))
        return TKind::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return TKind::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return TKind::Gif;
    return TKind::None;
}

const char *DecoderOf(TKind kind)
{
    switch (kind) {
    case TKind::Bitmap:
        return "bmp";
    case TKind::Jpeg:
        return "jpeg";
    case TKind::Png:
        return "png";
    case TKind::Gif:
        return "gif";
    case TKind::None:
        break;
    }
    return "";
}

// The bytes compressed pixel data of a width x height picture may take, with what the file
// carries besides them.
qint64 CompressedLimit(qint64 width, qint64 height)
{
    return MetadataBytes + CompressedPixelBytes * width * height + CompressedPixelBytes * height;
}

bool OverBudget(qint64 width, qint64 height, qint64 maxBytes)
{
    return width * height * 4 > maxBytes;
}

// A bitmap: its headers, then every row, or the runs up to their end. end: the bytes the
// decoder gets.
TOutcome WalkBitmap(TPictureBytes &bytes, qint64 maxBytes, TBitmapLayout &layout, qint64 &end)
{
    bytes.need(std::min(bytes.fileSize(), qint64(BitmapHeadBytes)));
    layout = BitmapLayout(bytes.data().left(BitmapHeadBytes));
    switch (layout.refusal) {
    case TBitmapRefusal::None:
        break;
    case TBitmapRefusal::NotABitmap:
        return TOutcome::NotAPicture;
    case TBitmapRefusal::HeaderCut:
        return TOutcome::EndsEarly;
    case TBitmapRefusal::Kind:
        return TOutcome::Kind;
    case TBitmapRefusal::Size:
        return TOutcome::Size;
    }
    if (OverBudget(layout.width, layout.height, maxBytes))
        return TOutcome::TooLarge;
    if (!layout.runs()) {
        end = layout.rowsEnd();
        if (bytes.fileSize() < end)
            return TOutcome::EndsEarly;
        bytes.setLimit(end);
        return bytes.need(end) ? TOutcome::Whole : bytes.stopped();
    }
    // Runs take at most 2 bytes a pixel (runs of one pixel), jumps of one pixel 4; a line end for
    // each row and the end mark. Data that go on further are no picture of this size.
    const qint64 limit = layout.dataStart + 4 * qint64(layout.width) * layout.height + 2 * qint64(layout.height) + 2;
    bytes.setLimit(limit);
    bytes.need(std::min(bytes.fileSize(), limit));
    if (bytes.error() != 0)
        return TOutcome::ReadFailed;
    if (!DecodeBitmapRuns(bytes.data(), layout))
        return bytes.data().size() < bytes.fileSize() ? TOutcome::Damaged : TOutcome::EndsEarly;
    end = bytes.data().size();
    return TOutcome::Whole;
}

bool FrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ProgressiveFrameMarker(unsigned char marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// A JPEG stream: its segments, each scan's entropy-coded data, up to the end marker after a scan.
// Stray bytes between segments are passed over, as the decoder passes over them. A picture that
// is not progressive has each colour component coded whole in one scan: one that no scan names
// would be made up by the decoder.
TOutcome WalkJpeg(TPictureBytes &bytes, qint64 maxBytes, qint64 &end)
{
    if (!bytes.need(2) || bytes.at(0) != 0xFF || bytes.at(1) != 0xD8)
        return TOutcome::NotAPicture;
    bytes.setLimit(MetadataBytes);   // until the frame header gives the size
    qint64 pos = 2;
    bool frame = false, scan = false, progressive = false;
    std::bitset<256> inFrame, inScans;   // component ids
    for (;;) {
        if (!bytes.need(pos + 2))
            return bytes.stopped();
        if (bytes.at(pos) != 0xFF || bytes.at(pos + 1) == 0xFF || bytes.at(pos + 1) == 0x00) {
            ++pos;   // a stray byte, or fill before a marker
            continue;
        }
        const unsigned char marker = bytes.at(pos + 1);
        pos += 2;
        if (marker == 0xD9) {
            if (!scan)
                return TOutcome::EndsEarly;   // the stream ends before its picture
            if (!progressive && (inFrame & ~inScans).any())
                return TOutcome::Damaged;     // the scans of some components were left out
            end = pos;
            return TOutcome::Whole;
        }
        if (marker == 0xD8)
            return TOutcome::Damaged;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;   // markers without a segment
        if (!bytes.need(pos + 2))
            return bytes.stopped();
        const qint64 length = bytes.be16(pos);
        if (length < 2)
            return TOutcome::Damaged;
        if (FrameMarker(marker)) {
            if (length < 8)
                return TOutcome::Damaged;
            if (!bytes.need(pos + 7))
                return bytes.stopped();
            const qint64 height = bytes.be16(pos + 3), width = bytes.be16(pos + 5);
            if (width == 0 || height == 0 || width > JpegMaxSide || height > JpegMaxSide)
                return TOutcome::Size;
            if (OverBudget(width, height, maxBytes))
                return TOutcome::TooLarge;
            bytes.setLimit(CompressedLimit(width, height));
            frame = true;
            progressive = ProgressiveFrameMarker(marker);
        }
        const qint64 segment = pos;
        pos += length;
        if (!bytes.need(pos))
            return bytes.stopped();
        if (FrameMarker(marker)) {
            const int components = bytes.at(segment + 7);
            if (length < 8 + 3 * components)
                return TOutcome::Damaged;
            for (int i = 0; i < components; ++i)
                inFrame.set(bytes.at(segment + 8 + 3 * i));
        }
        if (marker != 0xDA)
            continue;
        if (!frame || length < 3 || length < 6 + 2 * bytes.at(segment + 2))
            return TOutcome::Damaged;
        for (int i = 0; i < bytes.at(segment + 2); ++i)
            inScans.set(bytes.at(segment + 3 + 2 * i));
        scan = true;
        // Entropy-coded data: a 0xFF there is followed by 0x00 (a stuffed byte) or by a restart
        // marker; any other marker ends the scan.
        for (;;) {
            if (!bytes.need(pos + 2))
                return bytes.stopped();
            const char *data = bytes.data().constData();
            const auto *mark = static_cast<const char *>(std::memchr(data + pos, 0xFF, std::size_t(bytes.data().size() - pos)));
            if (!mark) {
                pos = bytes.data().size();
                continue;
            }
            pos = mark - data;
            if (!bytes.need(pos + 2))
                return bytes.stopped();
            const unsigned char next = bytes.at(pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                pos += 2;
            else if (next == 0xFF)
                ++pos;
            else
                break;
        }
    }
}

// What libjpeg says while it checks a stream: its warnings that mean pixels were made up, and why
// it gave up. Its error manager comes first: libjpeg hands back only that.
struct TJpegCheck {
    jpeg_error_mgr manager;
    std::jmp_buf gaveUp;
    bool madeUp;        // a scan's data ran out, or could not be decoded
    bool outOfMemory;
};

[[noreturn]] void JpegGaveUp(j_common_ptr info)
{
    auto *check = reinterpret_cast<TJpegCheck *>(info->err);
    check->outOfMemory = info->err->msg_code == JERR_OUT_OF_MEMORY || info->err->msg_code == JERR_NO_BACKING_STORE;
    std::longjmp(check->gaveUp, 1);
}

void JpegMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;   // tracing
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:           // the data of a scan ran out before its last block
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:          // blocks between restart markers lost
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:    // a refinement of bits never given
    case JWRN_NOT_SEQUENTIAL:
        reinterpret_cast<TJpegCheck *>(info->err)->madeUp = true;
        break;
    default:
        break;   // stray bytes between segments, unknown versions: every pixel is still given
    }
}

void JpegSays(j_common_ptr) {}

// libjpeg decodes every coefficient of the JPEG stream in data: no scan runs out of data or holds
// data it cannot decode, and in a progressive picture every coefficient of every component gets
// all its bits. The pixels are made at an eighth of the size only; the coefficients are decoded
// whole all the same. libjpeg's memory is held to four times maxBytes (16 bytes a pixel, room for
// the coefficients of every component).
TOutcome CheckJpegScans(const QByteArray &data, qint64 maxBytes)
{
    jpeg_decompress_struct info;
    TJpegCheck check {};
    info.err = jpeg_std_error(&check.manager);
    check.manager.error_exit = JpegGaveUp;
    check.manager.emit_message = JpegMessage;
    check.manager.output_message = JpegSays;
    if (setjmp(check.gaveUp) != 0) {
        jpeg_destroy_decompress(&info);
        return check.outOfMemory ? TOutcome::TooLarge : TOutcome::Damaged;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = long(std::min<qint64>(4 * std::max<qint64>(maxBytes, 0) + (qint64(1) << 20),
                                                       std::numeric_limits<long>::max()));
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.do_block_smoothing = FALSE;
    // A picture of several scans is read whole here, into the coefficients.
    jpeg_start_decompress(&info);
    bool allBits = true;
    if (info.progressive_mode && info.coef_bits)
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                allBits = allBits && info.coef_bits[c][k] == 0;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return check.madeUp || !allBits ? TOutcome::Damaged : TOutcome::Whole;
}

// A PNG stream: its chunks from the header chunk up to the end chunk.
TOutcome WalkPng(TPictureBytes &bytes, qint64 maxBytes, qint64 &end)
{
    if (!bytes.need(8 + 8 + 8))
        return bytes.stopped();
    if (bytes.be32(8) != 13 || bytes.data().mid(12, 4) != "IHDR")
        return TOutcome::NotAPicture;
    const qint64 width = bytes.be32(16), height = bytes.be32(20);
    if (width == 0 || height == 0 || width > PngMaxSide || height > PngMaxSide)
        return TOutcome::Size;
    if (OverBudget(width, height, maxBytes))
        return TOutcome::TooLarge;
    bytes.setLimit(CompressedLimit(width, height));
    qint64 pos = 8;
    for (;;) {
        if (!bytes.need(pos + 8))
            return bytes.stopped();
        const qint64 length = bytes.be32(pos);
        if (length > 0x7FFFFFFF)
            return TOutcome::Damaged;
        const bool last = bytes.data().mid(pos + 4, 4) == "IEND";
        pos += 12 + length;   // length, type, data, check sum
        if (!bytes.need(pos))
            return bytes.stopped();
        if (last) {
            end = pos;
            return TOutcome::Whole;
        }
    }
}

// Whether the LZW codes in the data blocks of a GIF picture starting at blocks (a length byte,
// that many bytes, up to an empty block) give at least pixels pixels before their end code, the
// blocks' end, or a code that no table can hold yet (the decoder would make up the rest).
bool GifCodesGivePixels(const QByteArray &data, qint64 blocks, int codeSize, qint64 pixels)
{
    if (codeSize < 1 || codeSize > 11)
        return pixels == 0;
    const int clear = 1 << codeSize, endCode = clear + 1;
    constexpr int TableSize = 4096;
    std::array<int, TableSize> lengths{};   // the pixels each code of the table gives
    const auto lengthOf = [&](int code) { return code < clear ? 1 : lengths[std::size_t(code)]; };
    int next = endCode + 1, width = codeSize + 1, previous = -1;
    qint64 given = 0;
    quint32 bits = 0;
    int held = 0;
    qint64 at = blocks, blockEnd = blocks;   // the next byte, the end of its block
    while (given < pixels) {
        while (held < width) {
            if (at == blockEnd) {
                const int length = static_cast<unsigned char>(data[at]);
                if (length == 0)
                    return false;   // the blocks end before the picture
                blockEnd = at + 1 + length;
                ++at;
            }
            bits |= quint32(static_cast<unsigned char>(data[at++])) << held;
            held += 8;
        }
        const int code = int(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            next = endCode + 1;
            width = codeSize + 1;
            previous = -1;
            continue;
        }
        // The end code before the last pixel, or a code the table does not hold (yet): only the
        // code that the next entry will get may follow a code, and no table code a clear one.
        if (code == endCode || code > next || (code == next && previous < 0))
            return false;
        if (previous >= 0 && next < TableSize) {
            // The next entry: the previous code's pixels and one more.
            lengths[std::size_t(next)] = lengthOf(previous) + 1;
            if (++next == 1 << width && width < 12)
                ++width;
        }
        given += lengthOf(code);
        previous = code;
    }
    return true;
}

// A GIF stream: the screen descriptor with its colour table, the extensions before the first
// picture, then that picture with its colour table and its data blocks up to their terminator.
TOutcome WalkGif(TPictureBytes &bytes, qint64 maxBytes, qint64 &end)
{
    if (!bytes.need(13))
        return bytes.stopped();
    const qint64 width = bytes.le16(6), height = bytes.le16(8);
    if (width == 0 || height == 0)
        return TOutcome::Size;
    if (OverBudget(width, height, maxBytes))
        return TOutcome::TooLarge;
    bytes.setLimit(CompressedLimit(width, height));
    const auto colourTable = [&bytes](qint64 packedAt) -> qint64 {
        const unsigned char packed = bytes.at(packedAt);
        return packed & 0x80 ? qint64(3) << ((packed & 7) + 1) : 0;
    };
    qint64 pos = 13 + colourTable(10);
    // Data blocks: a length byte, that many bytes; an empty block ends them.
    const auto skipBlocks = [&bytes, &pos]() {
        for (;;) {
            if (!bytes.need(pos + 1))
                return false;
            const int length = bytes.at(pos);
            pos += 1 + length;
            if (length == 0)
                return true;
        }
    };
    for (;;) {
        if (!bytes.need(pos + 1))
            return bytes.stopped();
        const unsigned char introducer = bytes.at(pos);
        if (introducer == 0x21) {   // an extension: its label, then its blocks
            pos += 2;
            if (!skipBlocks())
                return bytes.stopped();
        } else if (introducer == 0x2C) {   // a picture: its descriptor, colour table, code size, blocks
            if (!bytes.need(pos + 10))
                return bytes.stopped();
            const qint64 pixels = qint64(bytes.le16(pos + 5)) * bytes.le16(pos + 7);
            pos += 10 + colourTable(pos + 9);
            if (!bytes.need(pos + 1))
                return bytes.stopped();
            const int codeSize = bytes.at(pos);
            pos += 1;
            const qint64 blocks = pos;
            if (!skipBlocks())
                return bytes.stopped();
            end = pos;
            return GifCodesGivePixels(bytes.data(), blocks, codeSize, pixels) ? TOutcome::Whole : TOutcome::Damaged;
        } else {
            return TOutcome::NotAPicture;   // the trailer before any picture, or no block at all
        }
    }
}

// The allocation the decoder may make (in MiB): room for 8 bytes a pixel within the budget.
int AllocationLimit(qint64 maxBytes)
{
    const qint64 mib = (2 * std::max<qint64>(maxBytes, 0) + (qint64(1) << 20) - 1) >> 20;
    return int(std::clamp<qint64>(mib, 1, std::numeric_limits<int>::max()));
}

} // namespace

qint64 LargestPictureFile(qint64 maxBytes)
{
    return MetadataBytes + std::max<qint64>(maxBytes, 0) / 4 * CompressedPixelBytes;
}

bool JpegDataComplete(const QByteArray &data)
{
    TPictureBytes bytes(data);
    qint64 end = 0;
    return WalkJpeg(bytes, std::numeric_limits<qint64>::max() / 8, end) == TOutcome::Whole;
}

TPictureRead ReadPictureFile(const QString &path, qint64 maxBytes)
{
    TPictureRead result;
    const auto refuse = [&result](TOutcome outcome, int error = 0) {
        result.reason = outcome == TOutcome::ReadFailed ? ErrorText(error) : ReasonOf(outcome);
        result.overBudget = outcome == TOutcome::TooLarge;
        return result;
    };
    TFileHandle file;
    if (!OpenRegularFile(path, file, result.reason))
        return result;
    if (file.size > LargestPictureFile(maxBytes))
        return refuse(TOutcome::TooLarge);

    TPictureBytes bytes(file.fd, file.size);
    bytes.need(std::min<qint64>(file.size, 8));
    const TKind kind = KindOf(bytes.data());
    TBitmapLayout bitmap;
    qint64 end = 0;
    TOutcome outcome = TOutcome::NotAPicture;
    switch (kind) {
    case TKind::Bitmap:
        outcome = WalkBitmap(bytes, maxBytes, bitmap, end);
        break;
    case TKind::Jpeg:
        outcome = WalkJpeg(bytes, maxBytes, end);
        break;
    case TKind::Png:
        outcome = WalkPng(bytes, maxBytes, end);
        break;
    case TKind::Gif:
        outcome = WalkGif(bytes, maxBytes, end);
        break;
    case TKind::None:
        if (bytes.error() != 0)
            outcome = TOutcome::ReadFailed;
        break;
    }
    if (outcome != TOutcome::Whole)
        return refuse(outcome, bytes.error());

    // The decoder of that kind, and no other, over the bytes walked.
    QByteArray &data = bytes.data();
    data.truncate(end);
    // A JPEG stream reaches its end marker also where a scan's data ended early: libjpeg, the
    // decoder Qt uses, says whether each scan gave all its blocks and bits.
    if (kind == TKind::Jpeg) {
        outcome = CheckJpegScans(data, maxBytes);
        if (outcome != TOutcome::Whole)
            return refuse(outcome);
    }
    if (kind == TKind::Gif)
        data.append(';');   // the stream's trailer after its first picture
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, DecoderOf(kind));
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(AllocationLimit(maxBytes));
    QSize size = reader.size();
    // The bitmap decoder gives a top-down bitmap's height as its header has it, negative; it reads
    // the rows top row first all the same.
    if (kind == TKind::Bitmap && bitmap.topDown && size == QSize(bitmap.width, -bitmap.height))
        size.setHeight(bitmap.height);
    if (!size.isValid() || size.isEmpty())
        return refuse(TOutcome::Damaged);
    if (OverBudget(size.width(), size.height(), maxBytes))
        return refuse(TOutcome::TooLarge);
    QImage picture;
    if (!reader.read(&picture) || picture.size() != size)
        return refuse(TOutcome::Damaged);
    if (kind == TKind::Bitmap && bitmap.runs()) {
        // The decoder leaves the pixels that the runs skip as they were in memory: the runs are
        // drawn again over colour index 0.
        if (picture.format() != QImage::Format_Indexed8 || picture.size() != QSize(bitmap.width, bitmap.height))
            return refuse(TOutcome::Damaged);
        picture.fill(0);
        DecodeBitmapRuns(data, bitmap, picture.bits(), picture.bytesPerLine());
    }
    result.picture = picture;
    return result;
}
