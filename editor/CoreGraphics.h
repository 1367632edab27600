// Bitmap resampling by area averaging: every destination pixel is the weighted mean of the
// source pixels its window covers, each weighted by the part of it inside the window.
//
// The unit keeps the source's colour planes and its last result between calls, so one photo can
// be brought to a new size without reading its pixels again (reload false), and a second request
// for the same size is only a copy. One set of planes for the whole program: call it from the
// user-interface thread only.
#pragma once

#include <QImage>

#include <cstdint>

// Size of the cached last result (0 x 0 at start; ResetResampler puts it back).
QSize CachedResultSize();

// Resizes source to newWidth x newHeight into destination (RGB32).
// reload: true whenever source holds another picture than at the previous call; false reuses
// the colour planes read then (when the source's size no longer matches them, they are read
// again). Refuses, with false and destination untouched, a size below 1 or an empty source.
bool ResampleBitmap(const QImage &source, QImage &destination, int newWidth, int newHeight, bool reload);

// What the calls since start did: how many read the source's planes, how many ran the window
// loop, how many were answered from the cached result.
struct TResampleCounts {
    std::int64_t planeLoads = 0;
    std::int64_t windowPasses = 0;
    std::int64_t cacheHits = 0;
};
TResampleCounts ResampleCounts();

// Forgets the planes, the cached result and the counts (as at program start).
void ResetResampler();
