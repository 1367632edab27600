// The start dialog.
#include "frmstart.h"

#include "editorfiles.h"
#include "mdiform1.h"
#include "module1.h"
#include "svgpicture.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
QPixmap Picture(const QString &name, const QSize &size)
{
    // SvgPicture renders the named picture at the given size, and the image becomes a pixmap for a
    // label.
    return QPixmap::fromImage(SvgPicture(name, size));
}
} // namespace

TfrmStartCls::TfrmStartCls(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStartCls"));
    setWindowTitle(QStringLiteral("Autorun Vireldo - Start"));
    // Replacing the flags leaves a title bar with a close box and no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(478, 281);
    setModal(true);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel1"));
    header->setGeometry(0, 0, 478, 64);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(white);
    auto *logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setGeometry(12, 8, 48, 48);
    logo->setPixmap(Picture(QStringLiteral("startlogo"), QSize(48, 48)));
    QFont segoe(QStringLiteral("Segoe UI"));
    segoe.setPointSize(9);
    auto *welcome = new QLabel(QStringLiteral("Welcome to"), header);
    welcome->setObjectName(QStringLiteral("Label1"));
    welcome->setFont(segoe);
    welcome->setGeometry(72, 10, 200, 16);
    QFont title = segoe;
    title.setPointSize(15);
    title.setBold(true);
    auto *name = new QLabel(QStringLiteral("Autorun Vireldo"), header);
    name->setObjectName(QStringLiteral("Label2"));
    name->setFont(title);
    name->setGeometry(72, 26, 300, 30);

    Option1000 = new QRadioButton(QStringLiteral("Create a new menu."), this);
    Option1000->setObjectName(QStringLiteral("Option1000"));
    Option1000->setToolTip(QStringLiteral("Double-click or click and click OK to create a new menu"));
    Option1000->setGeometry(16, 74, 300, 20);
    Option1001 = new QRadioButton(QStringLiteral("Open an existing menu"), this);
    Option1001->setObjectName(QStringLiteral("Option1001"));
    Option1001->setToolTip(QStringLiteral("Double-click or click and click OK to browse..."));
    Option1001->setGeometry(16, 98, 300, 20);
    Button1 = new QPushButton(QStringLiteral("Browse..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(386, 96, 75, 24);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setToolTip(QStringLiteral("Existing File in Current Folder"));
    File1->setGeometry(34, 124, 427, 100);
    File1->setSortingEnabled(true);

    auto *strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("Image2"));
    strip->setGeometry(0, 236, 300, 45);
    strip->setPixmap(Picture(QStringLiteral("startstrip"), QSize(300, 45)));

    Command1000 = new QPushButton(QStringLiteral("&OK"), this);
    Command1000->setObjectName(QStringLiteral("Command1000"));
    Command1000->setGeometry(306, 246, 75, 25);
    Command1000->setDefault(true);
    Command1001 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1001->setObjectName(QStringLiteral("Command1001"));
    Command1001->setGeometry(387, 246, 75, 25);

    // Each lambda passes its own button, and OkOrCancelClick compares it to tell OK from Cancel;
    // the radio buttons reach ChoiceClick the same way.
    connect(Command1000, &QPushButton::clicked, this, [this] { OkOrCancelClick(Command1000); });
    connect(Command1001, &QPushButton::clicked, this, [this] { OkOrCancelClick(Command1001); });
    connect(Button1, &QPushButton::clicked, this, &TfrmStartCls::BrowseClick);
    connect(Option1000, &QRadioButton::clicked, this, [this] { ChoiceClick(Option1000); });
    connect(Option1001, &QRadioButton::clicked, this, [this] { ChoiceClick(Option1001); });
    connect(File1, &QListWidget::itemClicked, this, &TfrmStartCls::FileClick);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { FileDoubleClick(); });
    // QRadioButton has no double-click signal, so the dialog's eventFilter watches both buttons
    // for one.
    Option1000->installEventFilter(this);
    Option1001->installEventFilter(this);

    ResetChoices();
}

void TfrmStartCls::ResetChoices()
{
    Option1000->setChecked(true);
    // The text "null" marks that no file is chosen; Cancel and any close without OK write it too.
    ChosenFileName = QStringLiteral("null");
    // The file list shows the menu files of the current working folder.
    folder_ = WithTrailingSeparator(QDir::currentPath());
    File1->clear();
    File1->addItems(MenuFilesIn(folder_));
}

void TfrmStartCls::OkOrCancelClick(QObject *sender)
{
    if (sender == Command1000) {
        // 1 when "Create a new menu." is checked, else 0; the list's folder and the selected file
        // go with it.
        StartCreateNew = Option1000->isChecked() ? 1 : 0;
        MenuListFolder = folder_;
        QListWidgetItem *item = File1->currentItem();
        // No current item (as after ChoiceClick) or one that is not selected gives an empty name
        // rather than an earlier one.
        ChosenFileName = item && item->isSelected() ? item->text() : QString();
        accept();
    } else {
        ChosenFileName = QStringLiteral("null");
        reject();
    }
}

void TfrmStartCls::BrowseClick()
{
    QString path;
    // Where the main window's Open would start.
    const auto *form = qobject_cast<const TMDIForm1Cls *>(parentWidget());
    // If the file dialog is cancelled, the start dialog stays open as it was.
    if (!FileDialog().choose(OpenMenuRequest(form ? form->MenuDialogFolder() : QString()), path))
        return;
    const QFileInfo chosen(path);
    // The file's absolute folder with a trailing separator and the bare name, so the caller gets
    // the same pair as from the list.
    MenuListFolder = WithTrailingSeparator(chosen.absolutePath());
    ChosenFileName = chosen.fileName();
    // The chosen file is opened whichever radio button is selected.
    StartCreateNew = 0;
    accept();
}

void TfrmStartCls::ChoiceClick(QObject *sender)
{
    // Choosing "Open an existing menu" drops any list selection, so OK then gives an empty name
    // until a file is clicked; choosing Create leaves the list as it is.
    if (sender == Option1001) {
        File1->clearSelection();
        File1->setCurrentItem(nullptr);
    }
}

void TfrmStartCls::ChoiceDoubleClick(QObject *sender)
{
    // The sender is not used: a double-click on either radio button acts as OK, after eventFilter
    // has already checked that button.
    OkOrCancelClick(Command1000);
}

void TfrmStartCls::FileClick(QListWidgetItem *item)
{
    // A click in the list chooses "Open an existing menu"; ChoiceClick then clears the selection,
    // so the clicked item is made current and selected again after it.
    Option1001->setChecked(true);
    ChoiceClick(Option1001);
    if (item) {
        File1->setCurrentItem(item);
        item->setSelected(true);
    }
}

void TfrmStartCls::FileDoubleClick()
{
    // Only an item that is both current and selected opens; otherwise the double-click does
    // nothing.
    if (File1->currentItem() && File1->currentItem()->isSelected())
        OkOrCancelClick(Command1000);
}

bool TfrmStartCls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Option1000 || watched == Option1001)) {
        // The order is check, ChoiceClick, then OK, so OK sees the right radio button and list
        // state; returning true keeps the double-click from the radio button itself.
        static_cast<QRadioButton *>(watched)->setChecked(true);
        ChoiceClick(watched);
        ChoiceDoubleClick(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A dialog already ended by OK or Browse keeps the name they set; QDialog's own handling then runs
// in every case.
void TfrmStartCls::closeEvent(QCloseEvent *event)
{
    // The close box ends the dialog as Cancel does.
    if (result() != QDialog::Accepted)
        ChosenFileName = QStringLiteral("null");
    QDialog::closeEvent(event);
}
