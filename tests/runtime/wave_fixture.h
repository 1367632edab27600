// WAVE images made in the tests: a header of the given encoding and samples of a set length.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>

namespace wavefixture {

inline QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A mono WAVE image at 8000 samples a second of the given encoding (format tag 1 PCM, 2 ADPCM,
// 3 floating point) whose header says it lasts `ms` milliseconds.
inline QByteArray Wave(int formatTag, int bits, int ms)
{
    const int rate = 8000, align = std::max(1, bits / 8);
    const QByteArray format = le16(quint16(formatTag)) + le16(1) + le32(rate) + le32(quint32(rate * align))
        + le16(quint16(align)) + le16(quint16(bits));
    const QByteArray samples(rate * align * ms / 1000, '\x10');
    const QByteArray chunks = "fmt " + le32(quint32(format.size())) + format + "data" + le32(quint32(samples.size()))
        + samples;
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

} // namespace wavefixture
