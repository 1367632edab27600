#include "frmabout.h"

#include "frmmenu.h"
#include "menuplace.h"

#include "DebugTrace.h"
#include "Shell.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

const char *const ProductWebPage = "http://www.vireldo.example/autorun/";

namespace {
QPointer<TfrmAboutCls> openBox;

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

QImage AboutGradient(int width, int height)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    const int rows = image.height();
    for (int i = 0; i < rows; ++i) {
        // The last row is the bottom colour itself.
        const float a = rows > 1 ? float(i) / float(rows - 1) : 0.0f;
        const float red = a * 244.0f + (1.0f - a) * 252.0f;
        const float green = a * 243.0f + (1.0f - a) * 252.0f;
        const float blue = a * 238.0f + (1.0f - a) * 254.0f;
        painter.setPen(QColor(int(std::nearbyint(red)), int(green), int(blue)));
        painter.drawLine(0, i, image.width(), i);
    }
    return image;
}

QImage AboutLogo()
{
    QImage image(97, 45, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disc with a play mark, and the product's short name beside it.
    QRadialGradient disc(22, 22, 20, 16, 16);
    disc.setColorAt(0, QColor(235, 240, 250));
    disc.setColorAt(1, QColor(120, 140, 190));
    painter.setBrush(disc);
    painter.setPen(QPen(QColor(70, 80, 120), 1));
    painter.drawEllipse(QPointF(22, 22), 20, 20);
    painter.setBrush(QColor(250, 250, 255));
    painter.drawEllipse(QPointF(22, 22), 4, 4);
    QPainterPath play;
    play.moveTo(30, 14);
    play.lineTo(42, 22);
    play.lineTo(30, 30);
    play.closeSubpath();
    painter.fillPath(play, QColor(210, 60, 40));
    painter.setFont(MenuFontOfPixels("Arial", 15, fsBold));
    painter.setPen(QColor(50, 60, 110));
    painter.drawText(QRect(45, 8, 52, 30), Qt::AlignCenter, QStringLiteral("VIR"));
    return image;
}

TfrmAboutCls::TfrmAboutCls(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmAboutCls"));
    setWindowTitle(QStringLiteral("About"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(MenuFontOfPixels("Tahoma", 11));
    setFixedSize(441, 289);

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(9, 9, 422, 234);
    auto *bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel1->setGeometry(8, 8, 425, 237);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(14, 16, 32, 32);

    Label1 = label(this, "Label1", QStringLiteral("Autorun Vireldo"), 60, 16);
    Label1->setFont(MenuFontOfPixels("Arial", 21));
    Label1->adjustSize();
    Label2 = label(this, "Label2", QStringLiteral("Zurodov Ozevorez"), 60, 40);
    Label2->setFont(MenuFontOfPixels("Arial", 13));
    Label2->adjustSize();

    auto *bevel2 = new QFrame(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel2->setGeometry(14, 66, 410, 3);

    Picture3 = new QLabel(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(328, 11, 97, 45);
    Picture3->setPixmap(QPixmap::fromImage(AboutLogo()));

    const QString address = QString::fromLatin1(ProductWebPage);
    Label5 = label(this, "Label5", address, 304, 222);
    QPalette palette = Label5->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    Label5->setPalette(palette);
    QFont link = Label5->font();
    link.setUnderline(true);
    Label5->setFont(link);
    Label5->adjustSize();
    if (Label5->x() + Label5->width() > 430)   // a long address stays inside the frame
        Label5->move(std::max(14, 430 - Label5->width()), 222);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(352, 256, 81, 25);
    connect(Command1, &QPushButton::clicked, this, [this] { CloseAboutBox(); });
    // The box opens with the keyboard on Close, where Return and Enter click it.
    Command1->setAutoDefault(true);
    Command1->setFocus();

    // The gradient lies under everything on it.
    bevel1->lower();
    Picture2->lower();
    Form_Load();
}

void TfrmAboutCls::Form_Load()
{
    if (frmMenuCls && frmMenuCls->imgAboutIcon)
        Image1->setPixmap(frmMenuCls->imgAboutIcon->pixmap());
    PaintAboutGradient();
}

void TfrmAboutCls::PaintAboutGradient()
{
    Picture2->setPixmap(QPixmap::fromImage(AboutGradient(Picture2->width(), Picture2->height())));
}

void TfrmAboutCls::OpenProductWebPage()
{
    TShellRequest request;
    request.file = QString::fromLatin1(ProductWebPage);
    request.show = 3;
    const TShellResult result = Shell().execute(request);
    // Every failure is told, not only the two the shell names most often.
    if (!result.succeeded())
        LastMsgResult = MsgBox(QStringLiteral("Could not launch Web Browser. Please start you web browser and point it to:\r\r")
                                   + QString::fromLatin1(ProductWebPage),
                               mtInformation, mbOK, MsgCaption);
}

QMargins TfrmAboutCls::FrameMarginsBeforeShown()
{
    // The platform window is made as showing the box makes it, never by asking for its native
    // id (winId): that marks the box a native widget, and Qt then makes every child of the
    // box's parent native too (native siblings), so the menu's controls would become windows of
    // their own over the menu, which from then on no longer shows its painting.
    create();
    const QWindow *handle = windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void TfrmAboutCls::CloseAboutBox()
{
    close();
}

bool TfrmAboutCls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        OpenProductWebPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAboutCls::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        closed_ = true;
}

void TfrmAboutCls::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseAboutBox();
        return;
    }
    QWidget::keyPressEvent(event);
}

TfrmAboutCls *ShowAboutBox(QWidget *owner)
{
    if (!openBox || openBox->HasClosed()) {
        openBox = new TfrmAboutCls(owner);
        // It opens over the menu, where the user asked for it; the window's frame, where the
        // platform knows it before the box is shown, stays on the screen too.
        if (owner)
            MoveOverMenu(openBox, owner->window(), openBox->FrameMarginsBeforeShown());
        OutputDebugString(QStringLiteral("About box shown"));
    }
    openBox->show();
    openBox->raise();
    openBox->activateWindow();
    return openBox;
}

void TfrmMenuCls::OpenAboutBox()
{
    // Chosen in the pop-up menu, the about box opens once the menu has closed; a choice made
    // while Qt is still closing it (input handled inside Qt's own work) is worth a trace line.
    if (PopupMenu1 && PopupMenu1->isVisible())
        OutputDebugString(QStringLiteral("About box asked for while the pop-up menu is still open"));
    ShowAboutBox(this);
}
