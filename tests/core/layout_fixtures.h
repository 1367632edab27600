// Fixtures for the menu file layout tests, the menu file benchmark and the menu reader fuzzer's
// seeds: pictures with realistic content, a byte builder that writes menu files independently of
// the core's writer (so that hand-made and damaged files can be made value by value), and small
// helpers that read and write menus through the real primitives.
//
// No test framework here: the benchmark and the fuzz seed maker include this header too.
#pragma once

#include "mdlfilebin.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace layout_fixtures {

// --- pictures --------------------------------------------------------------------------------

// A picture like the ones menus hold: a diagonal gradient, a filled disc and a frame, with a
// little noise (deterministic for a seed). Not flat colour and not random bytes.
inline QImage MakePicture(int width, int height, std::uint32_t seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::uint32_t noise = seed * 2654435761u + 12345u;
    const int cx = width / 2 + int(seed % 7) - 3, cy = height / 2 + int(seed % 5) - 2;
    const int radius = std::max(1, std::min(width, height) / 3);
    auto clampByte = [](int v) { return std::clamp(v, 0, 255); };
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int r = width > 1 ? x * 255 / (width - 1) : 128;
            int g = height > 1 ? y * 255 / (height - 1) : 128;
            int b = int((seed * 53 + std::uint32_t(x + y) * 2) & 0xFF);
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= radius * radius) {
                r = 255 - r;
                g = (g + 96) & 0xFF;
                b = 40;
            }
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                r = g = b = 32;
            }
            noise = noise * 1664525u + 1013904223u;
            const int n = int((noise >> 24) & 7) - 3;
            line[x] = qRgb(clampByte(r + n), clampByte(g + n), clampByte(b + n));
        }
    }
    return picture;
}

// The large menu of the menu file benchmark: an 800 x 600 background and 100 graphical buttons
// with up, active and down pictures of 120 x 40, two frames each (601 pictures).
inline void MakeLargeMenu(TAVMenu &menu, TMenuLook &look)
{
    menu.MenuCaption = "Large menu";
    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(800, 600, 1));
    menu.ButtonCount = 100;
    for (int b = 1; b <= 100; ++b) {
        TAVButton &button = menu.Buttons[b];
        button.ButtonType = btGraphical;
        button.Command = "program" + QByteArray::number(b) + ".exe";
        look.ButtonPos[b] = QPoint(10 + (b % 5) * 150, 10 + (b / 5) * 28);
        for (int s = psUp; s <= psDown; ++s)
            for (int f = 0; f < 2; ++f)
                button.Pictures.set(s, f, MakePicture(120, 40, std::uint32_t(b * 16 + s * 4 + f)));
    }
}

// The same colours: equal size and equal red, green and blue in every pixel.
inline bool SamePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull() != b.isNull())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if ((p[col] & 0xFFFFFF) != (q[col] & 0xFFFFFF))
                return false;
    }
    return true;
}

// The picture's pixel words as a file stores them: rows top to bottom, bytes blue, green, red, 0.
inline QByteArray PixelWords(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray words;
    words.reserve(qsizetype(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t word = line[x] & 0xFFFFFFu;
            const char bytes[4] = {char(word & 0xFF), char(word >> 8 & 0xFF), char(word >> 16 & 0xFF), 0};
            words.append(bytes, 4);
        }
    }
    return words;
}

// --- files and little-endian words ----------------------------------------------------------

// A file's bytes (empty when it cannot be read).
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces a file's bytes; true when all were written.
inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// A 32-bit word as four little-endian bytes.
inline QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, reinterpret_cast<uchar *>(bytes.data()));
    return bytes;
}

// The little-endian 32-bit word at offset at.
inline quint32 U32At(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Lowers the file size limit of this process for the lifetime of the object, so that writes
// beyond it fail (works for root too); the signal such a write raises is ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

// --- a menu file made byte by byte -----------------------------------------------------------

struct TValue {
    char tag = 'I';            // 'S' text, 'I' TagInt, 'L' TagLong, or 'X' for a raw tag byte
    std::int32_t number = 0;   // also the tag byte for 'X'
    QByteArray text;
};

inline TValue S(const QByteArray &text) { return {'S', 0, text}; }
inline TValue I(std::int32_t number) { return {'I', number, {}}; }
inline TValue L(std::int32_t number) { return {'L', number, {}}; }

// The tags of the menu-level values 1-50 and the button values 1-26, in file order.
inline const char *MenuValueTags() { return "SISSLIIIIIIIIIIIIIIIIIIIIIIIIIISSLIIISLIIIIIIISSSS"; }
inline const char *ButtonValueTags() { return "SSSIIIIISIIISIISIIIIIIISSI"; }

// Menu-level values 1-46 (and 47-50 unless version 6), each different from a fresh record.
inline std::vector<TValue> SampleMenuValues(bool version6)
{
    std::vector<TValue> v = {
        S("Sample Menu"), I(plBottomRight), S("Pick one"),                 // 1-3
        S("Tahoma"), L(14), I(-1), I(0), I(-1),                            // 4-8
        I(0x12), I(0x34), I(0x56),                                         // 9-11
        I(21), I(22), I(230), I(40),                                       // 12-15
        I(taCenter), I(1), I(1),                                           // 16-18
        I(0xAB), I(0xCD), I(0xEF),                                         // 19-21
        I(300), I(10), I(300), I(30),                                      // 22-25
        I(2), I(12), I(400), I(200), I(150), I(1),                         // 26-31
        S("NULL"),                                                         // 32
        S("Verdana"), L(9), I(0), I(-1), I(0),                             // 33-37
        S("Georgia"), L(11), I(-1), I(-1), I(-1),                          // 38-42
        I(3), I(0x01), I(0x02), I(0x03),                                   // 43-46
    };
    if (!version6)
        for (int i = 0; i < 4; ++i)
            v.push_back(S(""));                                            // 47-50
    return v;
}

// Button values 1-15 (and 16-26 unless version 6) of a sample button numbered n.
inline std::vector<TValue> SampleButtonValues(int n, bool version6)
{
    std::vector<TValue> v = {
        S("setup" + QByteArray::number(n) + ".exe"), S("/quiet"), S("Installs part " + QByteArray::number(n)),
        I(10 * n), I(20 * n), I(-1), I(0), I(amCycleLoop), S("Q"), I(-1), I(-1), I(btGraphical),
        S("&Part " + QByteArray::number(n)), I(120), I(40),
    };
    if (!version6) {
        const std::vector<TValue> more = {
            S("Courier New"), I(12), I(0x00112233), I(taRightJustify), I(-1), I(0), I(-1),
            I(1), S("Acrobat Reader"), S("5.0"), I(1),
        };
        v.insert(v.end(), more.begin(), more.end());
    }
    return v;
}

class TMenuBytes {
public:
    QByteArray bytes;

    TMenuBytes &u8(int value) { bytes.append(char(value & 0xFF)); return *this; }
    TMenuBytes &u16(int value) { u8(value); u8(value >> 8); return *this; }
    TMenuBytes &u32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            u8(int(value >> (8 * i)));
        return *this;
    }
    TMenuBytes &i32(std::int32_t value) { return u32(std::uint32_t(value)); }
    TMenuBytes &raw(const QByteArray &data) { bytes.append(data); return *this; }

    TMenuBytes &header(int major, int buttons, int images, int format = 1, int minor = 0, int release = 0)
    {
        bytes.append("MENU", 4);
        return u8(format).u8(major).u8(minor).u8(release).u8(buttons).u16(images);
    }
    TMenuBytes &text(const QByteArray &t) { u8(TagString).u32(std::uint32_t(t.size())); return raw(t); }
    TMenuBytes &integer(std::int32_t v) { return u8(TagInt).u32(2).i32(v); }
    TMenuBytes &longint(std::int32_t v) { return u8(TagLong).u32(4).i32(v); }
    TMenuBytes &value(const TValue &v)
    {
        switch (v.tag) {
        case 'S': return text(v.text);
        case 'L': return longint(v.number);
        case 'X': return u8(v.number);
        default: return integer(v.number);
        }
    }
    TMenuBytes &values(const std::vector<TValue> &list)
    {
        for (const TValue &v : list)
            value(v);
        return *this;
    }
    TMenuBytes &imageRecord(int button, int state, std::int32_t frame, int kind = 1)
    {
        return u8(TagImage).u8(kind).u8(button).u8(state).i32(frame);
    }
    TMenuBytes &rawBlock(const QImage &picture)
    {
        i32(picture.width()).i32(picture.height());
        return raw(PixelWords(picture));
    }
    // A compressed block: W, H, N, U and the zlib stream of the pixel words at level 9.
    TMenuBytes &compressedBlock(const QImage &picture)
    {
        const QByteArray words = PixelWords(picture);
        i32(picture.width()).i32(picture.height());
        const QByteArray stream = Deflate(words);
        i32(std::int32_t(4 + stream.size())).u32(std::uint32_t(words.size()));
        return raw(stream);
    }
    TMenuBytes &picture(int button, int state, int frame, const QImage &p, bool rawBlock_)
    {
        imageRecord(button, state, frame);
        return rawBlock_ ? rawBlock(p) : compressedBlock(p);
    }

    static QByteArray Deflate(const QByteArray &data)
    {
        uLongf length = compressBound(uLong(data.size()));
        QByteArray out(qsizetype(length), '\0');
        compress2(reinterpret_cast<Bytef *>(out.data()), &length,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), 9);
        out.resize(qsizetype(length));
        return out;
    }
};

// --- going through the real primitives -------------------------------------------------------

struct TReadOutcome {
    bool headerAccepted = false;
    TMenuReadResult result;
    qint64 left = -1;            // bytes the reader left unread
    std::uint8_t error = 0;      // FileError afterwards
};

// Reads a whole menu file from bytes into menu and look, the way both programs do.
inline TReadOutcome ReadMenuBytes(const QByteArray &bytes, TAVMenu &menu, TMenuLook &look,
                                  const TMenuReadOptions &options = {})
{
    TReadOutcome outcome;
    FileError = 0;
    MenuFileStream = TFileStream::fromBytes(bytes);
    outcome.headerAccepted = ReadMenuHeader();
    if (outcome.headerAccepted)
        ReadMenuBody(menu, look, options, outcome.result);
    outcome.left = MenuFileStream ? MenuFileStream->remaining() : -1;
    CloseMenuFile();
    outcome.error = FileError;
    return outcome;
}

// Writes a menu through OpenMenuFile, WriteMenuBody and CloseMenuFile into a file of dir and
// returns its bytes (empty when nothing was written).
inline QByteArray WriteMenuBytes(const QTemporaryDir &dir, const TAVMenu &menu, const TMenuLook &look,
                                 TMenuWriteKind kind, const QString &name = QStringLiteral("menu.mnu"))
{
    const QString folder = dir.path() + QLatin1Char('/');
    FileError = 0;
    if (!OpenMenuFile(name, folder, TMenuFileAccess::Write))
        return {};
    WriteMenuBody(menu, look, kind);
    CloseMenuFile();
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace layout_fixtures
