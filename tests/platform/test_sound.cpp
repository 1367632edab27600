// The sound seam: WAVE headers, the recorder, and the five sounds the runtime carries.
#include "ControlIndex.h"
#include "DebugTrace.h"
#include "Sound.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {
// Writes v as four little-endian bytes, the order RIFF uses for every integer field.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}
// The size field counts only the body, but a pad byte follows an odd body, so a body of "abc"
// gives size 3 and a 12-byte chunk.
QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}
// Builds a 16-byte PCM format body (tag 1), where block align is channels * bits / 8 and byte rate
// is rate * align; for example, 2 channels of 16 bits at 8000 give an align of 4 and a byte rate
// of 32000.
QByteArray fmt(int channels, int rate, int bits)
{
    const int align = channels * bits / 8;
    return chunk("fmt ", le16(1) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits));
}
// The RIFF size counts the "WAVE" tag plus the chunks, hence the 4 added to the chunk bytes.
QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}
} // namespace

// The expected length is data bytes * 1000 / byte rate: 1200 bytes at 12000 bytes/s gives 100 ms,
// and 32000 bytes at 32000 bytes/s gives 1000 ms.
TEST(Sound, WaveLengthComesFromTheDataSizeAndByteRate)
{
    struct Case { const char *what; QByteArray wave; int ms; };
    const Case cases[] = {
        {"8-bit mono 12000", riff(fmt(1, 12000, 8) + chunk("data", QByteArray(1200, '\x80'))), 100},
        {"16-bit stereo 8000", riff(fmt(2, 8000, 16) + chunk("data", QByteArray(32000, '\0'))), 1000},
        // An odd-sized chunk before the format is padded to an even size.
        {"odd chunk first", riff(chunk("LIST", "abc") + fmt(1, 1000, 8) + chunk("data", QByteArray(500, 'x'))), 500},
        // A data chunk claiming more than the file holds counts only what is there.
        {"truncated data", riff(fmt(1, 1000, 8)) + "data" + le32(100000) + QByteArray(250, 'x'), 250},
        {"no data chunk", riff(fmt(1, 1000, 8)), -1},
        {"data before format", riff(chunk("data", "xx") + fmt(1, 1000, 8)), -1},
        {"not RIFF", QByteArray("RIFX") + QByteArray(40, '\0'), -1},
        {"empty", QByteArray(), -1},
        {"byte rate 0", riff(chunk("fmt ", QByteArray(16, '\0')) + chunk("data", "xx")), -1},
    };
    // Every input that cannot yield a length is expected to give -1, including an all-zero format
    // body whose byte rate is 0.
    for (const Case &c : cases)
        EXPECT_EQ(WaveDurationMs(c.wave), c.ms) << c.what;
}

TEST(Sound, RequestsGoToTheInstalledPlayerAndAreTraced)
{
    // Clears older lines so that the contains checks below can only match lines this test
    // produced.
    ClearDebugTrace();
    const QByteArray wave = riff(fmt(1, 12000, 8) + chunk("data", QByteArray(1200, '\x80')));
    {
        // Requests made while the recorder exists land in played in call order, with the wait flag
        // kept per request.
        TScopedSoundRecorder sounds;
        PlaySoundFile("/discs/start.wav", false);
        PlaySoundData(wave, true);
        ASSERT_EQ(sounds.played.size(), 2u);
        EXPECT_EQ(sounds.played[0].file, QStringLiteral("/discs/start.wav"));
        EXPECT_FALSE(sounds.played[0].wait);
        EXPECT_TRUE(sounds.played[1].file.isEmpty());
        EXPECT_EQ(sounds.played[1].data, wave);
        EXPECT_TRUE(sounds.played[1].wait);
    }
    // The trace is read after the recorder is gone, so the lines must persist beyond its scope.
    const QStringList trace = DebugTraceLines();
    EXPECT_TRUE(trace.contains(QStringLiteral("Sound: file /discs/start.wav")));
    // The 100 ms is the same 1200 bytes at 12000 bytes/s, and "(wait)" appears because wait was
    // true.
    EXPECT_TRUE(trace.contains(QStringLiteral("Sound: built-in %1 bytes, 100 ms (wait)").arg(wave.size())));
}

TEST(Sound, TheRuntimesBuiltInSoundsHaveTheirForm)
{
    const QString folder = QStringLiteral(VIRELDO_SOURCE_DIR "/resources/sounds/");
    struct Case { const char *name; int ms; };
    const Case cases[] = {{"start.wav", 450}, {"select.wav", 100}, {"click.wav", 100}, {"change.wav", 100},
                          {"exit.wav", 100}};
    for (const Case &c : cases) {
        QFile file(folder + c.name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray wave = file.readAll();
        TWaveInfo info;
        ASSERT_TRUE(ReadWaveInfo(wave, info)) << c.name;
        EXPECT_EQ(info.formatTag, 1) << c.name;
        EXPECT_EQ(info.channels, 1) << c.name;
        EXPECT_EQ(info.bitsPerSample, 8) << c.name;
        EXPECT_EQ(info.sampleRate, 12000) << c.name;
        // The 10 ms tolerance allows for data sizes that are not exact multiples of the byte rate.
        EXPECT_NEAR(WaveDurationMs(wave), c.ms, 10) << c.name;
        // Not silence: the samples swing around the 8-bit midpoint.
        const QByteArray samples = wave.mid(info.dataOffset, info.dataSize);
        // Starting low at the top and high at the bottom lets the first sample set both, and the
        // quint8 cast keeps bytes at 0x80 and above from going negative where char is signed.
        int low = 255, high = 0;
        for (char s : samples)
            low = std::min(low, int(quint8(s))), high = std::max(high, int(quint8(s)));
        EXPECT_GT(high - low, 40) << c.name;
    }
}

TEST(ControlIndex, TheLastThreeDigitsOfTheNameGiveTheMember)
{
    QObject control;
    struct Case { const char *name; int index; };
    // Only the last three characters count, so "Option1003" gives 3, while "ImgBtn12" has just two
    // trailing digits and gives -1.
    const Case cases[] = {{"WinBtn012", 12}, {"Option1003", 3}, {"KeyBtn100", 100}, {"LblBtn000", 0},
                          {"ImgBtn12", -1}, {"WinBtnabc", -1}, {"ab", -1}, {"", -1}};
    for (const Case &c : cases) {
        control.setObjectName(QString::fromLatin1(c.name));
        EXPECT_EQ(ControlIndexFromName(&control), c.index) << c.name;
    }
    EXPECT_EQ(ControlIndexFromName(nullptr), -1);
    // Indices are zero-padded to three digits, matching what ControlIndexFromName reads back.
    EXPECT_EQ(IndexedControlName("LblBtn", 7), QStringLiteral("LblBtn007"));
    EXPECT_EQ(IndexedControlName("WinBtn", 100), QStringLiteral("WinBtn100"));
}
