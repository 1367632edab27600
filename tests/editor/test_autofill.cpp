// AutoFill's sibling search and loading over real folders: which files land in which frames,
// the exact summary text, names matched without regard to case, pictures read by content, and
// a file that cannot be read stopping the fill.
#include "autofill.h"
#include "child_run.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Pictures whose colour tells which file they came from. JPEG loses exact colours, so each file
// gets a colour far from every other's and is recognised by the nearest one.
QRgb ColourOf(int id)
{
    // Each channel is the id times its own multiplier plus an offset, taken mod 256. For example,
    // id 1 gives (97, 181, 215) and id 2 gives (194, 234, 110).
    const int r = (id * 97) % 256, g = (id * 53 + 128) % 256, b = (id * 151 + 64) % 256;
    return qRgb(r, g, b);
}

// Every pixel gets the same colour, so any pixel read back names the file. The 6 x 4 default is
// used where the size does not matter.
QImage PictureOf(int id, int width = 6, int height = 4)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(ColourOf(id));
    return picture;
}

// The id whose colour is nearest the picture's centre pixel; -1 for no picture.
int IdOf(const QImage &picture, int ids)
{
    // A null picture is an empty frame. It yields -1, which an expected nullptr in the tables
    // requires.
    if (picture.isNull())
        return -1;
    // Only the centre pixel is compared, since every pixel of a PictureOf holds the same colour.
    const QRgb c = picture.pixel(picture.width() / 2, picture.height() / 2);
    // The start distance 2^30 exceeds any possible sum (at most 3 x 255 = 765), so id 0 always
    // takes the lead. With ids of 0 the loop never runs and -1 comes back.
    int best = -1, bestDistance = 1 << 30;
    for (int id = 0; id < ids; ++id) {
        const QRgb k = ColourOf(id);
        // The distance is the sum of the channel differences. Because of the strict < below, a tie
        // keeps the lower id.
        const int d = std::abs(qRed(c) - qRed(k)) + std::abs(qGreen(c) - qGreen(k)) + std::abs(qBlue(c) - qBlue(k));
        if (d < bestDistance) {
            bestDistance = d;
            best = id;
        }
    }
    return best;
}

// One file a case writes into its folder, before the fill runs.
struct File {
    const char *name;
    // The format is handed to QImage::save. A nullptr makes the case loop write bytes that are no
    // whole picture.
    const char *format;   // "BMP", "JPG", or nullptr for a damaged file
};

// One frame to check after the fill: a picture state, a frame index and the name of the file it
// must hold.
struct Expected {
    int state;
    int frame;
    // The name may also be "old", which maps to OldId: the picture the button had before.
    const char *file;     // the file that must be there (nullptr: the slot is empty)
};

// One scenario of FillsStatesFromSiblingFiles: the folder's files, the name picked, and what the
// fill must report and leave.
struct Case {
    const char *name;
    std::vector<File> files;
    // The name passed to AutoFillFromFolder. The fill derives the sibling names from it.
    const char *picked;
    bool completed;
    const char *summary;  // with "\r" line ends; ignored when not completed
    std::vector<Expected> frames;
    // Compared with failedName only when completed is false.
    const char *failed;   // the file that stopped the fill
};

// This id lies above every id the case files get (1 up to the number of files). It also lies
// inside the 256 ids IdOf searches, so kept pictures are recognised.
constexpr int OldId = 200;   // pictures the button had before AutoFill

} // namespace

// Judging by these cases, the ext runs from the first dot on, and the base is what precedes that
// dot less its last letter. For example, "my.btnu.bmp" splits into "m" and ".btnu.bmp", and "btnu"
// into "btn" and "".
TEST(AutoFill, NamesFromThePickedFile)
{
    const struct {
        const char *picked, *base, *ext;
    } cases[] = {
        {"btnu.bmp", "btn", ".bmp"}, {"u.bmp", "", ".bmp"},    {"my.btnu.bmp", "m", ".btnu.bmp"},
        {"btnu", "btn", ""},         {"Btnx.JPG", "Btn", ".JPG"}, {".bmp", "", ".bmp"},
    };
    for (const auto &c : cases) {
        const TAutoFillNames names = AutoFillNames(QString::fromLatin1(c.picked));
        EXPECT_EQ(names.base, QString::fromLatin1(c.base)) << c.picked;
        EXPECT_EQ(names.ext, QString::fromLatin1(c.ext)) << c.picked;
    }
}

TEST(AutoFill, FillsStatesFromSiblingFiles)
{
    // Each case's expected summary uses "\r" line ends. The blank line before the animation header
    // comes from a doubled "\r".
    const Case cases[] = {
        {"full set; btnu4 after a missing btnu3 is ignored",
         {{"btnu.bmp", "BMP"}, {"btna.bmp", "BMP"}, {"btnd.bmp", "BMP"}, {"btnu1.bmp", "BMP"},
          {"btnu2.bmp", "BMP"}, {"btnu4.bmp", "BMP"}, {"btna1.bmp", "BMP"}, {"btnd1.bmp", "BMP"},
          {"other.bmp", "BMP"}},
         "btnu.bmp", true,
         "Loaded default up image: btnu.bmp\rLoaded default active image: btna.bmp\r"
         "Loaded default down image: btnd.bmp\r\r--- Looking for image animation frames ---\r"
         "Loaded up animation frame 1: btnu1.bmp\rLoaded up animation frame 2: btnu2.bmp\r"
         "Loaded active animation frame 1: btna1.bmp\rLoaded down animation frame 1: btnd1.bmp\r",
         {{psUp, 0, "btnu.bmp"}, {psUp, 1, "btnu1.bmp"}, {psUp, 2, "btnu2.bmp"}, {psUp, 3, nullptr},
          {psActive, 0, "btna.bmp"}, {psActive, 1, "btna1.bmp"}, {psDown, 0, "btnd.bmp"}, {psDown, 1, "btnd1.bmp"},
          {psAccessory, 0, "old"}},
         nullptr},
        {"missing btna keeps the old active picture",
         {{"btnu.bmp", "BMP"}, {"btnd.bmp", "BMP"}},
         "btnd.bmp", true,
         "Loaded default up image: btnu.bmp\rDefault active image not found: btna.bmp\r"
         "Loaded default down image: btnd.bmp\r\r--- Looking for image animation frames ---\r(none found)",
         {{psUp, 0, "btnu.bmp"}, {psActive, 0, "old"}, {psActive, 1, "old"}, {psDown, 0, "btnd.bmp"}},
         nullptr},
        {"names in other cases are found and reported as they are spelt",
         {{"Btnu.bmp", "BMP"}, {"BTNA.BMP", "BMP"}, {"btnd.BMP", "BMP"}, {"BTNU1.bmp", "BMP"}},
         "Btnu.bmp", true,
         "Loaded default up image: Btnu.bmp\rLoaded default active image: BTNA.BMP\r"
         "Loaded default down image: btnd.BMP\r\r--- Looking for image animation frames ---\r"
         "Loaded up animation frame 1: BTNU1.bmp\r",
         {{psUp, 0, "Btnu.bmp"}, {psUp, 1, "BTNU1.bmp"}, {psActive, 0, "BTNA.BMP"}, {psDown, 0, "btnd.BMP"}},
         nullptr},
        {"a .bmp that holds a JPEG is read by its content",
         {{"qu.bmp", "JPG"}, {"qa.bmp", "BMP"}},
         "qu.bmp", true,
         "Loaded default up image: qu.bmp\rLoaded default active image: qa.bmp\r"
         "Default down image not found: qd.bmp\r\r--- Looking for image animation frames ---\r(none found)",
         {{psUp, 0, "qu.bmp"}, {psActive, 0, "qa.bmp"}},
         nullptr},
        {"JPEG siblings",
         {{"pu.jpg", "JPG"}, {"pa.jpg", "JPG"}, {"pd.jpg", "JPG"}, {"pu1.jpg", "JPG"}},
         "pu.jpg", true,
         "Loaded default up image: pu.jpg\rLoaded default active image: pa.jpg\r"
         "Loaded default down image: pd.jpg\r\r--- Looking for image animation frames ---\r"
         "Loaded up animation frame 1: pu1.jpg\r",
         {{psUp, 0, "pu.jpg"}, {psUp, 1, "pu1.jpg"}, {psActive, 0, "pa.jpg"}, {psDown, 0, "pd.jpg"}},
         nullptr},
        {"a damaged btna stops the fill; what came before stays",
         {{"btnu.bmp", "BMP"}, {"btna.bmp", nullptr}, {"btnd.bmp", "BMP"}},
         "btnu.bmp", false, nullptr,
         {{psUp, 0, "btnu.bmp"}, {psActive, 0, "old"}, {psDown, 0, "old"}},
         "btna.bmp"},
        {"a name without a dot",
         {{"btnu", "BMP"}, {"btna", "BMP"}, {"btnd", "BMP"}, {"btnu1", "BMP"}, {"btnu.bmp", "BMP"}},
         "btnu", true,
         "Loaded default up image: btnu\rLoaded default active image: btna\r"
         "Loaded default down image: btnd\r\r--- Looking for image animation frames ---\r"
         "Loaded up animation frame 1: btnu1\r",
         {{psUp, 0, "btnu"}, {psUp, 1, "btnu1"}, {psActive, 0, "btna"}, {psDown, 0, "btnd"}},
         nullptr},
        {"a picked file without up sibling is the up picture itself",
         {{"btnx.bmp", "BMP"}, {"btna.bmp", "BMP"}},
         "btnx.bmp", true,
         "Default up image not found: btnu.bmp\rLoaded -selected- up image: btnx.bmp\r"
         "Loaded default active image: btna.bmp\rDefault down image not found: btnd.bmp\r"
         "\r--- Looking for image animation frames ---\r(none found)",
         {{psUp, 0, "btnx.bmp"}, {psActive, 0, "btna.bmp"}, {psDown, 0, "old"}},
         nullptr},
        {"one letter before the dot gives an empty base",
         {{"u.bmp", "BMP"}, {"a.bmp", "BMP"}, {"u1.bmp", "BMP"}, {"u2.bmp", "BMP"}},
         "u.bmp", true,
         "Loaded default up image: u.bmp\rLoaded default active image: a.bmp\r"
         "Default down image not found: d.bmp\r\r--- Looking for image animation frames ---\r"
         "Loaded up animation frame 1: u1.bmp\rLoaded up animation frame 2: u2.bmp\r",
         {{psUp, 0, "u.bmp"}, {psUp, 1, "u1.bmp"}, {psUp, 2, "u2.bmp"}, {psActive, 0, "a.bmp"}},
         nullptr},
        {"only the part before the first dot counts",
         {{"my.btnu.bmp", "BMP"}, {"ma.btnu.bmp", "BMP"}, {"mu1.btnu.bmp", "BMP"}, {"mya.bmp", "BMP"}},
         "my.btnu.bmp", true,
         "Default up image not found: mu.btnu.bmp\rLoaded -selected- up image: my.btnu.bmp\r"
         "Loaded default active image: ma.btnu.bmp\rDefault down image not found: md.btnu.bmp\r"
         "\r--- Looking for image animation frames ---\rLoaded up animation frame 1: mu1.btnu.bmp\r",
         {{psUp, 0, "my.btnu.bmp"}, {psUp, 1, "mu1.btnu.bmp"}, {psActive, 0, "ma.btnu.bmp"}},
         nullptr},
        {"names with wildcard characters match only themselves",
         {{"b*[u.bmp", "BMP"}, {"b*[a.bmp", "BMP"}, {"bx[d.bmp", "BMP"}, {"b?[u1.bmp", "BMP"}},
         "b*[u.bmp", true,
         "Loaded default up image: b*[u.bmp\rLoaded default active image: b*[a.bmp\r"
         "Default down image not found: b*[d.bmp\r\r--- Looking for image animation frames ---\r(none found)",
         {{psUp, 0, "b*[u.bmp"}, {psActive, 0, "b*[a.bmp"}, {psDown, 0, "old"}},
         nullptr},
    };

    // Each case gets a fresh temporary folder, so no file from one case reaches another.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        std::map<std::string, int> ids;
        // Files get ids 1, 2, ... in list order, and each file's picture has the colour of its id.
        int next = 1;
        for (const File &file : c.files) {
            const QString path = folder + QString::fromLatin1(file.name);
            // The ids are keyed by the name as spelt, which is what the Expected entries quote.
            ids[file.name] = next;
            if (file.format) {
                // Pictures are saved at 16 x 12 with quality 100, so a JPEG copy keeps a centre
                // colour near its id's colour.
                ASSERT_TRUE(PictureOf(next, 16, 12).save(path, file.format, 100)) << file.name;
            } else {
                QFile damaged(path);
                ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
                // The file bears the name the fill will try, but holds no whole bitmap. Reading it
                // must stop the fill.
                damaged.write("BM\x10\x00 this is not a bitmap");
            }
            ++next;
        }
        ids["old"] = OldId;

        // The button already has pictures in every state and two active frames.
        TPictureSet pictures;
        // Every state from psUp to psAccessory starts with the old picture in frame 0. A second
        // active frame is added below, so a case shows whether the fill replaced or kept a later
        // frame.
        for (int state = psUp; state <= psAccessory; ++state)
            pictures.set(state, 0, PictureOf(OldId));
        pictures.set(psActive, 1, PictureOf(OldId));

        // The fill writes into pictures in place. The checks below read the set as the fill left
        // it.
        const TAutoFillResult result = AutoFillFromFolder(folder, QString::fromLatin1(c.picked), pictures);
        EXPECT_EQ(result.completed, c.completed);
        // The summary is checked only for a fill that ran to the end. A stopped fill is checked by
        // the file that stopped it.
        if (c.completed)
            EXPECT_EQ(result.summary.toStdString(), std::string(c.summary));
        else
            EXPECT_EQ(result.failedName, QString::fromLatin1(c.failed));
        for (const Expected &e : c.frames) {
            // Every frame is matched over 256 ids, which covers both the case files and OldId.
            const int id = IdOf(pictures.at(e.state, e.frame), 256);
            EXPECT_EQ(id, e.file ? ids.at(e.file) : -1) << "state " << e.state << " frame " << e.frame;
        }
        // Frame 101 of the up state stays empty in every case.
        EXPECT_TRUE(pictures.at(psUp, 101).isNull());
    }
}

TEST(AutoFill, LoadedBitmapsArePixelForPixelTheFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // Each pixel's colour comes from its position, so any shifted or flipped row would make the
    // comparison fail.
    QImage up(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            up.setPixel(x, y, qRgb(x * 30, y * 40, (x * y * 13) & 0xFF));
    ASSERT_TRUE(up.save(folder + QStringLiteral("au.bmp"), "BMP"));
    // An 8-bit indexed bitmap becomes 32-bit pixels of the same colours.
    QImage indexed = up.convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(indexed.save(folder + QStringLiteral("aa.bmp"), "BMP"));

    TPictureSet pictures;
    const TAutoFillResult result = AutoFillFromFolder(folder, QStringLiteral("au.bmp"), pictures);
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(pictures.at(psUp, 0).format(), QImage::Format_RGB32);
    // BMP is lossless, so the loaded up picture must equal the saved one exactly.
    EXPECT_EQ(pictures.at(psUp, 0), up);
    EXPECT_EQ(pictures.at(psActive, 0).format(), QImage::Format_RGB32);
    EXPECT_EQ(pictures.at(psActive, 0), indexed.convertToFormat(QImage::Format_RGB32));
}

TEST(AutoFill, AHundredFramesPerStateAndNoMore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const QImage picture = PictureOf(3, 2, 2);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("zu.bmp"), "BMP"));
    // Frames 1 to 101 are written. The fill takes the first hundred and leaves zu101.bmp.
    for (int n = 1; n <= 101; ++n)
        ASSERT_TRUE(picture.save(folder + QStringLiteral("zu%1.bmp").arg(n), "BMP"));
    TPictureSet pictures;
    const TAutoFillResult result = AutoFillFromFolder(folder, QStringLiteral("zu.bmp"), pictures);
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(result.framesLoaded, 100);
    // The run length of 101 is frame 0 plus the hundred numbered frames.
    EXPECT_EQ(pictures.runLength(psUp), 101);
    EXPECT_TRUE(pictures.at(psUp, 101).isNull());
    // The summary ends at frame 100, so the 101st file is neither loaded nor reported.
    EXPECT_TRUE(result.summary.endsWith(QStringLiteral("Loaded up animation frame 100: zu100.bmp\r")));
}

TEST(AutoFill, ExactNameIsPreferredOverOneInAnotherCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These three names differ only in case. Whether a folder can hold all three depends on its
    // file system.
    for (const char *name : {"BTNA.bmp", "btna.bmp", "Btna.bmp"}) {
        QFile f(dir.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const TFolderNames names(dir.path());
    EXPECT_EQ(names.find(QStringLiteral("btna.bmp")), QStringLiteral("btna.bmp"));
    // No name matches exactly. In sorted order "BTNA.bmp" precedes the others, because capital
    // letters have lower codes.
    EXPECT_EQ(names.find(QStringLiteral("bTnA.BMP")), QStringLiteral("BTNA.bmp"));   // first in sorted order
    // A name matched by no file in any case gives an empty string.
    EXPECT_EQ(names.find(QStringLiteral("btnd.bmp")), QString());
}

TEST(AutoFill, StopsAtAJpegThatEndsEarlyAndAtThePictureBudget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // The base of the picked name "ju.jpg" is "j", so its active sibling is "ja.jpg".
    ASSERT_TRUE(PictureOf(1, 40, 30).save(folder + QStringLiteral("ju.jpg"), "JPG"));
    QByteArray jpeg;
    {
        // The whole JPEG is read back, so that a shortened copy of it can be written.
        QFile whole(folder + QStringLiteral("ju.jpg"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        jpeg = whole.readAll();
    }
    QFile cut(folder + QStringLiteral("ja.jpg"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last 40 bytes takes the end of the coded data and the end marker with it.
    cut.write(jpeg.left(jpeg.size() - 40));
    cut.close();

    TPictureSet pictures;
    const TAutoFillResult cutShort = AutoFillFromFolder(folder, QStringLiteral("ju.jpg"), pictures);
    EXPECT_FALSE(cutShort.completed);
    EXPECT_EQ(cutShort.failedName, QStringLiteral("ja.jpg"));
    EXPECT_FALSE(cutShort.error.isEmpty());
    // The up picture was loaded before the active sibling stopped the fill, and it stays. The set
    // started empty, so no active picture is there.
    EXPECT_TRUE(pictures.present(psUp, 0));
    EXPECT_FALSE(pictures.present(psActive, 0));

    // Two 40 x 30 pictures take 9600 bytes: a budget of 5000 stops at the second.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("ja.jpg")));
    ASSERT_TRUE(PictureOf(2, 40, 30).save(folder + QStringLiteral("ja.jpg"), "JPG"));
    // A new, empty set, so this run starts from no pictures.
    TPictureSet small;
    const TAutoFillResult budget = AutoFillFromFolder(folder, QStringLiteral("ju.jpg"), small, 5000);
    EXPECT_FALSE(budget.completed);
    EXPECT_EQ(budget.failedName, QStringLiteral("ja.jpg"));
    EXPECT_TRUE(small.present(psUp, 0));
}

TEST(AutoFill, StopsAtAPictureOfAnyKindCutShort)
{
    // Each cut picture is written under the name "btna.bmp" whatever its kind. The reader must
    // judge it by content and refuse it with DataEndsEarly.
    for (const picture_fixtures::TCutBitmap &c : picture_fixtures::CutPictures()) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(PictureOf(1).save(folder + QStringLiteral("btnu.bmp"), "BMP"));
        picture_fixtures::WriteFile(folder + QStringLiteral("btna.bmp"), c.data);
        TPictureSet pictures;
        const TAutoFillResult result = AutoFillFromFolder(folder, QStringLiteral("btnu.bmp"), pictures);
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.failedName, QStringLiteral("btna.bmp"));
        EXPECT_EQ(result.error.toStdString(), picture_fixtures::DataEndsEarly.toStdString());
        // Matching over ids 0 and 1 shows the up picture is the whole btnu.bmp loaded before the
        // stop.
        EXPECT_EQ(IdOf(pictures.at(psUp, 0), 2), 1);
        EXPECT_FALSE(pictures.present(psActive, 0));
    }
}

TEST(AutoFill, PassesOverNamesThatReachNoRegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(PictureOf(1).save(folder + QStringLiteral("btnu.bmp"), "BMP"));
    ASSERT_TRUE(PictureOf(2).save(folder + QStringLiteral("real down.bmp"), "BMP"));
    // The pipe takes the active sibling's name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("btna.bmp")).constData(), 0600), 0);
    // The link's name differs from "btnu1.bmp" only in case, and its target is the pipe.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("btna.bmp"), folder + QStringLiteral("BTNU1.bmp")));
    // This link reaches a device, not a regular file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("btnd1.bmp")));
    // A folder under the name of an animation frame.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("btna1.bmp")));
    // This link reaches a regular file. The expected output shows it loaded as the down picture
    // (id 2).
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("real down.bmp"), folder + QStringLiteral("btnd.bmp")));
    // Opening the pipe would wait for a writer: the fill runs where it can be ended.
    const child_run::TChildResult result = child_run::RunInChild(
        [&] {
            TPictureSet pictures;
            const TAutoFillResult fill = AutoFillFromFolder(folder, QStringLiteral("btnu.bmp"), pictures);
            const QString frames = QStringLiteral("%1 %2 %3 %4")
                                       .arg(IdOf(pictures.at(psUp, 0), 3))
                                       .arg(IdOf(pictures.at(psActive, 0), 3))
                                       .arg(IdOf(pictures.at(psDown, 0), 3))
                                       .arg(IdOf(pictures.at(psUp, 1), 3));
            // The child hands back the completed flag, the ids of four frames and the summary,
            // separated by newlines, as UTF-8 bytes for the parent to compare.
            return (QString::number(fill.completed) + QLatin1Char('\n') + frames + QLatin1Char('\n') + fill.summary).toUtf8();
        },
        20);
    // finished is false when the child did not end.
    ASSERT_TRUE(result.finished) << "the fill did not end";
    // The expected output shows the fill completed and every name that is no regular file treated
    // as not found. Only btnu.bmp and the link to "real down.bmp" are loaded.
    EXPECT_EQ(result.output.toStdString(),
              "1\n1 -1 2 -1\n"
              "Loaded default up image: btnu.bmp\rDefault active image not found: btna.bmp\r"
              "Loaded default down image: btnd.bmp\r\r--- Looking for image animation frames ---\r(none found)");
}
