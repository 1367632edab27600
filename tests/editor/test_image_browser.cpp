// The image browser: loading a folder, the views, the layout on the real window, choosing a
// picture, moving to another folder and the failures on the way.
#include "dialog_test_support.h"

#include "FileDialog.h"
#include "FolderBrowser.h"
#include "MsgBoxProvider.h"
#include "frmbtnbrowse.h"
#include "picture_fixtures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <sys/stat.h>

using namespace editor_test;

namespace {

QImage Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A mark in one corner, so that pictures of one colour still differ from a plain fill.
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// Sends press, release, double click and release in the order a real double click produces.
// sendEvent delivers each one at once, without the event loop, so the widget's handlers have all
// run when this returns. Every event is at the widget's centre, and the global point is mapped
// from it.
void DoubleClick(QWidget *widget)
{
    const QPointF at(widget->rect().center());
    const QPointF global(widget->mapToGlobal(widget->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &dbl);
    QMouseEvent release2(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release2);
}

// Runs act once ready() holds, checking every 5 ms from the event loop (never blocking a handler
// that may be running below the caller).
void WhenReady(QObject *context, const std::function<bool()> &ready, const std::function<void()> &act)
{
    // The timer is a child of context, so it goes with context if ready() never holds. The
    // connection also uses context, so it ends when context is destroyed.
    auto *poll = new QTimer(context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, context, [poll, ready, act] {
        if (!ready())
            return;
        // The timer is stopped before act() runs, so it cannot fire again while act() is inside a
        // nested loop, such as a click that closes a modal dialog. It is deleted later, not at
        // once, because this code runs inside the timer's own timeout signal.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

} // namespace

// Fixture that sets the browser's stored settings to known values before each test: place (20,
// 30), size 640 by 360, names shown, and the last folder set to the temporary folder with a
// trailing separator. The three recorders take the message boxes, folder browsers and file dialogs
// instead of showing them. Tests queue their answers with answer() and answerCancel(), and read
// what was asked through shown.
class ImageBrowserTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // These are the values the first test expects back: pos() (20, 30), size() 640 by 360, and
        // Check1 checked.
        BrowserLeft = 20;
        BrowserTop = 30;
        BrowserWidth = 640;
        BrowserHeight = 360;
        BrowserShowNames = 1;
        LastPictureFolder = folder_.path() + QLatin1Char('/');
    }

    // Returns the temporary folder, or a subfolder of it, with no trailing separator. mkpath also
    // succeeds when the path already exists, so tests may call it again for the same name.
    QString Folder(const QString &sub = {}) const
    {
        const QString path = sub.isEmpty() ? folder_.path() : folder_.path() + QLatin1Char('/') + sub;
        QDir().mkpath(path);
        return path;
    }
    // ASSERT_TRUE inside a void helper returns only from the helper, so a failed save does not
    // stop the calling test by itself. The calling test fails later, on the missing file.
    static void Save(const QString &folder, const QString &name, const QImage &image, const char *format)
    {
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + name, format));
    }
    // The five pictures of the usual folder, and a text file that is not listed.
    void MakeUsualFolder()
    {
        // Beta.JPG and Epsilon.bmp start with capitals, so the order checked later (alpha, Beta,
        // delta, Epsilon, gamma) is an order that ignores case. A case-sensitive order would put
        // Beta and Epsilon first.
        Save(Folder(), QStringLiteral("alpha.bmp"), Filled(40, 20, qRgb(200, 0, 0)), "BMP");
        Save(Folder(), QStringLiteral("Beta.JPG"), Filled(30, 25, qRgb(0, 200, 0)), "JPG");
        Save(Folder(), QStringLiteral("delta.bmp"), Filled(50, 10, qRgb(0, 0, 200)), "BMP");
        Save(Folder(), QStringLiteral("Epsilon.bmp"), Filled(24, 16, qRgb(90, 90, 0)), "BMP");
        Save(Folder(), QStringLiteral("gamma.jpg"), Filled(20, 30, qRgb(0, 90, 90)), "JPG");
        // The browser's count of 5 shows this file is left out. The file is closed when text goes
        // out of scope at the end of the function.
        QFile text(Folder() + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    // Copies of one small bitmap named pic0001.bmp, pic0002.bmp, ... (pic0000.bmp is the first).
    static void MakeCopies(const QString &folder, int from, int to)
    {
        // One 2 by 3 bitmap is encoded into memory once, and the same bytes are written to every
        // file, so making 2000 copies does not encode 2000 times.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Filled(2, 3, qRgb(10, 20, 30)).save(&buffer, "BMP");
        // When from is 1 the loop starts at 0, so pic0000.bmp is written too. MakeCopies(f, 1,
        // 1999) writes 2000 files, MakeCopies(f, 1, 3) writes 4, and MakeCopies(f, 2000, 2000)
        // adds only pic2000.bmp.
        for (int k = from == 1 ? 0 : from; k <= to; ++k) {
            // The number is padded to four digits with zeros. For example, k = 7 gives pic0007.bmp
            // and k = 1233 gives pic1233.bmp.
            QFile file(folder + QStringLiteral("/pic%1.bmp").arg(k, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }

    template <class T>
    static T *Child(QWidget *parent, const QString &name)
    {
        // findChild searches all descendants by object name and returns null when none has that
        // name, which lets tests check that a thumbnail was not made.
        return parent->findChild<T *>(name);
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed. The
    // fifo, links and subfolders made by later tests are removed with it.
    QTemporaryDir folder_;
    TScopedMsgBoxRecorder boxes_;
    TScopedFolderBrowserRecorder folders_;
    TScopedFileDialogRecorder files_;
};

TEST_F(ImageBrowserTest, ShowsThePicturesOfTheFolderInNameOrderAtTheirPlaces)
{
    MakeUsualFolder();
    // The position and size set in SetUp are checked straight away, so the browser must take them
    // from the stored settings.
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Image Browser"));
    EXPECT_EQ(b.pos(), QPoint(20, 30));
    EXPECT_EQ(b.size(), QSize(640, 360));
    EXPECT_TRUE(b.Check1->isChecked());
    // notes.txt is not counted: five files, five thumbnails, and the first one selected.
    ASSERT_EQ(b.ImageFileCount, 5);
    EXPECT_EQ(b.ThumbnailCount, 5);
    EXPECT_EQ(b.SelectedThumbnail, 0);
    EXPECT_TRUE(folders_.shown.empty());   // pictures found: no folder browser

    const QStringList names{QStringLiteral("alpha.bmp"), QStringLiteral("Beta.JPG"), QStringLiteral("delta.bmp"),
                            QStringLiteral("Epsilon.bmp"), QStringLiteral("gamma.jpg")};
    const QSize sizes[5] = {{40, 20}, {30, 25}, {50, 10}, {24, 16}, {20, 30}};
    // Names shown: each takes its height + 14 + 4; the label sits one pixel under the picture.
    const int namedTops[5] = {8, 46, 89, 117, 151};
    const QFontMetrics metrics(b.font());
    int widest = 0;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // The number is padded to three digits, so the first thumbnail is imgThumb001. The
        // 2000-file test finds imgThumb1234, so the width grows once a number needs four digits.
        auto *thumb = Child<TThumbnail>(&b, QStringLiteral("imgThumb%1").arg(i, 3, 10, QLatin1Char('0')));
        auto *label = Child<QLabel>(&b, QStringLiteral("lblThumb%1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_NE(thumb, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(b.ThumbnailFiles[i], names[i - 1]);
        EXPECT_EQ(label->text(), names[i - 1]);
        EXPECT_EQ(thumb->geometry(), QRect(QPoint(8, namedTops[i - 1]), sizes[i - 1]));
        EXPECT_EQ(label->pos(), QPoint(8, namedTops[i - 1] + sizes[i - 1].height() + 1));
        EXPECT_TRUE(thumb->isVisibleTo(&b));
        EXPECT_TRUE(label->isVisibleTo(&b));
        // The widest of each picture's width and its name's width in the dialog's font. Computing
        // it here avoids a fixed number that would depend on the installed font.
        widest = std::max({widest, sizes[i - 1].width(), metrics.horizontalAdvance(names[i - 1])});
    }
    // There is no sixth thumbnail: notes.txt was not made into one.
    EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb006")), nullptr);
    // Panel2 is expected to be as tall as the scroll box's viewport less 21 pixels. Its width is 8
    // + widest + 8 + 8 for this single column.
    const int limit = b.ScrollBox1->viewport()->height() - 21;
    EXPECT_TRUE(b.Panel2->isVisibleTo(&b));
    EXPECT_EQ(b.Panel2->size(), QSize(8 + widest + 8 + 8, limit));
    // After a finished load, the progress text and the bar are both hidden.
    EXPECT_FALSE(b.lblProgress->isVisibleTo(&b));
    EXPECT_FALSE(b.ProgressBar1->isVisibleTo(&b));

    // Names off: height + 1 + 4, labels hidden, the widest picture (50) sets the panel.
    Click(b.Check1);
    EXPECT_EQ(BrowserShowNames, 0);
    // With names off, each step is height + 5: 8, 8+20+5=33, 33+25+5=63, 63+10+5=78 and
    // 78+16+5=99.
    const int plainTops[5] = {8, 33, 63, 78, 99};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(b.Thumbnails[i]->pos(), QPoint(8, plainTops[i - 1]));
        EXPECT_FALSE(b.ThumbnailLabels[i]->isVisibleTo(&b));
    }
    // 8 + 58 + 8 is the same sum as 8 + 50 + 8 + 8, the form used with names on. Here the widest
    // item is the 50-pixel picture.
    EXPECT_EQ(b.Panel2->size(), QSize(8 + 58 + 8, b.ScrollBox1->viewport()->height() - 21));

    // A click on a picture frames it: 3 pixels around it, names off.
    Click(b.Thumbnails[3]);
    EXPECT_EQ(b.SelectedThumbnail, 3);
    // Thumbnail 3 sits at (8, 63) and is 50 by 10. Three pixels around it gives x 5, y 60, width
    // 56 and height 16.
    EXPECT_EQ(b.shpSelect->geometry(), QRect(5, 60, 56, 16));
    // Names on again: the frame holds the label (18 pixels more than the picture).
    Click(b.Check1);
    const int labelWidth = metrics.horizontalAdvance(names[2]);
    // With names on, thumbnail 3 sits at (8, 89), so the frame starts at 86. Its height is 10 + 18
    // = 28, and its width is the wider of picture and name plus 6.
    EXPECT_EQ(b.shpSelect->geometry(), QRect(5, 86, std::max(50, labelWidth) + 6, 28));
}

TEST_F(ImageBrowserTest, OkTakesTheSelectedPictureAndDoubleClickOnANameTakesItsPicture)
{
    MakeUsualFolder();
    struct TCase {
        const char *what;
        int pick;          // 0: nothing
        bool doubleClickLabel;
        bool taken;
        const char *name;
    } cases[] = {
        {"click and OK", 3, false, true, "delta.bmp"},
        {"double click on a name", 4, true, true, "Epsilon.bmp"},
        {"OK with nothing selected", 0, false, false, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        SharedPicture = QImage();
        PickedPictureName.clear();
        PickedPictureFolder.clear();
        // After a picture is taken, the stored folder is expected with a trailing '/', so the
        // browser adds the separator.
        LastPictureFolder = folder_.path();   // without a separator: the browser adds one
        BrowserLeft = 50;
        // Registers an action for the browser window that BrowseForPicture opens. The action moves
        // the window and then picks, double-clicks or presses OK, which ends the modal browser.
        TModalWatcher watcher;
        watcher.on<TfrmBtnBrowseCls>([&](TfrmBtnBrowseCls *b) {
            // WhenReady polls from the event loop instead of waiting in place, so the browser's
            // own code keeps running. The action waits until Timer1's interval reads 10.
            WhenReady(b, [b] { return b->Timer1->interval() == 10; }, [&c, b] {
                // The move lets the test check that an accepted pick stores the window's place
                // (70, 80). When nothing is taken, BrowserLeft keeps the 50 set above.
                b->move(70, 80);
                if (c.pick == 0) {
                    // Command1000 is pressed with nothing selected. BrowseForPicture must then
                    // return false and set DialogCancelled to 1.
                    Click(b->Command1000);
                } else if (c.doubleClickLabel) {
                    DoubleClick(b->ThumbnailLabels[c.pick]);
                } else {
                    Click(b->Thumbnails[c.pick]);
                    Click(b->Command1000);
                }
            });
        });
        // Returns only after the watcher's action has closed the browser. The browser is given no
        // parent.
        const bool taken = BrowseForPicture(nullptr);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(DialogCancelled, c.taken ? 0 : 1);
        EXPECT_EQ(PickedPictureName, QLatin1String(c.name));
        if (c.taken) {
            QImage expected(folder_.path() + QLatin1Char('/') + QLatin1String(c.name));
            // The stored picture must equal the chosen file as decoded from disk, in 32-bit RGB
            // form.
            EXPECT_EQ(SharedPicture, expected.convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(PickedPictureFolder, folder_.path() + QLatin1Char('/'));
            EXPECT_EQ(LastPictureFolder, folder_.path() + QLatin1Char('/'));
            EXPECT_EQ(BrowserLeft, 70);
            EXPECT_EQ(BrowserTop, 80);
        } else {
            EXPECT_TRUE(SharedPicture.isNull());
            EXPECT_EQ(BrowserLeft, 50);   // nothing stored
        }
    }
}

TEST_F(ImageBrowserTest, TwoThousandFilesLoadAndOneMoreGivesTheFolderUp)
{
    const QString folder = Folder(QStringLiteral("many"));
    MakeCopies(folder, 1, 1999);   // with pic0000.bmp: 2000 files
    LastPictureFolder = folder;
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    ASSERT_EQ(b.ImageFileCount, 2000);
    EXPECT_EQ(b.ThumbnailCount, 2000);
    // With 2000 files the too-many message (Label1) stays hidden: 2000 is still loaded.
    EXPECT_FALSE(b.Label1->isVisibleTo(&b));
    // Four digits once the number needs them.
    auto *thumb = Child<TThumbnail>(&b, QStringLiteral("imgThumb1234"));
    ASSERT_NE(thumb, nullptr);
    // Thumbnails count from 1 and the files from pic0000, so thumbnail i holds pic(i-1). Thumbnail
    // 1234 is pic1233.bmp.
    Click(thumb);
    EXPECT_EQ(b.SelectedThumbnail, 1234);
    EXPECT_EQ(b.ThumbnailFiles[1234], QStringLiteral("pic1233.bmp"));

    // One more file; "&Browse" to the same folder: too many to show.
    MakeCopies(folder, 2000, 2000);
    // The recorded folder browser returns the same folder, which now holds 2001 files.
    folders_.answer(folder);
    Click(b.Command1002);
    ASSERT_EQ(folders_.shown.size(), 1u);
    EXPECT_EQ(folders_.shown[0].title, QStringLiteral("Select Image folder"));
    EXPECT_EQ(folders_.shown[0].initialPath, folder);
    // The folder is given up: the count is 0, the thumbnails are removed, and only the message and
    // Button1 are visible.
    EXPECT_EQ(b.ImageFileCount, 0);
    EXPECT_TRUE(b.Thumbnails.empty());
    EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb001")), nullptr);
    EXPECT_TRUE(b.Label1->isVisibleTo(&b));
    EXPECT_TRUE(b.Label1->text().startsWith(QStringLiteral("The browser has determined there are too many images")));
    EXPECT_TRUE(b.Button1->isVisibleTo(&b));
    EXPECT_FALSE(b.Panel2->isVisibleTo(&b));
    EXPECT_FALSE(b.lblProgress->isVisibleTo(&b));
    const QSize box = b.ScrollBox1->size();
    // The text at its place, 45 high or as high as its lines need with the installed font, above
    // the button.
    const QRect text = b.Label1->geometry();
    // The message and the button are centred as one block 81 high. The button's top is 56 below
    // the message's top, and the button is 25 high (56 + 25 = 81).
    EXPECT_EQ(text.topLeft(), QPoint((box.width() - 321) / 2, (box.height() - 81) / 2));
    EXPECT_EQ(text.width(), 321);
    // At least 45 high, or taller when the text needs more lines at width 321 in the installed
    // font.
    EXPECT_EQ(text.height(), std::max(45, b.Label1->heightForWidth(321)));
    EXPECT_EQ(b.Button1->geometry(), QRect((box.width() - 113) / 2, (box.height() - 81) / 2 + 56, 113, 25));
    EXPECT_LT(text.bottom(), b.Button1->y());
}

TEST_F(ImageBrowserTest, ProgressShowsOncePerClockChange)
{
    struct TCase {
        int files;
        int step;
    } cases[] = {{10, 9}, {100, 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.files);
        const QString folder = Folder(QStringLiteral("p%1").arg(c.files));
        MakeCopies(folder, 1, c.files - 1);
        LastPictureFolder = folder;
        TfrmBtnBrowseCls b;
        QStringList texts;
        std::vector<int> bar;
        QObject::connect(b.ProgressBar1, &QProgressBar::valueChanged, [&bar](int v) { bar.push_back(v); });
        qint64 tick = 0;
        // A clock that changes at every reading: the progress shows for every picture.
        b.ProgressClock = [&] {
            texts << b.lblProgress->text();
            return ++tick;
        };
        b.LoadThumbnails();
        ASSERT_EQ(b.ImageFileCount, c.files);
        // One reading before the first picture and one for each picture: 11 readings for 10 files,
        // 101 for 100.
        ASSERT_EQ(texts.size(), c.files + 1);
        EXPECT_EQ(texts[0], QStringLiteral("Loading image 1 of %1...").arg(c.files));
        EXPECT_EQ(texts[2], QStringLiteral("Loading image 1 of %1...").arg(c.files));
        EXPECT_EQ(texts.last(), QStringLiteral("Loading image %1 of %2...").arg(c.files - 1).arg(c.files));
        // Once the load is done, the label shows the last picture: "Loading image 10 of 10..." for
        // 10 files.
        EXPECT_EQ(b.lblProgress->text(), QStringLiteral("Loading image %1 of %1...").arg(c.files));
        std::vector<int> expected;
        for (int i = 1; i <= c.files; ++i)
            if (c.step * i != (expected.empty() ? 0 : expected.back()))
                expected.push_back(c.step * i);
        EXPECT_EQ(bar, expected);

        // A clock that never changes: the first text stays and the bar does not move.
        bar.clear();
        texts.clear();
        // A clock that always reads 7 never counts as a change, so the label keeps its first text
        // for every reading.
        b.ProgressClock = [&] { texts << b.lblProgress->text(); return qint64(7); };
        b.LoadThumbnails();
        // Either no value at all or a single 0 is accepted for the bar on this second load.
        EXPECT_TRUE(bar.empty() || bar == std::vector<int>{0});
        for (const QString &text : texts)
            EXPECT_EQ(text, QStringLiteral("Loading image 1 of %1...").arg(c.files));
    }
}

TEST_F(ImageBrowserTest, AnUnreadablePictureIsReportedAndTheNextFolderLoadsWhole)
{
    const QString broken = Folder(QStringLiteral("broken"));
    Save(broken, QStringLiteral("a.bmp"), Filled(30, 20, qRgb(1, 100, 1)), "BMP");
    Save(broken, QStringLiteral("c.bmp"), Filled(30, 20, qRgb(1, 1, 100)), "BMP");
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A deterministic pattern of noise saved at quality 95 gives a large JPEG, so cutting it
        // in half leaves a file that stops inside the picture data.
        QImage noisy(120, 90, QImage::Format_RGB32);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                noisy.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 91) & 0xFF, (x * y) & 0xFF));
        noisy.save(&buffer, "JPG", 95);
    }
    QFile cut(broken + QStringLiteral("/b.jpg"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Only the first half of the encoded bytes is written. The file keeps its start but ends
    // early.
    cut.write(jpeg.left(jpeg.size() / 2));
    cut.close();
    const QString whole = Folder(QStringLiteral("whole"));
    // MakeCopies from 1 to 3 writes pic0000 to pic0003: the four pictures checked after the move.
    MakeCopies(whole, 1, 3);

    LastPictureFolder = broken;
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    // One error box (kind 1) names b.jpg and gives the reason.
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, 1);   // error
    EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("\"b.jpg\"")));
    EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("ends before the end of the picture")));
    // The load stopped at the broken picture: only the one made before it counts and shows.
    EXPECT_EQ(b.ImageFileCount, 1);
    EXPECT_EQ(b.ThumbnailCount, 1);
    EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb002")), nullptr);
    EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb003")), nullptr);
    EXPECT_TRUE(b.Thumbnails[1]->isVisibleTo(&b));
    // The stopped load leaves the loading flag at 0 and Browse enabled, so the author can move on.
    EXPECT_EQ(b.LoadingThumbnails, 0);
    EXPECT_TRUE(b.Command1002->isEnabled());

    folders_.answer(whole);
    Click(b.Command1002);
    // Still one box: the whole folder loads without a new error.
    EXPECT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(b.ImageFileCount, 4);
    EXPECT_EQ(b.ThumbnailCount, 4);
    EXPECT_EQ(b.CurrentFolder(), whole);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(b.Thumbnails[i]->isVisibleTo(&b));

    // A folder whose first picture cannot be read: nothing is made, and the window does not go on
    // saying that it is loading.
    const QString first = Folder(QStringLiteral("first"));
    // The cut JPEG becomes a.jpg, so it is first in name order. b.bmp after it is never reached,
    // and nothing is made.
    ASSERT_TRUE(QFile::copy(broken + QStringLiteral("/b.jpg"), first + QStringLiteral("/a.jpg")));
    Save(first, QStringLiteral("b.bmp"), Filled(30, 20, qRgb(1, 100, 1)), "BMP");
    folders_.answer(first);
    Click(b.Command1002);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_TRUE(boxes_.shown[1].text.contains(QStringLiteral("\"a.jpg\"")));
    EXPECT_EQ(b.ImageFileCount, 0);
    EXPECT_EQ(b.ThumbnailCount, 0);
    EXPECT_FALSE(b.lblProgress->isVisibleTo(&b));
    EXPECT_FALSE(b.ProgressBar1->isVisibleTo(&b));
    EXPECT_FALSE(b.Panel2->isVisibleTo(&b));
    EXPECT_EQ(b.LoadingThumbnails, 0);
}

TEST_F(ImageBrowserTest, ArrangementsAskedForDuringALoadRunAfterIt)
{
    const QString folder = Folder(QStringLiteral("busy"));
    // Thirty pictures of growing size, p00 to p29, so the layout for each window size needs
    // several columns.
    for (int k = 0; k < 30; ++k)
        Save(folder, QStringLiteral("p%1.bmp").arg(k, 2, 10, QLatin1Char('0')), Filled(20 + k, 15 + k, qRgb(k * 8, 0, 0)), "BMP");
    LastPictureFolder = folder;
    BrowserShowNames = 0;
    TfrmBtnBrowseCls b;
    b.show();
    b.Timer2->setInterval(0);   // the test runs the load itself
    // The test waits until the window is shown, so resizes during the load apply to a visible
    // window.
    ASSERT_TRUE(WaitFor([&b] { return b.isVisible(); }));
    int readings = 0;
    // The clock reading is used as a hook inside the load. At the fifth and twelfth readings the
    // test changes the layout while pictures are still loading.
    b.ProgressClock = [&] {
        ++readings;
        if (readings == 5) {
            Click(b.Check1);               // names on: an arrangement during the load
            b.resize(700, 300);            // and a resize whose countdown runs out
            // Four countdown calls after a resize run the countdown out, as
            // AResizeIsLaidOutFourTicksLater shows.
            for (int k = 0; k < 4; ++k)
                b.CountDownToArrange();
        }
        if (readings == 12) {
            b.resize(520, 200);
            for (int k = 0; k < 4; ++k)
                b.CountDownToArrange();
        }
        return qint64(readings);
    };
    b.LoadThumbnails();
    ASSERT_EQ(b.ThumbnailCount, 30);
    // The pending arrangement ran once the load was over, for the window's final size, names on.
    ASSERT_TRUE(b.Panel2->isVisibleTo(&b));
    // The panel height follows the final viewport, from the 520 by 200 resize, not the earlier 700
    // by 300.
    EXPECT_EQ(b.Panel2->height(), b.ScrollBox1->viewport()->height() - 21);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_TRUE(b.Thumbnails[i]->isVisibleTo(&b));
        EXPECT_TRUE(b.ThumbnailLabels[i]->isVisibleTo(&b));
        // Each picture plus its 14-pixel name row fits inside the panel, so the columns were laid
        // out for the final height with names on.
        EXPECT_LE(b.Thumbnails[i]->y() + b.Thumbnails[i]->height() + 14, b.Panel2->height());
    }
}

TEST_F(ImageBrowserTest, BrowseIsOffWhileAFolderLoadsAndOnAfter)
{
    const QString folder = Folder(QStringLiteral("four"));
    // Four files, so the load takes five clock readings: one before the first picture and one for
    // each picture.
    MakeCopies(folder, 1, 3);
    const QString empty = Folder(QStringLiteral("empty"));
    LastPictureFolder = folder;
    TfrmBtnBrowseCls b;
    ASSERT_TRUE(b.Command1002->isEnabled());
    std::vector<bool> enabled;
    qint64 tick = 0;
    b.ProgressClock = [&] {
        enabled.push_back(b.Command1002->isEnabled());
        // At the third reading Browse is disabled. The test expects the click to open no folder
        // browser and to leave the folder unchanged. The queued answer stays and is the one used
        // by the click after the load.
        if (tick == 2) {
            folders_.answer(empty);
            Click(b.Command1002);   // the author tries another folder meanwhile
        }
        return ++tick;
    };
    b.LoadThumbnails();
    // Every reading during the load saw Browse disabled. Five readings for four pictures.
    EXPECT_EQ(enabled, std::vector<bool>(5, false));   // before the first picture and at each one
    EXPECT_TRUE(folders_.shown.empty());
    EXPECT_EQ(b.CurrentFolder(), folder);
    EXPECT_EQ(b.ImageFileCount, 4);
    EXPECT_TRUE(b.Command1002->isEnabled());

    // Once loaded it moves on; a folder without pictures leaves it on too.
    Click(b.Command1002);
    ASSERT_EQ(folders_.shown.size(), 1u);
    EXPECT_EQ(b.CurrentFolder(), empty);
    EXPECT_EQ(b.lblProgress->text(), QStringLiteral("No images found in current folder..."));
    EXPECT_TRUE(b.Command1002->isEnabled());
}

TEST_F(ImageBrowserTest, ClosingTheWindowDuringALoadStopsIt)
{
    const QString folder = Folder(QStringLiteral("closing"));
    // Twenty files, pic0000 to pic0019.
    MakeCopies(folder, 1, 19);
    LastPictureFolder = folder;
    TfrmBtnBrowseCls b;
    int readings = 0;
    b.ProgressClock = [&] {
        if (++readings == 4)
            b.reject();   // the first reading is before the loop: this one is before the third picture
        return qint64(readings);
    };
    QTimer::singleShot(0, &b, [] {});
    // The test never calls LoadThumbnails here. The clock readings show the load runs inside
    // exec(), and reject() ends it.
    const int result = b.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(b.LoadingThumbnails, 0);
    // The reject at the fourth reading comes before the third picture, so two thumbnails exist.
    EXPECT_EQ(b.ImageFileCount, 2);
    EXPECT_EQ(b.ThumbnailCount, 2);
    EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb003")), nullptr);
    // No clock reading happens after the close, so the load stopped at once rather than reading
    // the remaining 17 files.
    EXPECT_EQ(readings, 4);       // nothing read after the close
    EXPECT_TRUE(folders_.shown.empty());
    EXPECT_EQ(DialogCancelled, 1);
}

TEST_F(ImageBrowserTest, AnEmptyFolderSaysSoAndOpensTheFolderBrowser)
{
    const QString empty = Folder(QStringLiteral("empty"));
    const QString pictures = Folder(QStringLiteral("pictures"));
    // Three files, pic0000 to pic0002. The folder browser that opens by itself on the empty folder
    // answers with this folder.
    MakeCopies(pictures, 1, 2);
    LastPictureFolder = empty;
    folders_.answer(pictures);
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    ASSERT_EQ(folders_.shown.size(), 1u);
    EXPECT_EQ(folders_.shown[0].title, QStringLiteral("Select Image folder"));
    // The folder browser starts at the empty folder the browser was opened on.
    EXPECT_EQ(folders_.shown[0].initialPath, empty);
    EXPECT_EQ(b.ImageFileCount, 3);
    EXPECT_EQ(b.CurrentFolder(), pictures);

    // Moving back to the empty folder shows the text (the browser opens by itself only at first).
    folders_.answer(empty);
    Click(b.Command1002);
    EXPECT_EQ(folders_.shown.size(), 2u);
    EXPECT_EQ(b.ImageFileCount, 0);
    EXPECT_TRUE(b.lblProgress->isVisibleTo(&b));
    EXPECT_EQ(b.lblProgress->text(), QStringLiteral("No images found in current folder..."));
    EXPECT_FALSE(b.Panel2->isVisibleTo(&b));

    // A cancelled folder browser changes nothing.
    folders_.answerCancel();
    Click(b.Command1002);
    EXPECT_EQ(b.CurrentFolder(), empty);
}

TEST_F(ImageBrowserTest, BrowseToFileTakesOneFileOrSaysWhatWentWrong)
{
    const QString folder = Folder(QStringLiteral("many"));
    // 2001 files, one more than the 2000 that load, so the given-up view with Button1 appears.
    MakeCopies(folder, 1, 2000);   // too many: the given-up view with "Browse to File"
    const QString other = Folder(QStringLiteral("other"));
    Save(other, QStringLiteral("chosen.bmp"), Filled(33, 22, qRgb(12, 34, 56)), "BMP");
    QFile bad(other + QStringLiteral("/bad.bmp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file starts with the bitmap signature "BM" and holds nothing after it, so it fails when
    // decoded.
    bad.write("BM but nothing more");
    bad.close();
    LastPictureFolder = folder;
    folders_.answerCancel();   // the folder browser that opens by itself
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    ASSERT_TRUE(b.Button1->isVisibleTo(&b));

    // A cancelled file dialog leaves the window open and shows no box.
    files_.answerCancel();
    Click(b.Button1);
    ASSERT_EQ(files_.shown.size(), 1u);
    EXPECT_EQ(files_.shown[0].title, QStringLiteral("Open Image..."));
    // The file dialog starts in the given-up folder and filters on all picture kinds.
    EXPECT_EQ(files_.shown[0].initialFolder, folder);
    EXPECT_TRUE(files_.shown[0].nameFilter.startsWith(QStringLiteral("All Images (")));
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(boxes_.shown.empty());

    files_.answer(other + QStringLiteral("/gone.bmp"));
    Click(b.Button1);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    // A missing file gives a kind 2 box with the full path. The window stays open.
    EXPECT_EQ(boxes_.shown[0].kind, 2);
    EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("The image \"") + other + QStringLiteral("/gone.bmp\" could no be found."));
    EXPECT_TRUE(b.isVisible());

    files_.answer(other + QStringLiteral("/bad.bmp"));
    Click(b.Button1);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    // An unreadable file gives a kind 1 box naming only the file. DialogCancelled stays 1.
    EXPECT_EQ(boxes_.shown[1].kind, 1);
    EXPECT_TRUE(boxes_.shown[1].text.contains(QStringLiteral("\"bad.bmp\"")));
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(DialogCancelled, 1);

    // The new place is stored as the browser's position once the pick is accepted.
    b.move(90, 40);
    files_.answer(other + QStringLiteral("/chosen.bmp"));
    Click(b.Button1);
    EXPECT_FALSE(b.isVisible());
    // The chosen file closes the window as accepted. Its folder, with a trailing '/', becomes the
    // last folder.
    EXPECT_EQ(b.result(), QDialog::Accepted);
    EXPECT_EQ(DialogCancelled, 0);
    EXPECT_EQ(SharedPicture, Filled(33, 22, qRgb(12, 34, 56)));
    EXPECT_EQ(PickedPictureName, QStringLiteral("chosen.bmp"));
    EXPECT_EQ(PickedPictureFolder, other + QLatin1Char('/'));
    EXPECT_EQ(LastPictureFolder, other + QLatin1Char('/'));
    EXPECT_EQ(BrowserLeft, 90);
    EXPECT_EQ(BrowserTop, 40);
}

TEST_F(ImageBrowserTest, PicturesCutShortAreRefusedWithTheReasonWhenShownOrBrowsedTo)
{
    const QString many = Folder(QStringLiteral("many"));
    MakeCopies(many, 1, 2000);   // too many: the given-up view with "Browse to File"
    int k = 0;
    // Pictures of every kind, each named as a bitmap.
    for (const picture_fixtures::TCutBitmap &c : picture_fixtures::CutPictures()) {
        SCOPED_TRACE(c.what);
        const QString message =
            QStringLiteral("The picture \"b.bmp\" could not be read: ") + picture_fixtures::DataEndsEarly;
        // Each cut picture gets its own folder, cut1, cut2, …, holding a good a.bmp before it in
        // name order.
        const QString folder = Folder(QStringLiteral("cut%1").arg(++k));
        Save(folder, QStringLiteral("a.bmp"), Filled(30, 20, qRgb(1, 100, 1)), "BMP");
        picture_fixtures::WriteFile(folder + QStringLiteral("/b.bmp"), c.data);
        // Cleared for each case, so the box counts below start at zero.
        boxes_.shown.clear();

        // Shown in the folder: the load stops at it with the reason, and it cannot be chosen.
        LastPictureFolder = folder;
        {
            auto browser = OpenLoadedBrowser();
            ASSERT_EQ(boxes_.shown.size(), 1u);
            EXPECT_EQ(boxes_.shown[0].text, message);
            EXPECT_EQ(browser->ImageFileCount, 1);
            EXPECT_EQ(browser->ThumbnailCount, 1);
        }

        // Browsed to: refused with the reason, and the window stays open.
        LastPictureFolder = many;
        folders_.answerCancel();   // the folder browser that opens by itself
        auto browser = OpenLoadedBrowser();
        ASSERT_TRUE(browser->Button1->isVisibleTo(browser.get()));
        files_.answer(folder + QStringLiteral("/b.bmp"));
        Click(browser->Button1);
        ASSERT_EQ(boxes_.shown.size(), 2u);
        EXPECT_EQ(boxes_.shown[1].text, message);
        EXPECT_TRUE(browser->isVisible());
        // The refused pick leaves the dialog marked as cancelled.
        EXPECT_EQ(DialogCancelled, 1);
    }
}

TEST_F(ImageBrowserTest, OnlyNamesThatReachRegularFilesAreListed)
{
    const QString folder = Folder(QStringLiteral("special"));
    Save(folder, QStringLiteral("a.bmp"), Filled(30, 20, qRgb(1, 100, 1)), "BMP");
    const QString pipe = folder + QStringLiteral("/pipe.bmp");
    // A named pipe with a picture name. Opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A symbolic link whose target is the pipe.
    ASSERT_TRUE(QFile::link(pipe, folder + QStringLiteral("/b link to pipe.bmp")));
    // A link to /dev/zero: reading it never comes to an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/c zeros.jpg")));
    // A folder whose name has a picture extension.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("d folder.jpeg")));
    // A link to a regular picture. Only this link and a.bmp may be listed.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/a.bmp"), folder + QStringLiteral("/e link to a.bmp")));

    TfrmBtnBrowseCls b;
    b.Timer2->setInterval(0);
    // Fills File1 with the folder's picture names without loading them, which is why listing is
    // checked before LoadThumbnails.
    b.ChangeFolder(folder);
    QStringList listed;
    for (int i = 0; i < b.File1->count(); ++i)
        listed << b.File1->item(i)->text();
    // Loading a pipe would wait for a writer for ever: nothing is loaded unless it is left out.
    ASSERT_EQ(listed.join(QLatin1Char('|')).toStdString(), "a.bmp|e link to a.bmp");
    b.LoadThumbnails();
    // Both listed entries load: the link to a.bmp counts as a picture of its own.
    EXPECT_EQ(b.ImageFileCount, 2);
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(ImageBrowserTest, PicturesPastTheMemoryBudgetOrTooWideGiveTheFolderUp)
{
    const QString folder = Folder(QStringLiteral("large"));
    for (int k = 0; k < 4; ++k)
        Save(folder, QStringLiteral("p%1.bmp").arg(k), Filled(40, 40, qRgb(0, k * 50, 0)), "BMP");
    const QString wide = Folder(QStringLiteral("wide"));
    // 39992 + 8 gives a thumbnail 40000 wide, which is shown. 39993 + 8 gives 40001, which gives
    // the folder up.
    Save(wide, QStringLiteral("a.bmp"), Filled(39992, 1, qRgb(5, 5, 5)), "BMP");
    Save(wide, QStringLiteral("b.bmp"), Filled(39993, 1, qRgb(5, 5, 5)), "BMP");
    BrowserShowNames = 0;

    struct TCase {
        const char *what;
        QString folder;
        qint64 budget;
        int count;       // thumbnails after the load and arrangement
        bool givenUp;
    } cases[] = {
        {"all four fit", folder, 4 * 6400, 4, false},
        {"the fourth is past the budget", folder, 4 * 6400 - 1, 0, true},
        {"a thumbnail 40001 wide with its margin", wide, qint64(1) << 30, 0, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TfrmBtnBrowseCls b;
        b.show();
        b.Timer2->setInterval(0);
        b.PictureMemoryBudget = c.budget;
        b.ChangeFolder(c.folder);
        b.LoadThumbnails();
        // The count is checked after the arrangement, so a given-up folder ends with 0 thumbnails.
        b.ArrangeThumbnails();
        EXPECT_EQ(b.ImageFileCount, c.count);
        EXPECT_EQ(b.Label1->isVisibleTo(&b), c.givenUp);
        EXPECT_EQ(b.Button1->isVisibleTo(&b), c.givenUp);
        EXPECT_EQ(Child<QWidget>(&b, QStringLiteral("imgThumb001")) != nullptr, !c.givenUp);
        // Giving up for the budget or the width shows no message box, only Label1 and Button1.
        EXPECT_TRUE(boxes_.shown.empty());
    }
    // Only the wider of the two gives up: the one 39992 wide alone is shown.
    QFile::remove(wide + QStringLiteral("/b.bmp"));
    TfrmBtnBrowseCls b;
    b.show();
    b.Timer2->setInterval(0);
    b.ChangeFolder(wide);
    b.LoadThumbnails();
    b.ArrangeThumbnails();
    ASSERT_EQ(b.ImageFileCount, 1);
    EXPECT_TRUE(b.Thumbnails[1]->isVisibleTo(&b));
    // The panel is 8 + 40000 + 8, where 40000 is the 39992-wide picture plus its 8-pixel margin.
    EXPECT_EQ(b.Panel2->width(), 8 + 40000 + 8);
}

TEST_F(ImageBrowserTest, AResizeIsLaidOutFourTicksLater)
{
    const QString folder = Folder(QStringLiteral("tall"));
    for (int k = 0; k < 6; ++k)
        Save(folder, QStringLiteral("p%1.bmp").arg(k), Filled(30, 40, qRgb(k * 40, 0, 0)), "BMP");
    LastPictureFolder = folder;
    BrowserShowNames = 0;
    auto browser = OpenLoadedBrowser();
    TfrmBtnBrowseCls &b = *browser;
    // With the interval at 0 the test calls CountDownToArrange itself.
    b.Timer1->setInterval(0);   // the test ticks by hand
    ASSERT_EQ(b.ThumbnailCount, 6);
    const int before = b.Panel2->height();
    b.resize(500, 200);
    QCoreApplication::processEvents();
    // The resize sets the countdown to 4. Until it reaches 0 the layout is not changed.
    EXPECT_EQ(b.ResizeCountdown, 4);
    for (int k = 0; k < 3; ++k)
        b.CountDownToArrange();
    // After three of the four calls the panel still has its old height.
    EXPECT_EQ(b.Panel2->height(), before);
    b.CountDownToArrange();
    EXPECT_EQ(b.ResizeCountdown, 0);
    const int limit = b.ScrollBox1->viewport()->height() - 21;
    EXPECT_EQ(b.Panel2->height(), limit);
    // Columns follow the new height: 45 pixels a picture.
    const int perColumn = std::max(1, (limit - 8) / 45);
    // The second column starts at 8 + 38 + 8, where 38 is the 30-pixel width plus 8.
    EXPECT_EQ(b.Thumbnails[perColumn + 1]->pos(), QPoint(8 + 38 + 8, 8));
    b.CountDownToArrange();
    // A further call after the layout takes the countdown to -1.
    EXPECT_EQ(b.ResizeCountdown, -1);
}

// The bounds kept in the settings may come from a screen that is gone (a second monitor): a
// browser that would show nothing of itself opens in the middle of the screen at its size, one
// that shows its top somewhere stays where it was.
TEST_F(ImageBrowserTest, ABrowserKeptOffEveryScreenOpensOnTheScreen)
{
    // Two files in the base folder, pic0000 and pic0001.
    MakeCopies(Folder(), 1, 1);
    // The screen's available area, which leaves out panels the window system reserves.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase {
        QPoint kept;
        bool moved;
    } cases[] = {
        {{screen.right() + 400, screen.top() + 10}, true},
        {{screen.left() + 10, screen.bottom() + 300}, true},
        {{screen.left() - 2000, screen.top() - 2000}, true},
        {{screen.right() - 200, screen.top() + 20}, false},   // partly off the right edge, top shown
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.kept.x());
        BrowserLeft = c.kept.x();
        BrowserTop = c.kept.y();
        auto browser = OpenLoadedBrowser();
        EXPECT_EQ(browser->size(), QSize(640, 360));
        if (c.moved)
            EXPECT_EQ(browser->pos(), screen.center() - QRect(0, 0, 640, 360).center());
        else
            EXPECT_EQ(browser->pos(), c.kept);
    }
}

TEST_F(ImageBrowserTest, AMissingLastFolderOpensTheWorkingFolder)
{
    const QString work = Folder(QStringLiteral("work"));
    // Two files, pic0000 and pic0001, in the folder made the working folder.
    MakeCopies(work, 1, 1);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work);
    // A stored folder that does not exist, so the browser must fall back to the working folder.
    LastPictureFolder = folder_.path() + QStringLiteral("/gone/");
    BrowserShowNames = 0;
    {
        // The inner scope destroys the browser before the working folder is restored.
        auto browser = OpenLoadedBrowser();
        EXPECT_EQ(browser->CurrentFolder(), work);
        EXPECT_EQ(browser->ImageFileCount, 2);
        // BrowserShowNames 0 opens the browser with Check1 unchecked.
        EXPECT_FALSE(browser->Check1->isChecked());
        EXPECT_EQ(browser->File1->count(), 2);
    }
    // EXPECT failures above do not return, so the working folder is restored even when a check
    // fails.
    QDir::setCurrent(previous);
}
