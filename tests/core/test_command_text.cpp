// Button command texts: the kind of each text form, the placeholders, the pilcrow and the
// viewer installation menu name.
#include "CommandText.h"

#include <gtest/gtest.h>

namespace {
// Maps a kind to its name by indexing, so that failures print names instead of numbers. The array
// must keep the declaration order of TCommandKind.
const char *KindName(TCommandKind k)
{
    static const char *names[] = {"NoProc",  "NoAction",  "Message", "SubMenu", "Empty",   "AppFolderPath",
                                  "WebAddress", "Email", "DrivePath", "Folder", "PdxFile", "File"};
    return names[k];
}
} // namespace

TEST(CommandText, ClassifyFollowsTheOrderOfTheTests)
{
    struct Case {
        QByteArray text;
        TCommandKind kind;
    } cases[] = {
        {"%NOPROC%notepad.exe", ckNoProc},
        {"%NOPROC%", ckNoProc},
        {"%NOPROC%menu.mnu", ckNoProc},         // before the sub-menu test
        {"%noproc%x.exe", ckAppFolderPath},     // exact case only: a path under the program folder
        {" %NOPROC%x.exe", ckFile},             // nothing is trimmed
        {"*", ckNoAction},
        {" *", ckFile},
        {"**", ckFile},
        {"$Hello", ckMessage},
        {"$x.mnu", ckMessage},
        {"$", ckMessage},
        {"Intro.MNU", ckSubMenu},
        {".mnu", ckSubMenu},
        {"menus\\intro.mnu", ckFile},
        {"menus/intro.mnu", ckFile},
        {"intro.mnu ", ckFile},
        {"", ckEmpty},
        {"%docs\\a.pdf", ckAppFolderPath},
        {"%http://example.com", ckAppFolderPath},
        {"%", ckAppFolderPath},
        {"http://example.com/a", ckWebAddress},
        {"HTTPS://example.com", ckWebAddress},
        {"WWW.example.com", ckWebAddress},
        {"ftp.example.com", ckWebAddress},
        {"web.example.com", ckFile},
        {"mailto:a@b.c", ckEmail},
        {"MAILTO:a@b.c", ckEmail},
        {"\\docs\\", ckDrivePath},
        {"\\docs\\report.PDX", ckDrivePath},
        {"/docs/a.pdf", ckDrivePath},            // read as \docs\a.pdf
        {"C:\\docs\\", ckFolder},
        {"C:/docs/", ckFolder},
        {"docs\\report.PDX", ckPdxFile},
        {"reportpdx", ckPdxFile},
        {"C:\\docs\\a.pdf", ckFile},
        {"setup.exe", ckFile},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(KindName(ClassifyCommand(c.text)), KindName(c.kind)) << c.text.constData();
}

TEST(CommandText, PrefixedPathsAreClassifiedAgainAfterExpansion)
{
    const QByteArray appDir = "E:\\disc\\";
    struct Case {
        QByteArray command;
        QByteArray expanded;
        TCommandKind kind;
    } cases[] = {
        {"\\docs\\", "E:\\docs\\", ckFolder},
        {"\\", "E:\\", ckFolder},
        {"\\docs\\report.PDX", "E:\\docs\\report.PDX", ckPdxFile},
        {"/docs/a.pdf", "E:\\docs\\a.pdf", ckFile},
        {"%docs/a.pdf", "E:\\disc\\docs\\a.pdf", ckFile},
        {"%docs\\", "E:\\disc\\docs\\", ckFolder},
        {"%http://x", "E:\\disc\\http:\\\\x", ckFile},
        {"%noproc%x.exe", "E:\\disc\\noproc%x.exe", ckFile},
        {"%setup.pdx", "E:\\disc\\setup.pdx", ckPdxFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.constData());
        const TCommandKind first = ClassifyCommand(c.command);
        ASSERT_TRUE(first == ckDrivePath || first == ckAppFolderPath);
        // Drive paths have their slashes turned into backslashes before expansion. App folder
        // paths go in as typed, and the expected results show their slashes turned as well.
        const QByteArray path = first == ckAppFolderPath ? ExpandAppFolderPath(c.command, appDir)
                                                         : ExpandDrivePath(SlashesToBackslashes(c.command), appDir);
        EXPECT_EQ(path, c.expanded);
        EXPECT_STREQ(KindName(ClassifyPath(path)), KindName(c.kind));
    }
}

TEST(CommandText, AppFolderWithoutTrailingSeparatorGetsOne)
{
    // The separator is added only when the folder lacks one; it is never doubled.
    EXPECT_EQ(ExpandAppFolderPath(QByteArray("%a.exe"), QByteArray("E:\\disc")), QByteArray("E:\\disc\\a.exe"));
    EXPECT_EQ(ExpandAppFolderPath(QByteArray("%a.exe"), QByteArray("E:\\disc\\")), QByteArray("E:\\disc\\a.exe"));
}

TEST(CommandText, CurrentDriveReplacesEveryPlaceholder)
{
    struct Case {
        QByteArray text, appDir, result;
    } cases[] = {
        {"%CD%:\\setup.exe", "F:\\cd\\", "F:\\setup.exe"},
        {"/src=%CD%: /dst=%CD%:\\x", "G:\\", "/src=G: /dst=G:\\x"},
        {"%cd%:\\x", "F:\\", "%cd%:\\x"},     // upper case only
        {"%CD:\\x", "F:\\", "%CD:\\x"},
        {"%CD%%CD%", "H:\\", "HH"},
        {"no placeholder", "F:\\", "no placeholder"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceCurrentDrive(c.text, c.appDir), c.result) << c.text.constData();
}

TEST(CommandText, PilcrowStandsForALineBreakBothWays)
{
    // CommandFromMessage puts "$" in front and turns each CR LF into the single byte 0xB6, the
    // pilcrow in Latin-1, so the command stays on one line. MessageFromCommand turns each 0xB6
    // back into a lone CR, not a CR LF.
    const QByteArray typed = "First line\r\nSecond\r\n\r\nLast";
    const QByteArray command = CommandFromMessage(typed);
    EXPECT_EQ(command, QByteArray("$First line\xB6Second\xB6\xB6Last"));
    EXPECT_FALSE(command.contains('\r'));
    EXPECT_FALSE(command.contains('\n'));
    EXPECT_EQ(ClassifyCommand(command), ckMessage);
    EXPECT_EQ(MessageFromCommand(command), QByteArray("First line\rSecond\r\rLast"));
    // Lone line feeds vanish; an empty message is just the "$".
    EXPECT_EQ(CommandFromMessage("a\nb"), QByteArray("$ab"));
    EXPECT_EQ(CommandFromMessage(""), QByteArray("$"));
    EXPECT_EQ(MessageFromCommand("$"), QByteArray());
}

TEST(CommandText, ViewerMenuIsNamedAfterTheFileNamesExtension)
{
    // The menu name is the file name's extension followed by ".mnu", where the extension is the
    // text after the last point, so a.tar.gz gives gz.mnu. Only the part after the last slash or
    // backslash counts as the name.
    struct Case {
        QByteArray path, menu;
    } cases[] = {
        {"E:\\docs\\a.pdf", "pdf.mnu"},
        {"E:\\docs\\Report.DOC", "DOC.mnu"},
        {"a.tar.gz", "gz.mnu"},
        {"E:\\x\\.pdf", "pdf.mnu"},
        {"readme.", ".mnu"},            // an empty extension
        // A name without a point: everything after its first character.
        {"readme", "eadme.mnu"},
        {"E:\\docs\\README", "EADME.mnu"},
        {"docs.v2\\readme", "eadme.mnu"},   // a point in a folder name is no extension
        {"docs.v2/readme", "eadme.mnu"},
        {"x", ".mnu"},
        {"E:\\docs\\", ""},            // no name at all
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ViewerMenuName(c.path), c.menu) << c.path.constData();
}

TEST(CommandText, CurrentDriveIsRefusedOutsideNoProcCommands)
{
    // The result is true only when the text holds %CD% in upper case and does not hold %NOPROC%.
    EXPECT_TRUE(CommandMisusesCurrentDrive("%CD%:\\setup.exe"));
    EXPECT_TRUE(CommandMisusesCurrentDrive("\\x\\%CD%"));
    EXPECT_FALSE(CommandMisusesCurrentDrive("%NOPROC%%CD%:\\setup.exe"));
    EXPECT_FALSE(CommandMisusesCurrentDrive("x%NOPROC% %CD%"));   // the check asks only for both texts
    EXPECT_FALSE(CommandMisusesCurrentDrive("%cd%:\\setup.exe"));
    EXPECT_FALSE(CommandMisusesCurrentDrive("setup.exe"));
}
