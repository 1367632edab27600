// The picture reader at the edges: the content, never the name, picks the decoder; each refusal
// says why (pictures whose data end early are refused also where the end marker was put back); only regular files are opened; a file is read no further than its headers and the
// memory cap allow; pictures of every kind cut short are refused, also as the Background
// Wizard's photo.
#include "backrender.h"
#include "child_run.h"
#include "picture_fixtures.h"
#include "picturefile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace picture_fixtures;

namespace {

// A bitmap's bytes with its file header (bytes 2 to 13) changed; the headers that follow stay.
QByteArray WithFileHeader(QByteArray bitmap, std::initializer_list<int> bytes)
{
    int at = 2;
    for (int b : bytes)
        bitmap[at++] = char(b);
    return bitmap;
}

// A 64 x 64 bitmap of 8-bit runs: each row one run of 64 pixels, then the end of the picture.
QByteArray RunsOf64()
{
    TBitmapFields f;
    f.width = 64;
    f.height = 64;
    f.compression = 1;
    for (int row = 0; row < 64; ++row)
        f.pixels.append(char(64)).append(char(row)).append(char(0)).append(char(0));
    f.pixels.append(char(0)).append(char(1));
    return BuildBitmap(f);
}

// The file at path made size bytes long; what is added holds no data blocks.
void Pad(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size));
}

} // namespace

TEST(PictureFile, TheContentPicksTheDecoderWhateverTheName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage pattern = Pattern(13, 5);
    const QByteArray bitmap = Encoded(pattern, "BMP");   // 24-bit, 254 bytes
    // The file header of this one, read as the info header of a bitmap without a file header
    // (".dib"), says 64 x 64 pixels of 24 bits: those would come from memory.
    const QByteArray crafted = WithFileHeader(bitmap, {0, 0, 64, 0, 64, 0, 1, 0, 24, 0, 0, 0});
    const QImage indexed = IndexedPattern(13, 5);
    struct TCase {
        const char *name;
        QByteArray data;
        QImage expected;   // pixel for pixel (null: a JPEG picture, its size only)
    } cases[] = {
        {"crafted.dib", crafted, pattern},
        {"whole.dib", bitmap, pattern},
        {"bitmap.svg", bitmap, pattern},
        {"bitmap.gif", bitmap, pattern},
        {"png.bmp", Encoded(pattern, "PNG"), pattern},
        {"gif.jpg", Gif(indexed), indexed},
        {"jpeg.png", Encoded(pattern, "JPG"), QImage()},
        {"progressive.bmp", ProgressiveJpeg(pattern), QImage()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TPictureRead read = ReadPictureFile(WriteFile(dir.filePath(QString::fromLatin1(c.name)), c.data), 1 << 20);
        ASSERT_FALSE(read.picture.isNull()) << read.reason.toStdString();
        EXPECT_EQ(read.picture.size(), QSize(13, 5));
        if (!c.expected.isNull()) {
            EXPECT_EQ(read.picture.convertToFormat(QImage::Format_RGB32), c.expected.convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(PictureFile, EachRefusalSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto fields = [](auto change) {
        TBitmapFields f;
        f.pixels = QByteArray(8, '\x11');
        change(f);
        return BuildBitmap(f);
    };
    struct TCase {
        std::string what;
        QByteArray data;
        QString reason;
    };
    std::vector<TCase> cases = {
        {"empty", QByteArray(), NotAPicture},
        {"text", "not a picture at all", NotAPicture},
        {"text starting like a bitmap", "BM but nothing more", NotAPicture},
        {"a GIF file without a picture", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), NotAPicture},
        {"60000 x 60000", fields([](TBitmapFields &f) { f.width = f.height = 60000; }), SizeNotTaken},
        {"0 x 0", fields([](TBitmapFields &f) { f.width = f.height = 0; }), SizeNotTaken},
        {"no height", fields([](TBitmapFields &f) { f.height = 0; }), SizeNotTaken},
        {"a 52-byte header", fields([](TBitmapFields &f) { f.infoSize = 52; }), KindNotRead},
        {"a 56-byte header", fields([](TBitmapFields &f) { f.infoSize = 56; }), KindNotRead},
        {"2 planes", fields([](TBitmapFields &f) { f.planes = 2; }), KindNotRead},
        {"runs of 24-bit pixels", fields([](TBitmapFields &f) { f.bits = 24, f.compression = 1; }), KindNotRead},
        {"7 bits a pixel", fields([](TBitmapFields &f) { f.bits = 7; }), KindNotRead},
        {"JPEG data in a bitmap", fields([](TBitmapFields &f) { f.bits = 24, f.compression = 4; }), KindNotRead},
        {"runs stored top row first", fields([](TBitmapFields &f) { f.height = -2, f.compression = 1; }), KindNotRead},
        {"headers cut", fields([](TBitmapFields &) {}).left(30), DataEndsEarly},
    };
    for (const TCutBitmap &c : CutPictures())
        cases.push_back({c.what, c.data, DataEndsEarly});
    for (const TCutBitmap &c : PicturesCutWithTheirEndKept())
        cases.push_back({c.what, c.data, Damaged});
    for (const TCase &c : cases) {
        for (const char *name : {"picture.bmp", "picture.jpg"}) {
            SCOPED_TRACE(c.what + " named " + name);
            const TPictureRead read = ReadPictureFile(WriteFile(dir.filePath(QString::fromLatin1(name)), c.data), 1 << 30);
            EXPECT_TRUE(read.picture.isNull());
            EXPECT_EQ(read.reason.toStdString(), c.reason.toStdString());
            EXPECT_FALSE(read.overBudget);
        }
    }
}

TEST(PictureFile, OnlyRegularFilesAreOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.filePath(QStringLiteral("link to pipe.jpg"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zeros.bmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));
    const QStringList names{QStringLiteral("pipe.bmp"), QStringLiteral("link to pipe.jpg"), QStringLiteral("zeros.bmp"),
                            QStringLiteral("folder.bmp")};
    // Opening the pipe would wait for a writer: the reads run where they can be ended.
    const child_run::TChildResult result = child_run::RunInChild(
        [&] {
            QStringList reasons;
            for (const QString &name : names) {
                const TPictureRead read = ReadPictureFile(dir.filePath(name), 1 << 20);
                reasons.append(name + QStringLiteral(": ") + (read.picture.isNull() ? read.reason : QStringLiteral("read")));
            }
            return reasons.join(QLatin1Char('\n')).toUtf8();
        },
        20);
    ASSERT_TRUE(result.finished) << "the reads did not end";
    QStringList expected;
    for (const QString &name : names)
        expected.append(name + QStringLiteral(": ") + NotARegularFile);
    EXPECT_EQ(QString::fromUtf8(result.output).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST(PictureFile, AFileIsReadNoFurtherThanItsHeadersAndTheCapAllow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 Cap = qint64(1) << 30;   // the image browser's
    constexpr qint64 MiB = qint64(1) << 20;
    const QByteArray jpeg = Encoded(Pattern(64, 64), "JPG");
    struct TCase {
        const char *what;
        QByteArray data;
        qint64 size;          // the file padded to this size with bytes of 0
        QString reason;       // empty: read as 64 x 64
        qint64 mostRead;
    } cases[] = {
        {"runs padded to 3 GB", RunsOf64(), 3 * 1024 * MiB, TooLarge, MiB},
        {"runs padded to 900 MB", RunsOf64(), 900 * MiB, QString(), MiB},
        {"JPEG padded after its end to 900 MB", jpeg, 900 * MiB, QString(), MiB},
        {"JPEG whose scan goes on for 900 MB", jpeg.left(jpeg.size() - 2), 900 * MiB, Damaged, 20 * MiB},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFile(dir.filePath(QStringLiteral("padded.bmp")), c.data);
        Pad(path, c.size);
        // A file read whole would end the child on its memory limit, not the machine's.
        const child_run::TChildResult result = child_run::RunInChild(
            [&] {
                const qint64 before = child_run::BytesReadSoFar();
                const TPictureRead read = ReadPictureFile(path, Cap);
                const qint64 read_ = child_run::BytesReadSoFar() - before;
                const QString outcome = read.picture.isNull() ? read.reason
                                                              : QStringLiteral("%1 x %2").arg(read.picture.width()).arg(read.picture.height());
                return (outcome + QLatin1Char('\n') + QString::number(read_) + QLatin1Char('\n')
                        + QString::number(read.overBudget))
                    .toUtf8();
            },
            60, 512 * MiB);
        const QList<QByteArray> lines = result.output.split('\n');
        EXPECT_TRUE(result.finished && lines.size() == 3) << "the read did not end within the memory limit";
        if (!result.finished || lines.size() != 3)
            continue;
        EXPECT_EQ(QString::fromUtf8(lines[0]).toStdString(), (c.reason.isEmpty() ? QStringLiteral("64 x 64") : c.reason).toStdString());
        EXPECT_LT(lines[1].toLongLong(), c.mostRead);
        EXPECT_EQ(lines[2] == "1", c.reason == TooLarge);
    }
}

TEST(PictureFile, TheBackgroundPhotoRefusesPicturesCutShort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TCutBitmap &c : CutPictures()) {
        for (const char *name : {"photo.bmp", "photo.jpg"}) {
            SCOPED_TRACE(std::string(c.what) + " named " + name);
            TBackgroundSettings s;
            s.Fill = bfPhoto;
            s.PhotoFile = WriteFile(dir.filePath(QString::fromLatin1(name)), c.data);
            TBackgroundRenderer renderer;
            const TRenderOutcome outcome = renderer.RenderBackground(s);
            EXPECT_EQ(outcome.error.toStdString(),
                      (QStringLiteral("The picture \"%1\" could not be read: ").arg(QString::fromLatin1(name)) + DataEndsEarly)
                          .toStdString());
            EXPECT_FALSE(outcome.sizeFromPhoto);
        }
    }
}
