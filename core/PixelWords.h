// Internal to the core: the one conversion between Qt scan-line words and pixel words, shared
// by the pixel array, the pixel blocks and the shape string so that every route gives the same
// words.
//
// A pixel word reads $00RRGGBB with a fourth byte that is 0 for an opaque picture. Qt's RGB32
// images carry 0xFF in that byte (masked to 0). A picture with an alpha channel is taken as
// non-premultiplied ARGB32 and its fourth byte becomes 255 - alpha, so an opaque pixel still
// gives 0 and only a pixel that is not fully opaque carries a non-zero fourth byte.
#pragma once

#include <QImage>

#include <bit>
#include <cstddef>
#include <cstdint>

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

inline void toWords(const std::uint32_t *source, std::uint32_t *words, std::size_t count, bool alpha)
{
    if (alpha) {
        for (std::size_t i = 0; i < count; ++i)
            words[i] = source[i] ^ 0xFF000000u;
    } else {
        for (std::size_t i = 0; i < count; ++i)
            words[i] = source[i] & 0x00FFFFFFu;
    }
}

inline std::uint32_t toWord(std::uint32_t scanWord, bool alpha)
{
    return alpha ? scanWord ^ 0xFF000000u : scanWord & 0x00FFFFFFu;
}

// Pixel words to RGB32 scan-line words (in place allowed).
inline void toScanWords(const std::uint32_t *words, std::uint32_t *scan, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        scan[i] = words[i] | 0xFF000000u;
}

} // namespace pixelwords
