// Internal to the core: the one conversion between Qt scan-line words and pixel words, shared
// by the pixel array, the pixel blocks and the shape string so that every route gives the same
// words.
//
// A pixel word reads $00RRGGBB with a fourth byte that is 0 for an opaque picture. Qt's RGB32
// images carry 0xFF in that byte (masked to 0); a picture read from a file whose words carry
// other fourth bytes keeps them beside it (TPictureSet) and they are put back on the way out. A picture with an alpha channel is taken as
// non-premultiplied ARGB32 and its fourth byte becomes 255 - alpha, so an opaque pixel still
// gives 0 and only a pixel that is not fully opaque carries a non-zero fourth byte.
#pragma once

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little,
              "pixel words are stored in the machine's order, which must be little-endian");

namespace pixelwords {

// The picture in a 32-bit form whose scan-line words convert with toWords(); alpha tells which.
inline QImage wordSource(const QImage &picture, bool &alpha)
{
    switch (picture.format()) {
    case QImage::Format_Invalid:
        alpha = false;
        return QImage();
    case QImage::Format_RGB32:
        alpha = false;
        return picture;
    case QImage::Format_ARGB32:
        alpha = true;
        return picture;
    default:
        alpha = picture.hasAlphaChannel();
        return picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// count words of source, each and-ed with andMask and then xor-ed with xorMask, into out (any
// alignment). Four words at a time where the processor has SSE2 (every x86-64 one).
inline void maskWords(const std::uint32_t *source, void *out, std::size_t count,
                      std::uint32_t andMask, std::uint32_t xorMask)
{
    char *bytes = static_cast<char *>(out);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi32(int(andMask));
    const __m128i x = _mm_set1_epi32(int(xorMask));
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(bytes + 4 * i), _mm_xor_si128(_mm_and_si128(v, a), x));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t word = (source[i] & andMask) ^ xorMask;
        std::memcpy(bytes + 4 * i, &word, 4);
    }
}

inline void toWords(const std::uint32_t *source, std::uint32_t *words, std::size_t count, bool alpha)
{
    if (alpha)
        maskWords(source, words, count, 0xFFFFFFFFu, 0xFF000000u);
    else
        maskWords(source, words, count, 0x00FFFFFFu, 0);
}

// The same into bytes of any alignment (the write buffer of a stream).
inline void toWordBytes(const std::uint32_t *source, char *bytes, std::size_t count, bool alpha)
{
    if (alpha)
        maskWords(source, bytes, count, 0xFFFFFFFFu, 0xFF000000u);
    else
        maskWords(source, bytes, count, 0x00FFFFFFu, 0);
}

inline std::uint32_t toWord(std::uint32_t scanWord, bool alpha)
{
    return alpha ? scanWord ^ 0xFF000000u : scanWord & 0x00FFFFFFu;
}

// Pixel words to RGB32 scan-line words (in place allowed).
inline void toScanWords(const std::uint32_t *words, std::uint32_t *scan, std::size_t count)
{
    // (w & 0x00FFFFFF) ^ 0xFF000000 is w with its fourth byte set to 0xFF.
    maskWords(words, scan, count, 0x00FFFFFFu, 0xFF000000u);
}

// Whether any of the words has a fourth byte other than 0.
inline bool anyFourthByte(const std::uint32_t *words, std::size_t count)
{
    std::size_t i = 0;
    std::uint32_t seen = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4)
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i *>(words + i)));
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(lanes), any);
    seen = lanes[0] | lanes[1] | lanes[2] | lanes[3];
#endif
    for (; i < count; ++i)
        seen |= words[i];
    return (seen & 0xFF000000u) != 0;
}

// The fourth byte of each word, in order.
inline QByteArray fourthBytesOf(const std::uint32_t *words, std::size_t count)
{
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    char *out = bytes.data();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = char(words[i] >> 24);
    return bytes;
}

// RGB32 scan-line words with the fourth bytes they were read with (count of each) into pixel
// words at out (any alignment).
inline void toWordBytesWithFourth(const std::uint32_t *scan, const char *fourth, char *out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = (scan[i] & 0x00FFFFFFu) | std::uint32_t(std::uint8_t(fourth[i])) << 24;
        std::memcpy(out + 4 * i, &word, 4);
    }
}

// The words of a picture as a block stores them, converted run by run (rows one after another):
// Qt's fourth byte masked, or the fourth bytes the picture was read with put back. Made on the
// thread that owns the picture (other formats are converted then); converting only reads, so it
// may run on another thread afterwards.
class TWordSource {
public:
    TWordSource() = default;
    TWordSource(const QImage &picture, const QByteArray &fourthBytes)
    {
        source_ = wordSource(picture, alpha_);
        width_ = source_.isNull() ? 0 : source_.width();
        height_ = source_.isNull() ? 0 : source_.height();
        packed_ = count() && source_.bytesPerLine() == qsizetype(width_) * 4;
        if (!alpha_ && !fourthBytes.isEmpty() && std::size_t(fourthBytes.size()) == count())
            fourth_ = fourthBytes;
        if (count()) {
            // Taken now: the first non-const access of a shared picture copies it.
            first_ = source_.constBits();
            stride_ = source_.bytesPerLine();
        }
    }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::size_t count() const { return std::size_t(width_) * std::size_t(height_); }

    // Words first .. first + n - 1 into out (any alignment).
    void convert(std::size_t first, std::size_t n, char *out) const
    {
        while (n > 0) {
            const std::size_t y = first / std::size_t(width_), x = first % std::size_t(width_);
            const std::size_t take = packed_ ? n : std::min(n, std::size_t(width_) - x);
            const auto *scan = reinterpret_cast<const std::uint32_t *>(first_ + qsizetype(y) * stride_) + x;
            if (!fourth_.isEmpty())
                toWordBytesWithFourth(scan, fourth_.constData() + first, out, take);
            else
                toWordBytes(scan, out, take, alpha_);
            first += take;
            n -= take;
            out += 4 * take;
        }
    }

private:
    QImage source_;
    QByteArray fourth_;
    const uchar *first_ = nullptr;
    qsizetype stride_ = 0;
    bool alpha_ = false;
    bool packed_ = false;
    std::int32_t width_ = 0, height_ = 0;
};

} // namespace pixelwords
