// Pixel arrays for AutoSeek's tests and benchmark: noise with a gradient under it, cut-outs of
// a background, one colour, and per-column grey levels.
#pragma once

#include "UBmpArray.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace seek_fixtures {

inline TBmpArray MakeArray(int width, int height, const std::function<std::uint32_t(int x, int y)> &word)
{
    TBmpArray a;
    a.Width = width;
    a.Height = height;
    a.Pixels.assign(std::size_t(std::max(width, 0)), std::vector<std::uint32_t>(std::size_t(std::max(height, 0))));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            a.Pixels[std::size_t(x)][std::size_t(y)] = word(x, y) & 0x00FFFFFFu;
    return a;
}

// Noise in every channel over a diagonal gradient; the same seed gives the same picture.
inline TBmpArray NoiseBackground(int width, int height, std::uint32_t seed = 12345)
{
    std::uint32_t state = seed;
    std::vector<std::uint32_t> noise(std::size_t(width) * std::size_t(height));
    for (auto &n : noise) {
        state = state * 1664525u + 1013904223u;
        n = state >> 8;
    }
    return MakeArray(width, height, [&](int x, int y) {
        const std::uint32_t n = noise[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        const int gradient = (x + y) * 128 / std::max(width + height, 1);
        const auto channel = [&](int shift) { return std::uint32_t(std::min(255, int((n >> shift) & 0x7F) + gradient)); };
        return channel(16) << 16 | channel(8) << 8 | channel(0);
    });
}

// The width x height piece of a at (left, top), with add added to its red channel (kept <= 255).
inline TBmpArray Cut(const TBmpArray &a, int left, int top, int width, int height, int addRed = 0)
{
    return MakeArray(width, height, [&](int x, int y) {
        const std::uint32_t w = a.Pixels[std::size_t(left + x)][std::size_t(top + y)];
        const int red = std::min(255, int((w >> 16) & 0xFF) + addRed);
        return (w & 0x0000FFFFu) | std::uint32_t(red) << 16;
    });
}

inline TBmpArray Uniform(int width, int height, std::uint32_t word)
{
    return MakeArray(width, height, [word](int, int) { return word; });
}

inline std::uint32_t Grey(int level)
{
    const auto v = std::uint32_t(level);
    return v << 16 | v << 8 | v;
}

// The array as an RGB32 picture (the form the editor's pictures have).
inline QImage ToImage(const TBmpArray &a)
{
    QImage image(a.Width, a.Height, QImage::Format_RGB32);
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x)
            image.setPixel(x, y, 0xFF000000u | a.Pixels[std::size_t(x)][std::size_t(y)]);
    return image;
}

} // namespace seek_fixtures
