// Internal to the core: a compressed pixel block coded away from the stream, so that the blocks
// of a menu file can be compressed and inflated on several threads while the file itself is
// written and read in order (see CodecWorkers.h). WritePixelBlock and ReadPixelBlock go through
// the same two classes, so the parallel codec writes exactly the one-core codec's bytes and makes
// exactly its checks.
#pragma once

#include "PixelWords.h"
#include "UBmpArray.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

class TFileStream;

// Compressed block: W, H, N, U and the zlib stream (level 9) of the picture's words.
class TBlockEncoder {
public:
    TBlockEncoder() = default;
    // On the thread that owns the picture (pictures of other formats are converted here).
    TBlockEncoder(const QImage &picture, const QByteArray &fourthBytes) : words_(picture, fourthBytes) {}
    // On any thread. False when zlib fails (memory): the block then holds W, H, N = 4 and U only.
    bool encode();
    const QByteArray &block() const { return block_; }

private:
    pixelwords::TWordSource words_;
    QByteArray block_;
};

class TBlockDecoder {
public:
    // Reads W, H, N and the N bytes that follow (consumed whenever N itself is sound), checks the
    // sizes against each other and what the stream holds, takes the pixels from the budget and
    // makes the picture the block fills. False when the block is damaged.
    bool read(TFileStream &stream, TPixelBudget *budget);
    // On any thread, after read(): inflates into the picture. False when the zlib stream is
    // damaged or gives another number of bytes. keepFourthBytes: hand back the fourth bytes of
    // the words when one is not 0.
    bool decode(bool keepFourthBytes);

    QImage picture;           // RGB32, whole after decode()
    QByteArray fourthBytes;   // one a pixel, row by row; empty when all are 0

private:
    std::int32_t width_ = 0, height_ = 0;
    QByteArray stream_;       // U and the zlib stream
    std::uint32_t *words_ = nullptr;
};

// Makes the coding of every block whose picture has the given size fail while the object lives,
// as zlib does without memory: how tests show that a failure on any worker fails a save or a
// read just as a failure on one core does.
class TScopedBlockCodingFailure {
public:
    TScopedBlockCodingFailure(int width, int height);
    ~TScopedBlockCodingFailure();
    TScopedBlockCodingFailure(const TScopedBlockCodingFailure &) = delete;
    TScopedBlockCodingFailure &operator=(const TScopedBlockCodingFailure &) = delete;
};
