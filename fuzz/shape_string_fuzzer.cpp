// The shape string both ways. The input's first bytes make a picture (width, height, the
// transparent palette index, whether fourth bytes come with it) and the rest its pixels: the
// shape string made from it, read back as a window region, must cover exactly the picture's
// opaque pixels. The whole input read as a shape string must give a region inside the
// rectangle its two sizes name.
#include "ZindleUtils.h"
#include "mdlfilebin.h"
#include "shaperegion.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

int field(const QByteArray &text, int at)
{
    bool ok = false;
    const int value = text.mid(at, 4).toInt(&ok);
    return ok ? value : -1;
}

void ReadAsShapeString(const QByteArray &bytes)
{
    QRegion region;
    if (!ShapeStringToRegion(bytes, region)) {
        if (!region.isEmpty())
            __builtin_trap();   // a refused text gives no region
        return;
    }
    const int width = field(bytes, 0), height = field(bytes, 4);
    if (width < 0 || height < 0 || (!region.isEmpty() && !QRect(0, 0, width, height).contains(region.boundingRect())))
        __builtin_trap();
}

void PictureRoundTrip(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return;
    const int width = 1 + data[0] % 48;
    const int height = 1 + data[1] % 48;
    const int colourIndex = 1 + data[2] % 15;
    const bool withFourthBytes = data[3] & 1;
    data += 4;
    size -= 4;

    const std::uint32_t transparent = SwapRedBlue(std::uint32_t(QBColor(colourIndex)));   // 0x00RRGGBB
    QImage picture(width, height, QImage::Format_RGB32);
    QByteArray fourth;
    if (withFourthBytes)
        fourth.resize(qsizetype(width) * height);
    std::vector<bool> opaque(std::size_t(width) * std::size_t(height));
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each byte: low bit picks the transparent colour or a neighbour of it, the next bit
            // a fourth byte that is not 0.
            const std::uint8_t b = size ? data[at++ % size] : 0;
            const std::uint32_t word = b & 1 ? transparent ^ (std::uint32_t(b >> 2) | 1u) : transparent;
            picture.setPixel(x, y, 0xFF000000u | (word & 0xFFFFFFu));
            const bool stray = withFourthBytes && (b & 2);
            if (withFourthBytes)
                fourth[qsizetype(y) * width + x] = char(stray ? 1 + (b >> 2) % 255 : 0);
            opaque[std::size_t(y) * std::size_t(width) + std::size_t(x)] = (b & 1) || stray;
        }
    }
    QByteArray shape;
    MakeShapeString(picture, colourIndex, shape, fourth);
    QRegion region;
    if (!ShapeStringToRegion(shape, region))
        __builtin_trap();
    if (field(shape, 0) != width || field(shape, 4) != height)
        __builtin_trap();
    if (!region.isEmpty() && !QRect(0, 0, width, height).contains(region.boundingRect()))
        __builtin_trap();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (region.contains(QPoint(x, y)) != opaque[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ReadAsShapeString(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    PictureRoundTrip(data, size);
    return 0;
}
