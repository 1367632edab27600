// The menu window: creation and start-up, the fixed controls of every menu, the four controls
// of each button, the end of the run, and the routing of the controls' events to the handlers.
#include "frmmenu.h"

#include "ControlIndex.h"
#include "DebugTrace.h"
#include "DesktopKeyboard.h"
#include "Timer.h"
#include "mdlfilebin.h"
#include "focusmark.h"
#include "frmmenu_seams.h"
#include "launch.h"
#include "menufonts.h"
#include "menusounds.h"
#include "messagepump.h"
#include "packagereader.h"
#include "PathText.h"
#include "QtValues.h"
#include "ZindleUtils.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QDate>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcutEvent>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <ctime>
#include <utility>

TfrmMenuCls *frmMenuCls = nullptr;

namespace {
bool ending = false;

const QString ButtonPrefixes[4] = {QStringLiteral("LblBtn"), QStringLiteral("WinBtn"), QStringLiteral("ImgBtn"),
                                   QStringLiteral("KeyBtn")};

enum TControlRole { crOther, crLblBtn, crWinBtn, crImgBtn, crKeyBtn };

TControlRole roleOf(const QObject *control)
{
    const QString name = control->objectName();
    if (name.size() != 9)
        return crOther;
    for (int i = 0; i < 4; ++i)
        if (name.startsWith(ButtonPrefixes[i]))
            return TControlRole(crLblBtn + i);
    return crOther;
}

QString longTime()
{
    return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

QString shortDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QLabel *makeLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setMouseTracking(true);
    return label;
}

// A push button shows that it has the keyboard focus as a desktop's push button does: it takes
// the default button's look (the focus frame follows once the keyboard has moved the focus).
void showFocusLook(QPushButton *button, bool focused)
{
    button->setDefault(focused);
}

// The character code a key press carries (Enter is 13), or 0.
int keyCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}
} // namespace

void EndApplication()
{
    ending = true;
    // From now on no box shows (a command that was under way when the window was closed).
    SetMsgBoxSilenced(ApplicationEnding);
    OutputDebugString(QStringLiteral("EndApplication"));
    QCoreApplication::exit(0);
}

bool ApplicationEnding()
{
    return ending;
}

void ResetApplicationEnding()
{
    ending = false;
    SetMsgBoxSilenced(nullptr);
}

void ShowLabelText(QLabel *label, const QByteArray &stored)
{
    if (!label)
        return;
    label->setTextFormat(Qt::PlainText);
    label->setText(LabelShownText(FromAnsi(stored)));
}

// Counts a handler of the window while it runs: the events of the controls, the timers, the
// buttons' clicks, the popup menu, the wheel and the close. Released controls are freed only
// when none is on the stack.
class TfrmMenuCls::THandlerScope {
public:
    explicit THandlerScope(TfrmMenuCls &window) : window_(window) { ++window_.handlerDepth_; }
    ~THandlerScope()
    {
        if (--window_.handlerDepth_ == 0)
            window_.scheduleSweep();
    }
    THandlerScope(const THandlerScope &) = delete;
    THandlerScope &operator=(const THandlerScope &) = delete;

private:
    TfrmMenuCls &window_;
};

namespace {
// Swallows the user's input that reaches a control of a replaced menu.
class TReleasedInputSink : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override { return IsUserInput(event->type()); }
};
} // namespace

TfrmMenuCls::TfrmMenuCls(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    InstallInputRule();
    releasedInputSink_ = new TReleasedInputSink(this);
    setObjectName(QStringLiteral("frmMenuCls"));
    // The window's design font, inherited by the controls that have none of their own; its
    // family is looked up once the menu draws text (menufonts.h).
    SetAskedMenuFont(this, AskedMenuFontOfPixels("Tahoma", 11));

    imgAboutIcon = new QLabel(this);
    imgAboutIcon->setObjectName(QStringLiteral("imgAboutIcon"));
    imgAboutIcon->setGeometry(0, 0, 32, 32);
    imgAboutIcon->hide();

    auto makeTimer = [this](const char *name) {
        auto *timer = new TTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        return timer;
    };
    tmrARstr = makeTimer("tmrARstr");
    Timer1 = makeTimer("Timer1");
    Timer4 = makeTimer("Timer4");
    Timer3 = makeTimer("Timer3");
    Timer2 = makeTimer("Timer2");
    Timer5 = makeTimer("Timer5");
    const auto handler = [this](void (TfrmMenuCls::*run)()) {
        return [this, run] {
            const THandlerScope scope(*this);
            (this->*run)();
        };
    };
    tmrARstr->OnTimer = handler(&TfrmMenuCls::PollLaunchedProgram);
    Timer1->OnTimer = handler(&TfrmMenuCls::ShowClock);
    Timer4->OnTimer = handler(&TfrmMenuCls::ScrollTitle);
    Timer3->OnTimer = handler(&TfrmMenuCls::AnimationTick);
    Timer2->OnTimer = handler(&TfrmMenuCls::EndAfterExitButton);
    Timer5->OnTimer = handler(&TfrmMenuCls::RunPendingCommand);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    About1 = PopupMenu1->addAction(QStringLiteral("About"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, handler(&TfrmMenuCls::OpenAboutBox));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const THandlerScope scope(*this);
        PopupMenu1->popup(mapToGlobal(at));
    });
}

TfrmMenuCls::~TfrmMenuCls()
{
    if (StartupDone == 1)
        Form_Unload();
    if (frmMenuCls == this)
        frmMenuCls = nullptr;
}

void TfrmMenuCls::Form_Load()
{
    if (StartupDone == 1)
        return;
    StartupDone = 1;

    const QFileInfo program(OwnProgramPath());
    AppDir = WithTrailingSeparator(program.absolutePath());
    MsgCaption = QCoreApplication::applicationName();
    ProgramFileName = program.fileName();

    LoadProgramIcon();
    MarqueeText.clear();

    try {
        LoadSounds();
    } catch (const EResourceError &e) {
        LastMsgResult = MsgBox(QString::fromUtf8(e.what()), mtError, mbOK, MsgCaption, -1);
        EndApplication();
        return;
    }

    ReadPackageDirectory(ProgramFileName);
    if (FileError == 1) {
        LastMsgResult = MsgBox(QStringLiteral("Error in loading internal menu."), mtError, mbOK, MsgCaption, -1);
        Form_Unload();
        EndApplication();
        return;
    }

    CreateMenuControls();
    ReadErrorOptions();

    // The first menu: the first argument reduced to its bare file name, or the first packed file.
    QByteArray first;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        first = ToAnsi(arguments.at(1));
    if (!first.isEmpty()) {
        // Folder parts go, written the Windows way or the Linux way ("/media/cdrom/x.mnu").
        for (const char separator : {'\\', ':', '/'})
            first = first.mid(first.lastIndexOf(separator) + 1);
    } else {
        first = PackageNames[0];
    }

    LoadMenu(first);
    if (ApplicationEnding())
        return;
    PlayStartSound();
    std::srand(unsigned(std::time(nullptr)));
}

// The program's own icon is compiled into this library.
static void initIconResources()
{
    Q_INIT_RESOURCE(icon);
}

QIcon ProgramIcon()
{
    initIconResources();
    // Read by Qt's own PNG reader alone: left to find the format, Qt loads every image format
    // plugin (and the libraries behind them) to ask each whether the picture is theirs.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/runtime/autorun-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

void TfrmMenuCls::LoadProgramIcon()
{
    QIcon icon;
    const qsizetype dot = ProgramFileName.lastIndexOf(QLatin1Char('.'));
    const QString iconFile = AppDir + (dot < 0 ? ProgramFileName : ProgramFileName.left(dot)) + QStringLiteral(".ico");
    if (QFileInfo::exists(iconFile)) {
        // A file that holds no picture Qt can read leaves the program's own icon.
        const QIcon beside(iconFile);
        if (!beside.pixmap(32, 32).isNull())
            icon = beside;
    }
    // The program's own pictures are read only when no icon file replaces them.
    if (icon.isNull())
        icon = ProgramIcon();
    QApplication::setWindowIcon(icon);
    imgAboutIcon->setPixmap(icon.pixmap(32, 32));
}

void TfrmMenuCls::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // Nothing may tick while the window goes.
    for (TTimer *timer : {tmrARstr, Timer1, Timer4, Timer3, Timer2, Timer5})
        timer->setInterval(0);
    // The window's last paint; the user's input is not handled any more.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PlayExitSound();
}

void TfrmMenuCls::CreateMenuControls()
{
    Menu.BackgroundImage = makeLabel(this, QStringLiteral("BackgroundImage"));
    Menu.BackgroundImage->setGeometry(0, 0, 1, 1);
    Menu.BackgroundImage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Menu.BackgroundImage, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const THandlerScope scope(*this);
        PopupMenu1->popup(Menu.BackgroundImage->mapToGlobal(at));
    });
    Menu.BackgroundImage->lower();
    wireControl(Menu.BackgroundImage);

    // Shown when a button with an accessory picture is selected, at the picture's size.
    Menu.AccessoryImage = makeLabel(this, QStringLiteral("AccessoryImage"));
    Menu.AccessoryImage->hide();
    wireControl(Menu.AccessoryImage);

    for (QLabel **field : {&Menu.ShadowLabel, &Menu.AccessoryLabel}) {
        QLabel *label = makeLabel(this, field == &Menu.ShadowLabel ? QStringLiteral("ShadowLabel")
                                                                  : QStringLiteral("AccessoryLabel"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(40, 120, 120, 45);
        wireControl(label);
        *field = label;
    }
    Menu.ShadowLabel->hide();
    Menu.AccessoryLabel->show();

    Menu.TimeLabel = makeLabel(this, QStringLiteral("TimeLabel"));
    Menu.TimeLabel->setGeometry(20, 200, 60, 17);
    Menu.TimeLabel->setText(longTime());
    Menu.DateLabel = makeLabel(this, QStringLiteral("DateLabel"));
    Menu.DateLabel->setGeometry(95, 200, 60, 17);
    Menu.DateLabel->setText(shortDate());

    Timer1->setInterval(1000);
    Menu.TransparentColour = -1;
    Menu.AnimationRate = 100;
}

void TfrmMenuCls::BuildButtonControls(int N)
{
    if (N < 1 || N > MaxButtons)
        return;
    TAVButton &button = Menu.Buttons[N];
    if (button.LblBtn || button.WinBtn || button.ImgBtn || button.KeyBtn)
        ReleaseButtonControls(N);
    const QByteArray caption = "Button &" + QByteArray::number(N);

    auto *label = makeLabel(this, IndexedControlName(QStringLiteral("LblBtn"), N));
    label->setGeometry(200, 60, 97, 25);
    ShowLabelText(label, caption);
    label->setCursor(Qt::PointingHandCursor);
    label->hide();
    label->raise();
    wireControl(label);
    button.LblBtn = label;

    auto *push = new QPushButton(this);
    push->setObjectName(IndexedControlName(QStringLiteral("WinBtn"), N));
    push->setFocusPolicy(Qt::StrongFocus);
    push->setGeometry(200, 60, 97, 25);
    push->setText(FromAnsi(caption));
    push->setMouseTracking(true);
    push->hide();
    push->raise();
    connect(push, &QPushButton::clicked, this, [this, push] {
        const THandlerScope scope(*this);
        CaptionButtonClicked(push);
    });
    wireControl(push);
    button.WinBtn = push;

    auto *image = makeLabel(this, IndexedControlName(QStringLiteral("ImgBtn"), N));
    // A right press on a picture button presses the button: the window's popup menu, which the
    // platform raises on that press, must not open there and take the release away.
    image->setContextMenuPolicy(Qt::PreventContextMenu);
    image->hide();
    wireControl(image);
    button.ImgBtn = image;

    auto *key = new QPushButton(this);
    key->setObjectName(IndexedControlName(QStringLiteral("KeyBtn"), N));
    key->setFocusPolicy(Qt::StrongFocus);
    key->setGeometry(-40, -40, 20, 20);
    key->raise();
    key->show();
    connect(key, &QPushButton::clicked, this, [this, key] {
        const THandlerScope scope(*this);
        ShortcutButtonClicked(key);
    });
    wireControl(key);
    button.KeyBtn = key;

    button.Command.clear();
    button.Arguments.clear();
    button.AccessoryText.clear();
    button.Caption = caption;
    button.Width = 97;
    button.Height = 25;
    button.AnimationMode = amNone;
    button.ButtonType = btGraphical;
    button.MinimizeMenu = 0;
    button.ExitMenu = 0;
    button.RestoreMenu = 0;
    button.MaximizeWindow = 0;
    button.ShortcutKey = "0";
}

void TfrmMenuCls::ReleaseButtonControls(int N)
{
    if (N < 1 || N > MaxButtons)
        return;
    TAVButton &button = Menu.Buttons[N];
    QWidget *controls[4] = {button.LblBtn, button.WinBtn, button.ImgBtn, button.KeyBtn};
    for (QWidget *control : controls) {
        if (!control)
            continue;
        control->removeEventFilter(this);
        // Input still on its way to it goes nowhere, not on to the window either.
        control->installEventFilter(releasedInputSink_);
        control->disconnect(this);
        control->hide();
        // Not deleteLater: a deferred delete posted inside a nested event loop runs at the next
        // turn of any outer one, which may be inside the handler of this very control's event.
        releasedControls_.append(control);
    }
    button.LblBtn = nullptr;
    button.WinBtn = nullptr;
    button.ImgBtn = nullptr;
    button.KeyBtn = nullptr;
    scheduleSweep();
}

void TfrmMenuCls::scheduleSweep()
{
    if (sweepScheduled_ || releasedControls_.isEmpty())
        return;
    sweepScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        sweepScheduled_ = false;
        sweepReleasedControls();
    });
}

void TfrmMenuCls::sweepReleasedControls()
{
    if (handlerDepth_ > 0)
        return;   // the last handler to return schedules the sweep again
    if (QThread::currentThread()->loopLevel() > 1) {
        // A modal loop that no handler of the window opened: after it, in the program's own loop.
        sweepScheduled_ = true;
        QTimer::singleShot(100, this, [this] {
            sweepScheduled_ = false;
            sweepReleasedControls();
        });
        return;
    }
    const QList<QPointer<QWidget>> controls = std::exchange(releasedControls_, {});
    for (const QPointer<QWidget> &control : controls)
        delete control.data();
}

void TfrmMenuCls::wireControl(QWidget *control)
{
    control->installEventFilter(this);
}

bool TfrmMenuCls::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return QWidget::eventFilter(watched, event);
    const THandlerScope scope(*this);
    const TControlRole role = roleOf(control);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const QEvent::Type type = event->type();
        if (role == crImgBtn) {
            if (type == QEvent::MouseButtonPress)
                PictureButtonPressed(control, mouse->button(), at.x(), at.y());
            else if (type == QEvent::MouseMove)
                PictureButtonHovered(control, at.x(), at.y());
            else {
                const int serial = MenuLoadSerial;
                PictureButtonReleased(control, mouse->button(), at.x(), at.y());
                if (serial == MenuLoadSerial && control->rect().contains(at))
                    PictureButtonClicked(control);
            }
            return false;
        }
        if (role == crLblBtn || role == crWinBtn) {
            if (type == QEvent::MouseMove)
                CaptionButtonHovered(control, at.x(), at.y());
            else if (role == crLblBtn && mouse->button() == Qt::LeftButton) {
                // A click is a press and then a release inside the same text button: a release
                // whose press went elsewhere (another control, a menu since replaced) runs nothing.
                if (type == QEvent::MouseButtonPress)
                    pressedTextButton_ = control;
                else if (std::exchange(pressedTextButton_, nullptr) == control && control->rect().contains(at))
                    CaptionButtonClicked(control);
            }
            return false;
        }
        if (control == Menu.BackgroundImage) {
            const QPoint onScreen = mouse->globalPosition().toPoint();
            if (type == QEvent::MouseButtonPress)
                StartWindowDrag(mouse->button(), at.x(), at.y(), onScreen);
            else if (type == QEvent::MouseMove)
                DeselectOrDragWindow(at.x(), at.y(), onScreen);
            else
                EndWindowDrag(mouse->button(), at.x(), at.y());
            return false;
        }
        if (type == QEvent::MouseMove && (control == Menu.AccessoryLabel || control == Menu.ShadowLabel))
            AccessoryTextMouseMove(control, at.x(), at.y());
        else if (type == QEvent::MouseMove && control == Menu.AccessoryImage)
            AccessoryPictureMouseMove(control, at.x(), at.y());
        return false;
    }
    case QEvent::FocusIn:
        if (role == crWinBtn || role == crKeyBtn)
            ButtonFocusGained(control, role == crWinBtn, static_cast<QFocusEvent *>(event));
        return false;
    case QEvent::FocusOut:
        if (role == crWinBtn)
            showFocusLook(static_cast<QPushButton *>(control), false);
        else if (role == crKeyBtn)
            MarkTextButtonFocus(*this, control, false);
        return false;
    case QEvent::Shortcut:
        // A button's accelerator selects its button first; the push button's own handling then
        // clicks it, which runs the command. (An ambiguous one only moves the focus, as Qt does.)
        if ((role == crWinBtn || role == crKeyBtn) && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            const int serial = MenuLoadSerial;
            AcceleratorPressed(control);
            // Given while a command ran, it selects its button and clicks nothing; and when the
            // menu was replaced meanwhile, nothing of it runs.
            return serial != MenuLoadSerial || InputStartsNoCommand();
        }
        return false;
    case QEvent::KeyPress: {
        if (role != crWinBtn && role != crKeyBtn)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        const int character = keyCharacter(key);
        // The key-down handler may move the focus, which lets messages run: the key-press one
        // runs only while the control is still a button of the menu shown.
        const int serial = MenuLoadSerial;
        if (role == crWinBtn) {
            CaptionButtonKeyDown(control, code);
            if (character && serial == MenuLoadSerial)
                CaptionButtonKeyPress(control, character);
        } else {
            MoveFocusByArrowKey(control, code);
            if (character && serial == MenuLoadSerial)
                RunByEnterOrDigit(control, character);
        }
        // The arrows, Enter and the digits belong to the menu (Space still clicks the push
        // button), and so does a key that replaced the menu: it must not go on to the window,
        // which would take it as a key of the new menu.
        return code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down
            || character == 13 || (character >= '1' && character <= '9') || serial != MenuLoadSerial;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TfrmMenuCls::ButtonFocusGained(QWidget *control, bool pushButton, const QFocusEvent *event)
{
    if (pushButton)
        showFocusLook(static_cast<QPushButton *>(control), true);
    else
        MarkTextButtonFocus(*this, control, true);
    if (!FocusSelects(event)) {
        // The button has the keyboard without being chosen anew: it is the current button.
        const int N = ControlIndexFromName(control);
        if (N >= 1 && N <= Menu.ButtonCount)
            CurrentButton = N;
    } else if (pushButton && event->reason() == Qt::MouseFocusReason) {
        // A press gives the push button the focus before the press itself reaches it. The
        // selection lets messages run, which could hand the button the release first and lose
        // the click (the pointer resting on a button not selected, as after a message box): the
        // button is selected once the press has arrived.
        const QPointer<QWidget> button = control;
        const int serial = MenuLoadSerial;
        QTimer::singleShot(0, this, [this, button, serial] {
            const THandlerScope scope(*this);
            if (button && serial == MenuLoadSerial && button->hasFocus())
                CaptionButtonFocused(button);
        });
    } else if (pushButton) {
        CaptionButtonFocused(control);
    } else {
        ShortcutButtonFocused(control);
    }
}

void TfrmMenuCls::wheelEvent(QWheelEvent *event)
{
    const THandlerScope scope(*this);
    const int delta = event->angleDelta().y();
    if (delta < 0)
        FocusNextButton();
    else if (delta > 0)
        FocusPreviousButton();
    event->accept();
}

void TfrmMenuCls::keyPressEvent(QKeyEvent *event)
{
    const THandlerScope scope(*this);
    const int code = event->key();
    // A key a button had and left unused comes on to the window: only the window's own count.
    QWidget *focused = focusWidget();
    if ((focused && focused != this) || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (code) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveFocusByArrowKey(this, code);
        return;
    default:
        break;
    }
    // Return, Enter and Space run nothing here: no button is shown selected for the keyboard.
    const int character = keyCharacter(event);
    if (character >= '1' && character <= '9')
        RunByEnterOrDigit(this, character);
    else
        QWidget::keyPressEvent(event);
}

void TfrmMenuCls::closeEvent(QCloseEvent *event)
{
    const THandlerScope scope(*this);
    event->accept();
    WindowClosed();
}

void TfrmMenuCls::WindowClosed()
{
    SearchCancelled = 1;   // a search for a command's file stops at its next folder
    EndApplication();
}
