// The autorun application wizard: program name, included menus, default menu, build.
#include "frmexewiz.h"

#include "dialogfocus.h"
#include "editorfiles.h"
#include "mdiform1.h"
#include "module1.h"

#include "PathText.h"
#include "FileDialog.h"

#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

TfrmEXEWizCls *frmEXEWizCls = nullptr;

namespace {

// The saved file behind a check box or radio button (its caption is the name without ".mnu").
const char *const MenuFileProperty = "MenuFile";

// A menu file's name without its four-character extension.
QString menuCaption(const QString &fileName)
{
    return fileName.left(fileName.size() - 4);
}

bool endsWithExe(const QString &name)
{
    return name.toLower().endsWith(QLatin1String(".exe"));
}

QLabel *textLabel(QWidget *parent, const QString &text, const QRect &bounds, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(bounds);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QScrollArea *scrollBox(QWidget *parent, const QString &name, QWidget *&content, const QString &contentName)
{
    auto *box = new QScrollArea(parent);
    box->setObjectName(name);
    box->setGeometry(8, 40, 390, 140);
    box->setWidgetResizable(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content = new QWidget;
    content->setObjectName(contentName);
    content->resize(370, 16);
    box->setWidget(content);
    return box;
}

const QString LengthQuestion = QString::fromUtf8(
    "For compatibility with all Microsoft\u00AE Windows\u00AE operating systems we recommend\r"
    "the application name is no longer than eight characters.\r\rWould you like to continue?");
const QString SpaceQuestion = QString::fromUtf8(
    "For compatibility with all Microsoft\u00AE Windows\u00AE operating systems we recommend\r"
    "the application name does not contain spaces.\r\rWould you like to continue?");

} // namespace

TfrmEXEWizCls::TfrmEXEWizCls(QWidget *parent) : QDialog(parent)
{
    frmEXEWizCls = this;
    setObjectName(QStringLiteral("frmEXEWizCls"));
    setWindowTitle(QStringLiteral("Create Autorun Application"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(406, 278);
    setModal(true);

    const QRect panelBounds(0, 0, 406, 232);
    auto makePanel = [&](int step) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("pnlEXE%1").arg(step, 2, 10, QLatin1Char('0')));
        panel->setGeometry(panelBounds);
        Panels[step] = panel;
        return panel;
    };

    // Step 1: the program's name.
    pnlEXE01 = makePanel(1);
    textLabel(pnlEXE01, QStringLiteral("Would you like to create your Autorun application now?"), QRect(8, 8, 390, 30), true);
    textLabel(pnlEXE01, QStringLiteral("Autorun Application:"), QRect(8, 52, 390, 16));
    Text11 = new QLineEdit(pnlEXE01);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->setGeometry(8, 70, 306, 21);
    Command11 = new QPushButton(QStringLiteral("&Browse"), pnlEXE01);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command11->setGeometry(322, 69, 75, 23);
    connect(Command11, &QPushButton::clicked, this, [this] { BrowseClick(); });
    textLabel(pnlEXE01,
              QStringLiteral("If you are gathering the files for your CD in a particular directory, you should save the "
                             "autorun application in the base directory, such that when you create your CD it is copied "
                             "to the root (base) directory of the CD."),
              QRect(8, 108, 390, 70));

    // Step 2: the menus to include.
    pnlEXE02 = makePanel(2);
    textLabel(pnlEXE02, QStringLiteral("Which menus would you like to include?"), QRect(8, 8, 300, 30), true);
    Button1 = new QPushButton(QStringLiteral("Select All"), pnlEXE02);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(322, 8, 75, 23);
    connect(Button1, &QPushButton::clicked, this, [this] { SelectAllClick(); });
    ScrollBox1 = scrollBox(pnlEXE02, QStringLiteral("ScrollBox1"), pnlChkCon, QStringLiteral("pnlChkCon"));
    textLabel(pnlEXE02,
              QStringLiteral("This should include your main menu, plus any sub-menus and viewer installation menus."),
              QRect(8, 188, 390, 40));

    // Step 3: the default menu.
    pnlEXE03 = makePanel(3);
    textLabel(pnlEXE03, QStringLiteral("Which menu would you like to be the default menu?"), QRect(8, 8, 390, 30), true);
    ScrollBox2 = scrollBox(pnlEXE03, QStringLiteral("ScrollBox2"), pnlOptnCon, QStringLiteral("pnlOptnCon"));
    textLabel(pnlEXE03, QStringLiteral("This will be the menu which displays first when the CD autoruns"),
              QRect(8, 188, 390, 40));

    // Step 4: done.
    pnlEXE04 = makePanel(4);
    textLabel(pnlEXE04,
              QStringLiteral("Congratulations your autorun system has now been created for you! The following files "
                             "were created:"),
              QRect(8, 8, 390, 44));
    Label4 = textLabel(pnlEXE04, QString(), QRect(24, 60, 374, 16), true);
    Label4->setObjectName(QStringLiteral("Label4"));
    textLabel(pnlEXE04, QStringLiteral("autorun.inf"), QRect(24, 80, 374, 16), true);
    textLabel(pnlEXE04,
              QStringLiteral("Just copy these files to the base (root) directory of your CD. They should not be placed "
                             "in a sub-directory or folder."),
              QRect(8, 110, 390, 50));

    // Buttons below the panels.
    Command3000 = new QPushButton(QStringLiteral("< B&ack"), this);
    Command3000->setObjectName(QStringLiteral("Command3000"));
    Command3000->setGeometry(88, 244, 100, 25);
    Command3000->setAutoDefault(false);   // Enter never goes back, not even with the focus on Back
    Command3001 = new QPushButton(QStringLiteral("&Create Autorun >"), this);
    Command3001->setObjectName(QStringLiteral("Command3001"));
    Command3001->setGeometry(194, 244, 110, 25);
    Command3001->setDefault(true);
    for (QPushButton *button : {Command3000, Command3001})
        connect(button, &QPushButton::clicked, this, [this, button] { BackOrNextClick(button); });
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(320, 244, 78, 25);
    connect(Command1, &QPushButton::clicked, this, [this] { CloseClick(); });

    File3 = new QListWidget(this);
    File3->setObjectName(QStringLiteral("File3"));
    File3->hide();

    // The scroll boxes of the menus draw no focus of their own, and the button Enter presses
    // (forward, or Close on the last page) looks the same with and without it.
    auto *mark = new TFocusMark(this);
    for (QWidget *control : std::initializer_list<QWidget *>{ScrollBox1, ScrollBox2, Command3001, Command1})
        mark->add(control);

    StartAtFirstStep();
}

TfrmEXEWizCls::~TfrmEXEWizCls()
{
    if (frmEXEWizCls == this)
        frmEXEWizCls = nullptr;
}

QString TfrmEXEWizCls::CurrentMenuFolder()
{
    QString folder;
    if (MDIForm1Cls && MDIForm1Cls->CurrentMenu >= 1)
        folder = MDIForm1Cls->CurrentPage().MenuFolder;
    // A page that was never saved has no folder: the File menu's folder, else the editor's.
    if (folder.isEmpty())
        folder = MenuListFolder;
    if (folder.isEmpty())
        folder = AppDir;
    return WithTrailingSeparator(folder);
}

void TfrmEXEWizCls::StartAtFirstStep()
{
    Text11->setText(CurrentMenuFolder() + QStringLiteral("Autorun.exe"));
    CheckBoxCount = 0;
    RadioCount = 0;
    Step = 1;
    showStep();
}

void TfrmEXEWizCls::RefreshFile3(const QString &folder)
{
    File3Folder = WithTrailingSeparator(folder);
    File3->clear();
    for (const QString &entry : MenuFilesIn(File3Folder.isEmpty() ? QStringLiteral("./") : File3Folder))
        if (entry.size() > 4)
            File3->addItem(entry);
}

bool TfrmEXEWizCls::checkProgramName()
{
    if (Text11->text().isEmpty()) {
        MsgBox(QStringLiteral("You must specify a filename."), mtWarning, mbOK, MsgCaption, -1);
        return false;
    }
    RefreshFile3(CurrentMenuFolder());
    if (File3->count() == 0) {
        MsgBox(QStringLiteral("No saved settings could be found."), mtWarning, mbOK, MsgCaption, -1);
        return false;
    }
    if (!endsWithExe(Text11->text()))
        Text11->setText(Text11->text() + QStringLiteral(".exe"));
    const QString name = FileNamePart(Text11->text());
    // "Autorun.inf" names the program in Windows-1252; a name that code page cannot hold would
    // name a program Windows never finds on the disc.
    if (!SpelledInAnsi(name)) {
        MsgBox(QStringLiteral("The name of the autorun application, ") + name
                   + QStringLiteral(", holds characters that Autorun.inf cannot name for Windows.\r\r"
                                    "Please choose a name of Latin letters, digits and common signs."),
               mtWarning, mbOK, MsgCaption, -1);
        return false;
    }
    if (name.size() > 12 && MsgBox(LengthQuestion, mtConfirmation, mbYesNoCancel, MsgCaption, -1) != mrYes)
        return false;
    if (name.contains(QLatin1Char(' ')) && MsgBox(SpaceQuestion, mtConfirmation, mbYesNoCancel, MsgCaption, -1) != mrYes)
        return false;
    Label4->setText(name);
    return true;
}

bool TfrmEXEWizCls::checkIncludedMenus()
{
    int checked = 0;
    for (QCheckBox *box : CheckBoxes)
        if (box->objectName().startsWith(QLatin1String("ChkOptn")) && box->isChecked())
            ++checked;
    if (checked == 0) {
        MsgBox(QStringLiteral("You must select your saved settings file."), mtError, mbOK, MsgCaption, -1);
        return false;
    }
    if (checked > MaxPackedMenus) {
        MsgBox(QStringLiteral("An autorun application can hold at most 100 menus, and %1 are selected.\r\r"
                              "Please clear the menus you do not need.")
                   .arg(checked),
               mtError, mbOK, MsgCaption, -1);
        return false;
    }
    return true;
}

void TfrmEXEWizCls::makeCheckBoxes()
{
    for (QCheckBox *box : CheckBoxes)
        delete box;
    CheckBoxes.clear();
    CheckBoxCount = 0;
    RefreshFile3(CurrentMenuFolder());

    // The current menu first, then every other menu file of the folder once. The current menu is
    // offered even when its file is missing from the folder (never saved there, or removed since),
    // but only a file that exists is ticked, and a missing one cannot be chosen.
    QStringList files;
    for (int k = 0; k < File3->count(); ++k)
        files << File3->item(k)->text();
    QString current;
    if (MDIForm1Cls && MDIForm1Cls->CurrentMenu >= 1) {
        const TAVMenu &page = MDIForm1Cls->CurrentPage();
        const QString &name = page.MenuName;
        if (page.HasFile && name.size() > 4 && name.toLower().endsWith(QLatin1String(".mnu")))
            current = name;
    }
    bool currentExists = false;
    if (!current.isEmpty()) {
        qsizetype at = files.indexOf(current);
        if (at < 0) {
            for (qsizetype k = 0; k < files.size() && at < 0; ++k)
                if (files[k].compare(current, Qt::CaseInsensitive) == 0)
                    at = k;
        }
        if (at >= 0) {
            files.swapItemsAt(0, at);   // the first listed file takes the current one's place
            currentExists = true;
        } else {
            files.prepend(current);
        }
    }

    for (int k = 1; k <= files.size(); ++k) {
        const QString &file = files[k - 1];
        auto *box = new QCheckBox(LiteralCaption(menuCaption(file)), pnlChkCon);
        box->setObjectName(QStringLiteral("ChkOptn%1").arg(k));
        box->setProperty(MenuFileProperty, file);
        box->setGeometry(8, k * 20 - 10, 348, 17);
        if (k == 1 && !current.isEmpty()) {
            box->setChecked(currentExists);
            box->setEnabled(currentExists);
        }
        box->show();
        CheckBoxes.push_back(box);
    }
    CheckBoxCount = int(CheckBoxes.size());
    pnlChkCon->resize(pnlChkCon->width(), CheckBoxCount * 20 + 16);
}

void TfrmEXEWizCls::makeRadioButtons()
{
    for (QRadioButton *radio : RadioButtons)
        delete radio;
    RadioButtons.clear();
    RadioCount = 0;
    for (QString &name : IncludedMenus)
        name.clear();

    QStringList files;
    for (QCheckBox *box : CheckBoxes) {
        if (!box->objectName().startsWith(QLatin1String("ChkOptn")) || !box->isChecked())
            continue;
        if (files.size() >= int(IncludedMenus.size()) - 1)
            break;
        files << box->property(MenuFileProperty).toString();
        IncludedMenus[files.size()] = menuCaption(files.back());
    }
    for (int k = 1; k <= files.size(); ++k) {
        auto *radio = new QRadioButton(LiteralCaption(IncludedMenus[k]), pnlOptnCon);
        radio->setObjectName(QStringLiteral("RadOptn%1").arg(k));
        radio->setProperty(MenuFileProperty, files[k - 1]);
        radio->setGeometry(8, k * 20 - 10, 348, 17);
        radio->setChecked(k == 1);
        radio->show();
        RadioButtons.push_back(radio);
    }
    RadioCount = int(RadioButtons.size());
    pnlOptnCon->resize(pnlOptnCon->width(), RadioCount * 20 + 16);
}

void TfrmEXEWizCls::showStep(bool buildFailed)
{
    Command3000->setVisible(Step >= 2);
    Command3001->setText(Step == 1 ? QStringLiteral("&Create Autorun >") : QStringLiteral("N&ext >"));
    // After a failed build forward waits until the author has stepped back and forward again.
    Command3001->setEnabled(Step != 4 && !buildFailed);
    // Enter goes forward; on the last page, where there is no forward, it closes the wizard;
    // after a failed build it does nothing.
    for (QPushButton *button : {Command3000, Command3001, Command1})
        button->setDefault(false);
    if (QPushButton *key = forwardKey())
        key->setDefault(true);
    for (int s = 1; s <= 4; ++s)
        Panels[s]->setVisible(s == Step);
}

QPushButton *TfrmEXEWizCls::forwardKey() const
{
    if (Command3001->isEnabled())
        return Command3001;
    return Step == 4 ? Command1 : nullptr;
}

void TfrmEXEWizCls::BackOrNextClick(QObject *sender)
{
    if (!sender)
        return;
    const QString which = sender->objectName().right(3);
    if (which == QLatin1String("000")) {
        Step = qMax(1, Step - 1);
    } else if (which == QLatin1String("001")) {
        if (Step >= 4)
            return;
        if (Step == 1 && !checkProgramName())
            return;
        if (Step == 2 && !checkIncludedMenus())
            return;
        Step += 1;
    } else {
        return;
    }

    bool buildFailed = false;
    if (Step == 2) {
        makeCheckBoxes();
    } else if (Step == 3) {
        makeRadioButtons();
    } else if (Step == 4) {
        Command3001->setEnabled(false);   // no second build while this one runs
        CreateAutorunFiles();
        if (FileError == 1) {
            Step = 3;   // stays on the default-menu page with its choice
            buildFailed = true;
        }
    }
    showStep(buildFailed);
    if (which == QLatin1String("001")) {
        // The page that had the focus is hidden, which would hand the focus on to Back: the
        // button Enter presses keeps it. After a failed build there is none, and Back has it.
        QPushButton *key = forwardKey();
        (key ? key : Command3000)->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmEXEWizCls::BrowseClick()
{
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Create Autorun Application");
    request.nameFilter = QStringLiteral("Autorun Application (*.exe)");
    QString chosen;
    if (FileDialog().choose(request, chosen) && !chosen.isEmpty()) {
        Text11->setText(chosen);
        // The dialog asked before choosing an existing file: the author agreed to replace it.
        ReplaceAgreedPath = QFileInfo::exists(chosen) ? chosen : QString();
    }
    QString name = Text11->text();
    if (!endsWithExe(name))
        name += QStringLiteral(".exe");
    name.remove(QStringLiteral(".mnu"), Qt::CaseSensitive);
    Text11->setText(name);
}

void TfrmEXEWizCls::SelectAllClick()
{
    for (QCheckBox *box : CheckBoxes)
        if (box->objectName().startsWith(QLatin1String("ChkOptn")) && box->isEnabled())
            box->setChecked(true);
}

void TfrmEXEWizCls::CloseClick()
{
    close();
}

void TfrmEXEWizCls::CreateAutorunFiles()
{
    // 1. The menus come from the folder File3 lists.
    const QString folder = WithTrailingSeparator(File3Folder);
    FileError = 0;

    // 2-3. The checked menus in the order shown, the default one first.
    QStringList files;
    for (QCheckBox *box : CheckBoxes)
        if (box->objectName().startsWith(QLatin1String("ChkOptn")) && box->isChecked())
            files << box->property(MenuFileProperty).toString();
    if (files.isEmpty() || files.size() > MaxPackedMenus) {
        checkIncludedMenus();   // says why
        FileError = 1;
        return;
    }
    QString defaultFile;
    for (QRadioButton *radio : RadioButtons)
        if (radio->objectName().startsWith(QLatin1String("RadOptn")) && radio->isChecked())
            defaultFile = radio->property(MenuFileProperty).toString();
    const qsizetype at = files.indexOf(defaultFile);
    if (at > 0)
        files.swapItemsAt(0, at);

    // 4. Full paths; the rest of the list is empty.
    for (QString &entry : PackFiles)
        entry.clear();
    for (int i = 0; i < files.size(); ++i)
        PackFiles[i + 1] = folder + files[i];

    // 5. Where the program goes. A name without folder, or with a relative one, goes into the
    // current menu's folder; the folder becomes a real local path.
    const QString typed = Text11->text();
    const QString fileName = FileNamePart(typed);
    QString outFolder = FolderPart(typed);
    outFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(outFolder))
        outFolder = CurrentMenuFolder() + outFolder;
    outFolder = WithTrailingSeparator(QDir::cleanPath(QFileInfo(outFolder).absoluteFilePath()));

    // 6-7. The builder asks before replacing an existing program and replaces it only when the
    // new one is complete, so a failed build leaves the old program as it was.
    // An existing program that the author chose with Browse was agreed to there, unless the name
    // has changed since.
    const QString outputPath = outFolder + fileName;
    const bool agreed = !ReplaceAgreedPath.isEmpty()
        && QFileInfo(ReplaceAgreedPath).absoluteFilePath() == QFileInfo(outputPath).absoluteFilePath();
    const TAutorunBuild build = BuildAutorunExe(outFolder, fileName, agreed);
    const TWriteOutcome closed = CloseMenuFile();

    // 8. Not replacing the old program was the author's choice, not a failure: no error, and the
    // dialog stays on the default-menu page.
    if (build == TAutorunBuild::Declined)
        return;
    if (FileError == 1) {
        // A program that could not take its name says why (the builder has told its own failures).
        QString text = QStringLiteral("Error, application compile failed");
        if (closed.failed())
            text += QStringLiteral("\r\r") + WriteFailure(outputPath, closed.reason);
        MsgBox(text, mtError, mbOK, MsgCaption, -1);
        return;
    }

    // 9. "Autorun.inf" beside the program, written whole or not at all.
    const QString infPath = outFolder + QStringLiteral("Autorun.inf");
    const QByteArray name = ToAnsi(fileName);
    const QByteArray inf = "[autorun]\r\nopen=" + name + "\r\nicon=" + name + "\r\n";
    const TWriteOutcome saved = SaveWholeFile(infPath, inf);
    if (saved.failed()) {
        MsgBox(QStringLiteral("The autorun application was created, but Autorun.inf could not be written:\r\r") + infPath
                   + QStringLiteral("\r\r") + saved.reason,
               mtError, mbOK, MsgCaption, -1);
        FileError = 1;
    } else if (saved.flushFailed()) {
        MsgBox(NotFlushedWarning(infPath, saved.reason), mtWarning, mbOK, MsgCaption, -1);
    }
}
