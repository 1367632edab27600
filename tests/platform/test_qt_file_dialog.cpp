// The programs' file dialog: a real QFileDialog driven while it runs modally (offscreen). It
// offers folders and regular files only, never a pipe or a dot-file, and an Open dialog never
// hands back anything but a regular file, even one typed by name. A name typed key by key is
// the one name handed back, whatever characters it holds.
#include "QtFileDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <sys/stat.h>

// Names in failure messages as text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The names the dialog's view lists, sorted. The dialog reads its folder in the background:
// this waits until the listing stands still.
QStringList Offered(QFileDialog *dialog)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList offered;
    QElapsedTimer clock;
    clock.start();
    int stable = 0;
    while (view && clock.elapsed() < 5000 && stable < 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QStringList now;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            now << view->model()->index(row, 0, root).data().toString();
        now.sort();
        stable = !now.isEmpty() && now == offered ? stable + 1 : 0;
        offered = now;
    }
    return offered;
}

// Shows the request; once the dialog has listed its folder, `interact` gets the names it offers
// and works on the open dialog. Returns choose()'s result.
bool RunDialog(const TFileDialogRequest &request, QString &chosen,
               const std::function<void(QFileDialog *, const QStringList &)> &interact)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog came up";
            return;
        }
        const QStringList offered = Offered(dialog);
        acted = true;
        interact(dialog, offered);
    });
    TQtFileDialog dialog;
    const bool result = dialog.choose(request, chosen);
    EXPECT_TRUE(acted);
    return result;
}

void KeyClick(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Types text key by key into target, as a keyboard does: a key press and release for each
// character, carrying the character (a Latin-1 letter's key code is its capital's code point).
void TypeKeys(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(target, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
}

void TypeAndAccept(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// While it lives, answers each message box that comes up over the dialog (the overwrite
// question, "File not found") with the button answer, or OK where the box has no such button,
// keeping the boxes' texts.
class TBoxAnswerer {
public:
    explicit TBoxAnswerer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked << box->text();
            QAbstractButton *button = box->button(answer);
            (button ? button : box->button(QMessageBox::Ok))->click();
        });
        timer_.start(10);
    }
    QStringList asked;

private:
    QTimer timer_;
};

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QLatin1Char('/');
        for (const char *name : {"a.mnu", ".hidden.mnu", "notes.txt"}) {
            QFile file(folder_ + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("MENU");
        }
        ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("sub")));
        ASSERT_EQ(mkfifo(QFile::encodeName(folder_ + QStringLiteral("pipe.mnu")).constData(), 0644), 0);
    }

    TFileDialogRequest Request(TFileDialogRequest::Kind kind) const
    {
        TFileDialogRequest request;
        request.kind = kind;
        request.title = QStringLiteral("Open Menu...");
        request.nameFilter = QStringLiteral("Autorun Vireldo Menu (*.mnu)");
        request.initialFolder = folder_;
        return request;
    }

    QTemporaryDir dir_;
    QString folder_;
};

TEST_F(QtFileDialogTest, OpenOffersFoldersAndRegularFilesOnly)
{
    QString chosen;
    QStringList offered;
    const bool ok = RunDialog(Request(TFileDialogRequest::Kind::Open), chosen, [&](QFileDialog *dialog, const QStringList &names) {
        offered = names;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Menu..."));
        TypeAndAccept(dialog, QStringLiteral("a.mnu"));
    });
    EXPECT_EQ(offered, (QStringList{QStringLiteral("a.mnu"), QStringLiteral("sub")}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, folder_ + QStringLiteral("a.mnu"));
}

TEST_F(QtFileDialogTest, OpenNeverHandsBackAPipeTypedByName)
{
    QString chosen = QStringLiteral("unchanged");
    const bool ok = RunDialog(Request(TFileDialogRequest::Kind::Open), chosen, [&](QFileDialog *dialog, const QStringList &) {
        TypeAndAccept(dialog, QStringLiteral("pipe.mnu"));
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(chosen, QStringLiteral("unchanged"));
}

TEST_F(QtFileDialogTest, SaveOffersTheSameAndGivesTheTypedName)
{
    QString chosen;
    QStringList offered;
    const bool ok = RunDialog(Request(TFileDialogRequest::Kind::Save), chosen, [&](QFileDialog *dialog, const QStringList &names) {
        offered = names;
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        TypeAndAccept(dialog, QStringLiteral("new.mnu"));
    });
    EXPECT_EQ(offered, (QStringList{QStringLiteral("a.mnu"), QStringLiteral("sub")}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, folder_ + QStringLiteral("new.mnu"));
}

// A folder of a medium with a shell script and a program without extension among other files:
// the filter of programs lists the files that may be run, whatever their names, and the
// further filters list Windows programs by name, and everything.
TEST_F(QtFileDialogTest, AFilterOfProgramsListsTheFilesThatMayBeRun)
{
    const QString apps = folder_ + QStringLiteral("apps/");
    ASSERT_TRUE(QDir(folder_).mkpath(QStringLiteral("apps/bin")));
    const QFileDevice::Permissions plain = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther;
    const QFileDevice::Permissions runnable = plain | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const struct {
        const char *name;
        QFileDevice::Permissions permissions;
    } files[] = {{"start.sh", runnable}, {"tool", runnable}, {"readme.txt", plain}, {"setup.exe", plain}};
    for (const auto &f : files) {
        QFile file(apps + QLatin1String(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(f.permissions));
    }
    TFileDialogRequest request;
    request.title = QStringLiteral("Open Target Application");
    request.nameFilter = QStringLiteral("Programs and scripts (*)");
    request.firstOnlyExecutables = true;
    request.moreNameFilters = {QStringLiteral("Applications (*.exe *.EXE)"), QStringLiteral("All files (*)")};
    request.initialFolder = apps;

    QString chosen;
    QStringList filters;
    std::vector<QStringList> listed;   // per filter chosen in turn: programs, Windows programs, all, programs
    const bool ok = RunDialog(request, chosen, [&](QFileDialog *dialog, const QStringList &names) {
        listed.push_back(names);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(combo);
        for (int row = 0; row < combo->count(); ++row)
            filters << combo->itemText(row);
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Home}) {
            KeyClick(combo, key);
            listed.push_back(Offered(dialog));
        }
        TypeAndAccept(dialog, QStringLiteral("tool"));
    });
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Programs and scripts (*)"), QStringLiteral("Applications (*.exe *.EXE)"),
                                    QStringLiteral("All files (*)")}));
    const QStringList programs = {QStringLiteral("bin"), QStringLiteral("start.sh"), QStringLiteral("tool")};
    const std::vector<QStringList> expected = {
        programs,
        {QStringLiteral("bin"), QStringLiteral("setup.exe")},
        {QStringLiteral("bin"), QStringLiteral("readme.txt"), QStringLiteral("setup.exe"), QStringLiteral("start.sh"),
         QStringLiteral("tool")},
        programs,
    };
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, apps + QStringLiteral("tool"));
}

// A name typed into the name box, key by key, and taken with Return, is handed back as one name
// as it was typed: double quotes in it (which the dialog reads as the marks round each of several
// names), spaces and shell characters included. A Save dialog asks about replacing that file
// only, and an Open dialog opens that file or says it is not there.
TEST_F(QtFileDialogTest, ATypedNameIsTheOneNameHandedBack)
{
    const QString quoted = QStringLiteral("it's \"here\".mnu");
    {
        QFile file(folder_ + quoted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MENU");
    }
    using Kind = TFileDialogRequest::Kind;
    const struct {
        Kind kind;
        QString typed;
        QString asked;     // the text of the box that comes up (answered Yes); empty: none may
        bool handedBack;   // else the dialog stays open after the box and is cancelled
    } cases[] = {
        {Kind::Save, QStringLiteral("Men\u00fc 'a' \"b\" & $HOME #1;x.mnu"), {}, true},
        // Read as separate names, the quoted part names a file that is there (a.mnu).
        {Kind::Save, QStringLiteral("x \"a.mnu\""), {}, true},
        // Read as separate names, nothing is named: the Save button would do nothing.
        {Kind::Save, QStringLiteral("\"\" two.mnu"), {}, true},
        {Kind::Save, quoted, quoted + QStringLiteral(" already exists.\nDo you want to replace it?"), true},
        {Kind::Open, quoted, {}, true},
        // Not there: the dialog says so, and never opens the quoted file that is (a.mnu).
        {Kind::Open, QStringLiteral("\"a.mnu\" gone.mnu"),
         QStringLiteral("\"a.mnu\" gone.mnu\nFile not found.\nPlease verify the correct file name was given."), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString chosen = QStringLiteral("unchanged");
        TBoxAnswerer boxes(QMessageBox::Yes);
        const bool ok = RunDialog(Request(c.kind), chosen, [&](QFileDialog *dialog, const QStringList &) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            edit->setFocus();
            edit->selectAll();
            TypeKeys(edit, c.typed);
            EXPECT_EQ(edit->text(), c.typed);
            // The name may be taken by the mouse as well.
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            ASSERT_TRUE(buttons);
            QPushButton *take = buttons->button(c.kind == Kind::Open ? QDialogButtonBox::Open : QDialogButtonBox::Save);
            ASSERT_TRUE(take);
            EXPECT_TRUE(take->isEnabled());
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(boxes.asked, c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
        EXPECT_EQ(ok, c.handedBack);
        EXPECT_EQ(chosen, c.handedBack ? folder_ + c.typed : QStringLiteral("unchanged"));
    }
}

} // namespace
