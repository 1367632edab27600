// The built autorun program started as its own process: which menu it opens, and how it ends
// when its package or its first menu is missing. The program traces to stderr (VIRELDO_TRACE),
// answers its message boxes itself (VIRELDO_AUTO_ANSWER) and ends after a while
// (VIRELDO_EXIT_AFTER_MS).
#include "runtime_fixtures.h"

#include "unattended_program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace fixtures;

namespace {

// What one run of the program yields. The defaults describe a run that did not end within the time
// limit: exit code -1, counted as crashed, with no trace.
struct TRun {
    int exitCode = -1;
    bool crashed = true;
    QStringList trace;
    QStringList boxes;     // texts of the message boxes, in order
    int exitSounds = 0;    // exit sounds heard to their end
};

// Starts the program with the unattended environment and waits up to 30 s. It then splits stderr
// into lines, collects the message box texts in order and counts the exit sounds that were waited
// to their end. A program that has to be killed returns the default TRun, so the callers' crash
// assertions fail.
TRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = UnattendedProgramEnvironment();
    // Makes the program end itself, so a normal run finishes well inside the 30 s wait.
    env.insert("VIRELDO_EXIT_AFTER_MS", "400");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.trace = QString::fromLocal8Bit(process.readAllStandardError()).split('\n');
    // A line such as "MsgBox answered 1: [caption] Menu could not be read." yields the text after
    // the bracket. The literal \n sequences in that text become real line breaks.
    static const QRegularExpression box(QStringLiteral("^MsgBox answered \\d+: \\[[^\\]]*\\] (.*)$"));
    for (const QString &line : run.trace) {
        const auto m = box.match(line);
        if (m.hasMatch())
            run.boxes << m.captured(1).replace("\\n", "\n");
    }
    // The exit sound is the only built-in sound waited for in these runs; it counts when the
    // player then reports a wait of the sound's whole length.
    static const QRegularExpression waited(QStringLiteral("^Sound: waited (\\d+) of (\\d+) ms$"));
    // For each built-in sound played with a wait, this finds the player's next "Sound: " line. The
    // sound counts only if that line reports the whole length: "waited 100 of 100 ms" counts,
    // while "waited 60 of 100 ms" and "waited 0 of 0 ms" do not.
    for (int i = 0; i < run.trace.size(); ++i) {
        if (!run.trace[i].startsWith("Sound: built-in") || !run.trace[i].endsWith("(wait)"))
            continue;
        int next = i + 1;   // the player's next line (the audio system may write lines between)
        while (next < run.trace.size() && !run.trace[next].startsWith("Sound: "))
            ++next;
        // With no later "Sound: " line, an empty string is matched, which never counts.
        const auto m = waited.match(next < run.trace.size() ? run.trace[next] : QString());
        if (m.hasMatch() && m.captured(2).toInt() > 0 && m.captured(1).toInt() >= m.captured(2).toInt())
            ++run.exitSounds;
    }
    return run;
}

// Returns the first trace line with the prefix, or an empty string, which tests use to assert that
// no menu was shown.
QString traceLine(const TRun &run, const QString &prefix)
{
    for (const QString &line : run.trace)
        if (line.startsWith(prefix))
            return line;
    return QString();
}

// Builds one real program for the whole suite, packing first.mnu and Second.mnu. Every test runs
// or copies that same file.
class RuntimeProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        shared = new TBuildFolder;
        shared->installEditor(realRuntime());
        writeMenuFile(shared->path(), "first.mnu", "First menu", 2);
        writeMenuFile(shared->path(), "Second.mnu", "Second menu", 3);
        // The pack list is cleared after the build so later builds in the process do not pack
        // these menus.
        setPackFiles({shared->path() + "first.mnu", shared->path() + "Second.mnu"});
        TScopedMsgBoxRecorder quiet;
        ASSERT_TRUE(build(shared->path(), "Autorun.exe"));
        setPackFiles({});
    }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }
    static QString program() { return shared->path() + "Autorun.exe"; }
    static TBuildFolder *shared;
};
TBuildFolder *RuntimeProgram::shared = nullptr;

} // namespace

// Whatever path the argument carries, only the part after its last backslash, slash or colon names
// the menu. E.g. "E:\a:b\c:second.mnu" gives "second.mnu". The trace keeps the case as typed,
// while the packed "Second.mnu" is still found. With no argument the first packed menu opens.
TEST_F(RuntimeProgram, OpensTheMenuNamedByItsArgumentOrElseTheFirst)
{
    struct Case { QStringList arguments; const char *menu; const char *caption; };
    const Case cases[] = {
        {{}, "first.mnu", "First menu"},
        {{"second.mnu"}, "second.mnu", "Second menu"},
        {{"SECOND.MNU"}, "SECOND.MNU", "Second menu"},
        {{"D:\\Menus\\Sub\\second.mnu"}, "second.mnu", "Second menu"},
        {{"D:second.mnu"}, "second.mnu", "Second menu"},
        {{"E:\\a:b\\c:second.mnu"}, "second.mnu", "Second menu"},
        {{"/media/cdrom/Menus/second.mnu"}, "second.mnu", "Second menu"},
        {{"sub/dir\\x:/second.mnu"}, "second.mnu", "Second menu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TRun run = runProgram(program(), c.arguments);
        ASSERT_FALSE(run.crashed) << run.trace.join('\n').toStdString();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(traceLine(run, "LoadMenu: "), QStringLiteral("LoadMenu: ") + c.menu);
        EXPECT_EQ(traceLine(run, "Menu shown: "), QStringLiteral("Menu shown: ") + c.caption);
        EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.join('|').toStdString();
        EXPECT_EQ(run.exitSounds, 1);
    }
}

// Makes two broken programs: the runtime with nothing packed, and the built program with its last
// four bytes zeroed. Both get the built program's permissions so they can be started.
TEST_F(RuntimeProgram, MissingPackageOrMenuEndsWithTheDesignedMessages)
{
    TBuildFolder folder;
    const QByteArray built = FileBytes(program());
    const QByteArray bare = realRuntime();
    QByteArray zeroTrailer = built;
    zeroTrailer.replace(zeroTrailer.size() - 4, 4, U32(0));
    ASSERT_TRUE(WriteBytes(folder.path() + "bare.exe", bare));
    ASSERT_TRUE(WriteBytes(folder.path() + "zero.exe", zeroTrailer));
    for (const char *name : {"bare.exe", "zero.exe"})
        QFile::setPermissions(folder.path() + name, QFile::permissions(program()));

    struct Case { QString program; QStringList arguments; QStringList boxes; };
    const Case cases[] = {
        {folder.path() + "zero.exe", {}, {"Could not retrieve packed files", "Error in loading internal menu."}},
        {program(), {"C:\\nope.mnu"}, {"Could not locate specified package:\n\nnope.mnu", "Menu could not be read."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const TRun run = runProgram(c.program, c.arguments);
        ASSERT_FALSE(run.crashed) << run.trace.join('\n').toStdString();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.boxes, c.boxes);
        EXPECT_EQ(traceLine(run, "Menu shown: "), QString());
        EXPECT_EQ(run.exitSounds, 1) << "the exit sound plays once";
    }

    // The bare runtime has no package: whichever of the two refusals its last bytes give, then
    // the start-up failure.
    const TRun run = runProgram(folder.path() + "bare.exe", {});
    ASSERT_FALSE(run.crashed);
    ASSERT_EQ(run.boxes.size(), 2);
    EXPECT_TRUE(run.boxes[0] == "Invalid menu address." || run.boxes[0] == "Could not retrieve packed files")
        << run.boxes[0].toStdString();
    EXPECT_EQ(run.boxes[1], QStringLiteral("Error in loading internal menu."));
    EXPECT_EQ(run.exitSounds, 1);
}

// A copy under another name and extension opens the menu named by its argument, so the package is
// read from the running file and not from a fixed name.
TEST_F(RuntimeProgram, ARenamedProgramStillFindsItsPackage)
{
    TBuildFolder folder;
    ASSERT_TRUE(QFile::copy(program(), folder.path() + "Menu Disc.run"));
    const TRun run = runProgram(folder.path() + "Menu Disc.run", {"second.mnu"});
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(traceLine(run, "Menu shown: "), QStringLiteral("Menu shown: Second menu"));
    EXPECT_TRUE(run.boxes.isEmpty());
}
