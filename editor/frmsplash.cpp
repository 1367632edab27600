// The splash window and about box.
#include "frmsplash.h"

#include "mdiform1.h"
#include "module1.h"
#include "QtValues.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {
// The picture leaves fixed places for the texts on it: a notice that the installed fonts would
// draw beyond its place is drawn smaller, down to a size that can still be read.
void FitTextToPlace(QLabel *label, int smallestPointSize)
{
    QFont font = label->font();
    auto fits = [label](const QFont &f) {
        const QFontMetrics metrics(f);
        const QRect place = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = metrics.boundingRect(place, flags, label->text());
        return needed.width() <= place.width() && needed.height() <= place.height();
    };
    while (!fits(font) && font.pointSize() > smallestPointSize) {
        font.setPointSize(font.pointSize() - 1);
    }
    label->setFont(font);
}
} // namespace

QImage TfrmSplashCls::SplashPicture()
{
    // The picture is drawn on transparency and put on lime: every pixel the drawing covers at
    // least half keeps its colour, the rest becomes the lime that the window shape cuts away.
    QImage drawing(392, 212, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/editor/pictures/splash.svg"));
    {
        QPainter painter(&drawing);
        svg.render(&painter, QRectF(0, 0, 392, 212));
    }
    QImage picture(392, 212, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(drawing.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = in[x];
            if (qAlpha(p) < 128) {
                out[x] = TransparentLime;
            } else {
                // Premultiplied edge pixels are made opaque over white.
                const int a = qAlpha(p);
                auto over = [a](int c) { return std::min(255, c + (255 - a)); };
                out[x] = qRgb(over(qRed(p) * a / 255), over(qGreen(p) * a / 255), over(qBlue(p) * a / 255));
                if (out[x] == TransparentLime)
                    out[x] = qRgb(0, 254, 0);
            }
        }
    }
    return picture;
}

TfrmSplashCls::TfrmSplashCls(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplashCls"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(392, 212);
    setWindowTitle(QStringLiteral("About Autorun Vireldo"));

    const QImage picture = SplashPicture();
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Image1"));
    Picture->setGeometry(0, 0, 392, 212);
    Picture->setPixmap(QPixmap::fromImage(picture));
    // The lime of the picture is transparent: the window takes the picture's outline.
    setMask(QBitmap::fromImage(picture.createMaskFromColor(TransparentLime, Qt::MaskInColor)));

    SplashDone = 0;
    Label3000 = new QLabel(this);
    Label3000->setObjectName(QStringLiteral("Label3000"));
    Label3000->setGeometry(228, 177, 133, 13);
    Label3000->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(8);
    Label3000->setFont(verdana);
    QPalette ink = Label3000->palette();
    ink.setColor(QPalette::WindowText, QColorFromTColor(0x004E4845));
    Label3000->setPalette(ink);
    Label3000->setText(QStringLiteral("VERSION: ") + TMDIForm1Cls::EditorVersionText());

    QFont small(QStringLiteral("Verdana"));
    small.setPointSize(7);
    ShortNotice = new QLabel(this);
    ShortNotice->setObjectName(QStringLiteral("Label1"));
    ShortNotice->setGeometry(30, 177, 190, 13);
    ShortNotice->setFont(small);
    ShortNotice->setPalette(ink);
    ShortNotice->setText(QStringLiteral("Copyright \u00a9 the Autorun Vireldo authors."));
    FitTextToPlace(ShortNotice, 6);

    FullNotice = new QLabel(this);
    FullNotice->setObjectName(QStringLiteral("Label2"));
    // The plain band between the lettering and the line of the picture.
    FullNotice->setGeometry(30, 139, 332, 31);
    FullNotice->setFont(small);
    FullNotice->setPalette(ink);
    FullNotice->setWordWrap(true);
    FullNotice->setText(QStringLiteral(
        "Copyright \u00a9 the Autorun Vireldo authors. This program is provided as it is, without "
        "warranty of any kind. Menus and autorun programs you make with it are yours to "
        "distribute."));
    FitTextToPlace(FullNotice, 6);
    FullNotice->hide();

    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(30, 176, 75, 23);
    Command1->setDefault(true);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // However the window closes, the start-up sequence waiting for it goes on.
    connect(this, &QDialog::finished, this, [] { SplashDone = 1; });

    Timer1 = new TTimer(this);
    Timer1->OnTimer = [this] { EndSplash(); };
}

void TfrmSplashCls::ShowAsAbout()
{
    ShortNotice->hide();
    FullNotice->show();
    Command1->show();
    // The about box is not freed on close: its opener holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SplashDone = 0;
}

void TfrmSplashCls::EndSplash()
{
    SplashDone = 1;
    Timer1->setInterval(0);
    close();
}
