// Picture folders and picture files named outside Windows-1252 (Cyrillic, CJK, accents in
// decomposed form beside their precomposed twins): the image browser lists and delivers them
// under their own names, AutoFill finds their siblings, and Save Image As writes exactly the
// file that was chosen.
#include "dialog_test_support.h"

#include "FileDialog.h"
#include "FolderBrowser.h"
#include "MsgBoxProvider.h"
#include "autofill.h"
#include "frmbtnbrowse.h"
#include "frmformprops.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace editor_test;

namespace {

// A folder and the pictures in it. The first picture is the one chosen; the second, when there
// is one, is its look-alike (the same letters in another form or case), which must not be taken
// for it.
struct TPathNames {
    const char *what;
    QString folder;
    QString chosen;
    QString twin;
};

const QString PrecomposedEte = QStringLiteral("\u00e9t\u00e9");    // "été", three code points
const QString DecomposedEte = QStringLiteral("e\u0301te\u0301");   // "été", five code points

std::vector<TPathNames> PathNameCases()
{
    return {
        {"Cyrillic", QStringLiteral("\u0424\u043e\u0442\u043e"),                    // Фото
         QStringLiteral("\u0444\u043e\u043d.bmp"), QStringLiteral("\u0424\u041e\u041d.bmp")},   // фон, ФОН
        {"CJK", QStringLiteral("\u5199\u771f"), QStringLiteral("\u80cc\u666f.jpg"), QString()},  // 写真, 背景
        {"decomposed accents", QStringLiteral("Cafe\u0301"), DecomposedEte + QStringLiteral(".bmp"),
         PrecomposedEte + QStringLiteral(".bmp")},
    };
}

// A picture of one colour with a mark in a corner, different for each seed.
QImage Marked(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(40 * seed % 256, 200 - 30 * seed, 90));
    image.setPixel(0, 0, qRgb(seed, 2, 3));
    return image;
}

class PathNamesTest : public OnePageTest {
protected:
    void SetUp() override
    {
        OnePageTest::SetUp();
        ASSERT_TRUE(root_.isValid());
        TipFlags.fill(1);   // no first-use tip in the way
        BrowserLeft = 20;
        BrowserTop = 30;
        BrowserWidth = 640;
        BrowserHeight = 360;
        BrowserShowNames = 1;
    }
    void TearDown() override
    {
        formProps_.reset();
        OnePageTest::TearDown();
    }

    QString Root() const { return root_.path(); }
    QString Made(const QString &folder) const
    {
        const QString path = Root() + QLatin1Char('/') + folder;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // Writes picture into folder as name; BMP unless the name ends in ".jpg".
    static void Write(const QString &folder, const QString &name, const QImage &picture)
    {
        const char *format = name.endsWith(QLatin1String(".jpg")) ? "JPG" : "BMP";
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + name, format)) << name.toStdString();
    }
    // The picture as a reader of the file gets it.
    static QImage FileContent(const QString &path)
    {
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // The number of the thumbnail of name, 0 when none.
    static int ThumbnailOf(const TfrmBtnBrowseCls &b, const QString &name)
    {
        for (int i = 1; i <= b.ImageFileCount; ++i)
            if (b.ThumbnailFiles[i] == name)
                return i;
        return 0;
    }

    TfrmFormPropsCls *OpenMenuProperties(TMDIForm1Cls *w)
    {
        formProps_ = std::make_unique<TfrmFormPropsCls>(*w);
        formProps_->show();
        return formProps_.get();
    }

    QTemporaryDir root_;
    std::unique_ptr<TfrmFormPropsCls> formProps_;
    TScopedMsgBoxRecorder boxes_;
    TScopedFolderBrowserRecorder folders_;
    TScopedFileDialogRecorder files_;
};

// The browser reaches the folder either as the last picture folder, where it opens, or with
// Browse; it lists the pictures under their own names, and the one clicked is delivered with its
// name and folder as they are.
TEST_F(PathNamesTest, ImageBrowserListsAndDeliversPicturesOfFoldersNamedInAnyScript)
{
    ASSERT_NE(PrecomposedEte, DecomposedEte);
    ASSERT_EQ(DecomposedEte.normalized(QString::NormalizationForm_C), PrecomposedEte);
    Write(Root(), QStringLiteral("start.bmp"), Marked(8, 8, 9));
    for (const bool withBrowse : {false, true}) {
        for (const TPathNames &c : PathNameCases()) {
            SCOPED_TRACE(std::string(c.what) + (withBrowse ? ", reached with Browse" : ", the last picture folder"));
            const QString folder = Made(c.folder);
            Write(folder, c.chosen, Marked(30, 20, 1));
            if (!c.twin.isEmpty())
                Write(folder, c.twin, Marked(30, 20, 2));
            const int pictures = c.twin.isEmpty() ? 1 : 2;
            SharedPicture = QImage();
            PickedPictureName.clear();
            PickedPictureFolder.clear();
            folders_.shown.clear();
            LastPictureFolder = withBrowse ? Root() + QLatin1Char('/') : folder + QLatin1Char('/');

            auto browser = OpenLoadedBrowser();
            TfrmBtnBrowseCls &b = *browser;
            if (withBrowse) {
                ASSERT_EQ(b.ImageFileCount, 1);   // start.bmp
                folders_.answer(folder);
                Click(b.Command1002);
                ASSERT_EQ(folders_.shown.size(), 1u);
            } else {
                EXPECT_TRUE(folders_.shown.empty());
            }
            ASSERT_EQ(b.ImageFileCount, pictures);
            EXPECT_EQ(b.ThumbnailCount, pictures);
            const int chosen = ThumbnailOf(b, c.chosen);
            ASSERT_GE(chosen, 1);
            EXPECT_EQ(b.ThumbnailLabels[chosen]->text(), c.chosen);
            if (!c.twin.isEmpty()) {
                EXPECT_GE(ThumbnailOf(b, c.twin), 1);
            }

            Click(b.Thumbnails[chosen]);
            Click(b.Command1000);
            EXPECT_EQ(b.result(), QDialog::Accepted);
            EXPECT_EQ(DialogCancelled, 0);
            EXPECT_EQ(PickedPictureName, c.chosen);
            EXPECT_EQ(PickedPictureFolder, folder + QLatin1Char('/'));
            EXPECT_EQ(LastPictureFolder, folder + QLatin1Char('/'));
            EXPECT_EQ(SharedPicture, FileContent(folder + QLatin1Char('/') + c.chosen));
            if (!c.twin.isEmpty()) {
                EXPECT_NE(SharedPicture, FileContent(folder + QLatin1Char('/') + c.twin));
            }
            EXPECT_TRUE(boxes_.shown.empty());
        }
    }
}

// AutoFill finds the Active and Down pictures beside the one picked, in a folder and under
// names outside Windows-1252; an upper-case Cyrillic name is the same name, as on the discs
// these folders come from.
TEST_F(PathNamesTest, AutoFillFindsTheSiblingsInFoldersNamedInAnyScript)
{
    for (const TPathNames &c : PathNameCases()) {
        SCOPED_TRACE(c.what);
        const QString folder = Made(c.folder);
        const QString stem = c.chosen.left(c.chosen.indexOf(QLatin1Char('.')));
        const QString ext = c.chosen.mid(c.chosen.indexOf(QLatin1Char('.')));
        Write(folder, stem + QStringLiteral("u") + ext, Marked(12, 10, 3));
        Write(folder, stem + QStringLiteral("a") + ext, Marked(12, 10, 4));
        Write(folder, stem.toUpper() + QStringLiteral("D") + ext.toUpper(), Marked(12, 10, 5));
        Write(folder, stem + QStringLiteral("a1") + ext, Marked(12, 10, 6));

        TPictureSet pictures;
        const TAutoFillResult fill =
            AutoFillFromFolder(folder + QLatin1Char('/'), stem + QStringLiteral("u") + ext, pictures);
        EXPECT_TRUE(fill.completed) << fill.failedName.toStdString() << ": " << fill.error.toStdString();
        const QString at = folder + QLatin1Char('/');
        EXPECT_EQ(pictures.at(psUp, 0), FileContent(at + stem + QStringLiteral("u") + ext));
        EXPECT_EQ(pictures.at(psActive, 0), FileContent(at + stem + QStringLiteral("a") + ext));
        EXPECT_EQ(pictures.at(psDown, 0), FileContent(at + stem.toUpper() + QStringLiteral("D") + ext.toUpper()));
        EXPECT_EQ(pictures.at(psActive, 1), FileContent(at + stem + QStringLiteral("a1") + ext));
        EXPECT_EQ(fill.framesLoaded, 1);
    }
}

// Save Image As of Menu Properties writes the chosen file itself, in the chosen folder, and
// nothing else.
TEST_F(PathNamesTest, SaveImageAsWritesExactlyTheChosenFile)
{
    const struct {
        const char *what;
        QString folder, chosen, written;
    } cases[] = {
        {"Cyrillic", QStringLiteral("\u041c\u0435\u043d\u044e"), QStringLiteral("\u0444\u043e\u043d.bmp"),   // Меню/фон.bmp
         QStringLiteral("\u0444\u043e\u043d.bmp")},
        {"CJK without an extension", QStringLiteral("\u5199\u771f"), QStringLiteral("\u80cc\u666f"),
         QStringLiteral("\u80cc\u666f.bmp")},
        {"decomposed accents, another extension", QStringLiteral("Cafe\u0301"), DecomposedEte + QStringLiteral(".jpg"),
         DecomposedEte + QStringLiteral(".bmp")},
    };
    TMDIForm1Cls *w = Editor();
    TfrmFormPropsCls *d = OpenMenuProperties(w);
    const QImage background = Marked(40, 30, 7);
    d->SetBackgroundPicture(background);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = Made(c.folder);
        files_.shown.clear();
        files_.answer(folder + QLatin1Char('/') + c.chosen);
        d->ToolButton3->trigger();
        ASSERT_EQ(files_.shown.size(), 1u);
        EXPECT_EQ(files_.shown[0].title, QStringLiteral("Save Image As..."));
        EXPECT_TRUE(boxes_.shown.empty());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{c.written});
        EXPECT_EQ(FileContent(folder + QLatin1Char('/') + c.written), background);
    }
    // Nothing was written beside the chosen folders.
    QStringList folders;
    for (const auto &c : cases)
        folders << c.folder;
    QStringList entries = QDir(Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    folders.sort();
    EXPECT_EQ(entries, folders);
}

} // namespace
