// The autorun program builder: byte layout of the runtime block copy and the package, the
// refusals that keep an existing program whole, and the runtime an editor carries packed even
// when its own file was replaced or removed while it runs.
#include "runtime_fixtures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

#include <unistd.h>

using namespace fixtures;

namespace {

struct TBuilt {
    QByteArray bytes;
    qint64 L = 0;
};

class AutorunBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        MsgCaption = QStringLiteral("Autorun Vireldo Menu Editor");
        runtime = realRuntime();
        ASSERT_GT(runtime.size(), 1000) << "the runtime program " VIRELDO_RUNTIME_PROGRAM " is missing";
        folder.installEditor(runtime);
        ASSERT_TRUE(out.isValid());
    }
    void TearDown() override
    {
        setPackFiles({});
        AbandonMenuFile();
    }
    QString outDir() const { return out.path() + '/'; }
    QStringList leftovers() const
    {
        return QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QByteArray runtime;
    TBuildFolder folder;
    QTemporaryDir out;
};

} // namespace

TEST_F(AutorunBuild, OneMenuGivesTheDesignedSizesAndOffsets)
{
    writeMenuFile(folder.path(), "Main.mnu", "Main menu");
    const QByteArray menu = FileBytes(folder.path() + "Main.mnu");
    setPackFiles({folder.path() + "Main.mnu"});
    TScopedMsgBoxRecorder boxes;
    ASSERT_TRUE(build(outDir(), "Autorun.exe"));
    EXPECT_TRUE(boxes.shown.empty());

    const QByteArray built = FileBytes(outDir() + "Autorun.exe");
    const qint64 L = runtime.size();
    ASSERT_EQ(built.size(), L + 19 + 260 + menu.size() + 4);
    EXPECT_EQ(built.left(L), runtime);                               // the image, byte for byte
    EXPECT_EQ(U32At(built, built.size() - 4), quint32(L + 1));       // trailer P + 1
    EXPECT_EQ(built.mid(L, 4), QByteArray("FPAK"));
    EXPECT_EQ(built.mid(L + 4, 14), QByteArray::fromHex("020000" "0400000000" "010100000000"));
    EXPECT_EQ(quint8(built.at(L + 18)), 1);                          // count
    EXPECT_EQ(built.mid(L + 19, 256), QByteArray("Main.mnu").leftJustified(256, ' '));
    EXPECT_EQ(U32At(built, L + 19 + 256), quint32(L + 280));         // data offset + 1
    EXPECT_EQ(built.mid(L + 279, menu.size()), menu);
    // The built program can be run, and nothing else was left in the folder.
    EXPECT_TRUE(QFileInfo(outDir() + "Autorun.exe").permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(leftovers(), QStringList{"Autorun.exe"});
}

TEST_F(AutorunBuild, PackageCountsAndEntriesForEmptyFullAndLongNameLists)
{
    // An empty list, all 100 entries, and the longest name a Linux file can have (255 bytes:
    // one space of padding; 256 cannot exist here).
    QStringList hundred;
    for (int i = 1; i <= 100; ++i) {
        const QString name = QStringLiteral("m%1.mnu").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(WriteBytes(folder.path() + name, QByteArray(i * 3, char(i))));
        hundred << folder.path() + name;
    }
    const QString longName = QString(251, 'n') + ".mnu";
    ASSERT_TRUE(WriteBytes(folder.path() + longName, "long"));

    struct Case { const char *what; QStringList files; };
    const Case cases[] = {{"empty", {}}, {"hundred", hundred}, {"long name", {folder.path() + longName}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPackFiles(c.files);
        ASSERT_TRUE(build(outDir(), QStringLiteral("A%1.exe").arg(c.what[0])));
        const QByteArray built = FileBytes(outDir() + QStringLiteral("A%1.exe").arg(c.what[0]));
        const qint64 L = runtime.size();
        ASSERT_EQ(quint8(built.at(L + 18)), c.files.size());
        qint64 expectedData = L + 19 + 260 * c.files.size();
        for (int i = 0; i < c.files.size(); ++i) {
            const QByteArray content = FileBytes(c.files[i]);
            const QByteArray name = QFileInfo(c.files[i]).fileName().toLatin1();
            EXPECT_EQ(built.mid(L + 19 + 260 * i, 256), name.leftJustified(256, ' '));
            const quint32 at = U32At(built, L + 19 + 260 * i + 256);
            EXPECT_EQ(at, quint32(expectedData + 1)) << i;
            EXPECT_EQ(built.mid(at - 1, content.size()), content) << i;
            expectedData += content.size();
        }
        EXPECT_EQ(built.size(), expectedData + 4);
        EXPECT_EQ(U32At(built, built.size() - 4), quint32(L + 1));
    }
}

TEST_F(AutorunBuild, RefusalsWriteNothingAndKeepTheOldProgram)
{
    writeMenuFile(folder.path(), "main.mnu", "Main");
    QDir(folder.path()).mkdir("other");
    writeMenuFile(folder.path() + "other", "MAIN.MNU", "Other");
    writeMenuFile(folder.path() + "other", " main.mnu ", "Blank");
    writeMenuFile(folder.path() + "other", QString::fromUtf8("\u041c\u0435\u043d\u044e.mnu"), "Cyrillic");
    const QByteArray old = "the old program";
    const QString target = outDir() + "Autorun.exe";

    struct Case {
        const char *what;
        std::function<void()> prepare;   // may change the editor file or the list
        QStringList files;
        QString outputFolder;
        QString expectedText;
        std::vector<int> answers;        // to the overwrite question
    };
    const QString mainFile = folder.path() + "main.mnu";
    const Case cases[] = {
        {"no editor", [&] { QFile::remove(folder.path() + EditorProgramFileName); }, {mainFile}, outDir(),
         "The wizard cannot locate the Menu Editor (Autorun Vireldo Menu Editor.exe) which is required to create "
         "the autorun application.", {}},
        {"trailer beyond the file", [&] {
             WriteBytes(folder.path() + EditorProgramFileName, QByteArray(50, 'E') + "ApEX" + runtime + U32(0x7FFFFFF0));
         }, {mainFile}, outDir(), "Could not retrieve menu executable", {}},
        {"no ApEX at the offset", [&] {
             WriteBytes(folder.path() + EditorProgramFileName, QByteArray(50, 'E') + "ApEx" + runtime + U32(50));
         }, {mainFile}, outDir(), "Could not retrieve menu executable", {}},
        {"file missing", nullptr, {mainFile, folder.path() + "gone.mnu"}, outDir(), "Could not find all files.", {}},
        {"same name in another case", nullptr, {mainFile, folder.path() + "other/MAIN.MNU"}, outDir(),
         "Two files to pack have the same name:\n\nMAIN.MNU", {}},
        {"same name with blanks", nullptr, {mainFile, folder.path() + "other/ main.mnu "}, outDir(),
         "Two files to pack have the same name:\n\n main.mnu ", {}},
        // A button finds a packed menu by Windows-1252 text: a name outside it could not be found.
        {"name outside Windows-1252", nullptr, {mainFile, folder.path() + QString::fromUtf8("other/\u041c\u0435\u043d\u044e.mnu")},
         outDir(),
         "The file name holds characters the autorun application cannot read, so it cannot be packed:\n\n"
             + QString::fromUtf8("\u041c\u0435\u043d\u044e.mnu"),
         {}},
        {"output is a packed file", nullptr, {mainFile}, folder.path(),
         "The autorun application cannot be written over one of the files it packs:\n\n" + folder.path() + "main.mnu",
         {}},
        // The runtime reads offsets as signed 32-bit numbers: exactly 2 GiB is already too much.
        {"2 GiB program", [&] {
             const qint64 fixed = runtime.size() + 19 + 2 * 260 + QFileInfo(mainFile).size() + 4;
             QFile big(folder.path() + "big.mnu");   // sparse: takes no room on the disc
             ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize((qint64(1) << 31) - fixed));
         }, {mainFile, folder.path() + "big.mnu"}, outDir(),
         "The autorun application would be 2 GB or larger, which it cannot address.", {}},
        {"answer No", nullptr, {mainFile}, outDir(), "File exists, do you wish to overwrite it?", {mrNo}},
        {"answer Cancel", nullptr, {mainFile}, outDir(), "File exists, do you wish to overwrite it?", {mrCancel}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.installEditor(runtime);
        ASSERT_TRUE(WriteBytes(target, old));
        if (c.prepare)
            c.prepare();
        setPackFiles(c.files);
        const QString name = c.outputFolder == outDir() ? "Autorun.exe" : "main.mnu";
        const QByteArray before = FileBytes(c.outputFolder + name);
        TScopedMsgBoxRecorder boxes;
        for (int a : c.answers)
            boxes.answer(a);
        FileError = 0;
        const TAutorunBuild build = BuildAutorunExe(c.outputFolder, name);
        EXPECT_EQ(FileError, 1);
        // Only the author's No or Cancel is a choice rather than a failure.
        EXPECT_EQ(build, c.answers.empty() ? TAutorunBuild::Failed : TAutorunBuild::Declined);
        EXPECT_FALSE(MenuFileStream) << "no stream may be left open";
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.expectedText);
        EXPECT_EQ(FileBytes(c.outputFolder + name), before);
        EXPECT_EQ(FileBytes(target), old);
        EXPECT_EQ(leftovers(), QStringList{"Autorun.exe"});
    }
}

TEST_F(AutorunBuild, YesReplacesTheOldProgramOnlyAtTheCommit)
{
    writeMenuFile(folder.path(), "main.mnu", "Main");
    const QString target = outDir() + "Autorun.exe";
    ASSERT_TRUE(WriteBytes(target, "old"));
    setPackFiles({folder.path() + "main.mnu"});
    TScopedMsgBoxRecorder boxes;
    boxes.answer(mrYes);
    FileError = 0;
    ASSERT_EQ(BuildAutorunExe(outDir(), "Autorun.exe"), TAutorunBuild::Started);
    ASSERT_EQ(FileError, 0);
    ASSERT_TRUE(MenuFileStream);
    EXPECT_EQ(FileBytes(target), QByteArray("old")) << "the old program stays until the caller closes the file";
    CloseMenuFile();
    EXPECT_EQ(FileError, 0);
    EXPECT_EQ(FileBytes(target).left(runtime.size()), runtime);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].buttons, mbYesNoCancel);
    EXPECT_EQ(boxes.shown[0].kind, mtConfirmation);
}

TEST_F(AutorunBuild, ARuntimeImageOfAnyContentIsCopiedExactly)
{
    // The image is whatever lies between "ApEX" and the trailer, including "ApEX" and "FPAK"
    // bytes of its own.
    QByteArray image = "MZ" + QByteArray(300, '\0') + "ApEXFPAK" + QByteArray(41, '\xff');
    folder.installEditor(image, QByteArray(4096, 'x') + "ApEX");
    writeMenuFile(folder.path(), "main.mnu", "Main");
    setPackFiles({folder.path() + "main.mnu"});
    ASSERT_TRUE(build(outDir(), "a.exe"));
    const QByteArray built = FileBytes(outDir() + "a.exe");
    EXPECT_EQ(built.left(image.size()), image);
    EXPECT_EQ(built.mid(image.size(), 4), QByteArray("FPAK"));
    EXPECT_EQ(U32At(built, built.size() - 4), quint32(image.size() + 1));
}

TEST_F(AutorunBuild, ThePackagingScriptMakesARuntimeBlockTheBuilderReads)
{
    const QString script = QStringLiteral(VIRELDO_SOURCE_DIR "/scripts/append-runtime-block.sh");
    const QString editor = folder.path() + "editor-image";
    ASSERT_TRUE(WriteBytes(editor, QByteArray(1234, 'e')));
    QProcess append;
    append.start("bash", {script, editor, QStringLiteral(VIRELDO_RUNTIME_PROGRAM),
                          folder.path() + EditorProgramFileName});
    ASSERT_TRUE(append.waitForFinished(30000));
    ASSERT_EQ(append.exitCode(), 0) << append.readAllStandardError().toStdString();
    const QByteArray editorFileBytes = FileBytes(folder.path() + EditorProgramFileName);
    EXPECT_EQ(editorFileBytes, editorFile(QByteArray(1234, 'e'), runtime));

    writeMenuFile(folder.path(), "main.mnu", "Main");
    setPackFiles({folder.path() + "main.mnu"});
    ASSERT_TRUE(build(outDir(), "Autorun.exe"));
    EXPECT_EQ(FileBytes(outDir() + "Autorun.exe").left(runtime.size()), runtime);
}

// An editor whose own file is replaced (a newer editor installed meanwhile) or removed while it
// runs packs the runtime it carries itself. The editor is this test program: a copy of it with a
// runtime block behind it, under the editor's shipped name, started as a process of its own that
// renames another editor file over its own file, or removes its file, and then builds
// (ChangedEditor below).
TEST_F(AutorunBuild, AnEditorWhoseFileWasReplacedOrRemovedWhileItRunsPacksTheRuntimeItCarries)
{
    struct TFateCase {
        const char *fate;
        bool fileRemains;
    };
    const TFateCase cases[] = {{"replaced", true}, {"removed", false}};
    // The newer editor carries another runtime, of another length.
    const QByteArray newer = editorFile(QByteArray(5000, 'N'), QByteArray(3000, 'R'));
    for (const TFateCase &c : cases) {
        SCOPED_TRACE(c.fate);
        const QString editor = folder.path() + EditorProgramFileName;
        ASSERT_TRUE(WriteBytes(editor, editorFile(FileBytes(QCoreApplication::applicationFilePath()), runtime)));
        ASSERT_TRUE(QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner));
        ASSERT_TRUE(WriteBytes(folder.path() + "newer.exe", newer));
        writeMenuFile(folder.path(), "main.mnu", "Main");
        QFile::remove(outDir() + "Autorun.exe");

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VIRELDO_EDITOR_FOLDER", folder.path());
        env.insert("VIRELDO_BUILD_OUT", outDir());
        env.insert("VIRELDO_EDITOR_FATE", c.fate);
        process.setProcessEnvironment(env);
        process.start(editor, {"--gtest_also_run_disabled_tests",
                               "--gtest_filter=ChangedEditor.DISABLED_BuildsAfterItsFileWasReplacedOrRemoved"});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();

        if (c.fileRemains)
            EXPECT_TRUE(FileBytes(editor) == newer) << "the editor's file was replaced while it ran";
        else
            EXPECT_FALSE(QFileInfo::exists(editor)) << "the editor's file was removed while it ran";
        const QByteArray built = FileBytes(outDir() + "Autorun.exe");
        EXPECT_TRUE(built.left(runtime.size()) == runtime)
            << "the image copied is not the running editor's runtime (" << built.size() << " bytes built)";
        ASSERT_GT(built.size(), runtime.size());
        EXPECT_EQ(U32At(built, built.size() - 4), quint32(runtime.size() + 1));
        EXPECT_EQ(built.mid(runtime.size(), 4), QByteArray("FPAK"));
    }
}

// Run by the test above inside the copy of this program started as the editor; nothing in
// ordinary runs. The folder of the running editor, the output folder and what becomes of the
// editor's file come from the environment.
TEST(ChangedEditor, DISABLED_BuildsAfterItsFileWasReplacedOrRemoved)
{
    AppDir = qEnvironmentVariable("VIRELDO_EDITOR_FOLDER");
    const QString out = qEnvironmentVariable("VIRELDO_BUILD_OUT");
    ASSERT_FALSE(AppDir.isEmpty() || out.isEmpty());
    const QByteArray ownFile = QFile::encodeName(AppDir + EditorProgramFileName);
    if (qEnvironmentVariable("VIRELDO_EDITOR_FATE") == QLatin1String("removed")) {
        ASSERT_EQ(::unlink(ownFile.constData()), 0);
    } else {
        // The newer editor file takes the running editor's name, as an installer's rename does.
        ASSERT_EQ(std::rename(QFile::encodeName(AppDir + "newer.exe").constData(), ownFile.constData()), 0);
    }
    setPackFiles({AppDir + "main.mnu"});
    TScopedMsgBoxRecorder boxes;
    EXPECT_TRUE(build(out, "Autorun.exe"));
    EXPECT_TRUE(boxes.shown.empty()) << texts(boxes).join(" | ").toStdString();
    setPackFiles({});
}
