/*
 * Traces each sound request and hands it to whatever player SoundPlayer() returns at that moment,
 * and measures in-memory RIFF WAVE images. WaveDurationMs depends on ReadWaveInfo, which walks the
 * chunks from byte 12 and stops at the first data chunk.
 */
#include "Sound.h"

#include "DebugTrace.h"

#include <QtEndian>

namespace {

// Little-endian reads at a byte offset with no bounds check; each caller first makes sure the
// bytes are there.
quint32 u32At(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16At(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
} // namespace

ISoundPlayer &SoundPlayer()
{
    return TSoundSeam::get();
}

void SetSoundPlayer(ISoundPlayer *player)
{
    TSoundSeam::set(player);
}

void PlaySoundFile(const QString &path, bool wait)
{
    OutputDebugString(QStringLiteral("Sound: file %1%2").arg(path, wait ? QStringLiteral(" (wait)") : QString()));
    TSoundRequest request;
    request.file = path;
    request.wait = wait;
    SoundPlayer().play(request);
}

void PlaySoundData(const QByteArray &wave, bool wait)
{
    OutputDebugString(QStringLiteral("Sound: built-in %1 bytes, %2 ms%3")
                          .arg(wave.size())
                          .arg(WaveDurationMs(wave))
                          .arg(wait ? QStringLiteral(" (wait)") : QString()));
    TSoundRequest request;
    request.data = wave;
    request.wait = wait;
    SoundPlayer().play(request);
}

bool ReadWaveInfo(const QByteArray &wave, TWaveInfo &info)
{
    info = TWaveInfo{};
    const qint64 size = wave.size();
    if (size < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qint64 at = 12;
    // Each chunk starts with an 8-byte header (id, then length); a header cut short ends the walk
    // with false.
    while (at + 8 <= size) {
        const QByteArray id = wave.mid(at, 4);
        const qint64 length = u32At(wave, at + 4);
        const qint64 body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes of a format chunk are read; any extension bytes are passed
            // over by the chunk step below.
            if (length < 16 || body + 16 > size)
                return false;
            info.formatTag = u16At(wave, body);
            info.channels = u16At(wave, body + 2);
            info.sampleRate = int(u32At(wave, body + 4));
            info.byteRate = int(u32At(wave, body + 8));
            info.blockAlign = u16At(wave, body + 12);
            info.bitsPerSample = u16At(wave, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // A data chunk met before any format chunk fails the image, even when a format chunk
            // follows it.
            if (!haveFormat)
                return false;
            info.dataOffset = body;
            // A length claiming more than is left is clipped: with 100 bytes, body at 44 and
            // length 1000, dataSize is 56.
            info.dataSize = qMin(length, size - body);
            // A zero byte rate fails here, so WaveDurationMs never divides by zero.
            return info.byteRate > 0;
        }
        // A chunk of odd length 5 at offset 12 moves the walk to 12 + 8 + 5 + 1 = 26.
        at = body + length + (length & 1);   // chunks are padded to even sizes
    }
    return false;
}

int WaveDurationMs(const QByteArray &wave)
{
    TWaveInfo info;
    if (!ReadWaveInfo(wave, info))
        return -1;
    // Rounds up to whole milliseconds: 1 data byte at 88200 bytes per second gives (1000 + 88199)
    // / 88200 = 1.
    return int((info.dataSize * 1000 + info.byteRate - 1) / info.byteRate);
}

