// The Background Wizard: stages, the render timer, colour panels, the photo, the hand-over.
#include "frmbackwiz.h"

#include "ControlIndex.h"
#include "FileDialog.h"
#include "QtValues.h"
#include "Shell.h"
#include "Timer.h"
#include "ZindleUtils.h"
#include "dialogfocus.h"
#include "frmbtnbrowse.h"
#include "frmcolors.h"
#include "frmsampback.h"
#include "mdiform1.h"
#include "mdlfilebin.h"
#include "module1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

const char *const GlimmerexPage = "https://vireldo.example.org/glimmerex";
TfrmBackWizCls *frmBackWizCls = nullptr;

namespace {

constexpr TColor ButtonFace = TColor(0x8000000F);

} // namespace

TfrmBackWizCls::TfrmBackWizCls(QWidget *owner, std::function<void(const QImage &picture)> receive)
    : QDialog(owner), receive_(std::move(receive))
{
    setObjectName(QStringLiteral("frmBackWiz"));
    frmBackWizCls = this;
    buildControls();

    BackgroundWizardClosed = 0;
    PreviewDirty = 1;
    LockAspect = 1;
    const std::array<TColor, 8> colours = {0x00FEFCFC, 0x00FEFCFC, 0x00DDEFF2, 0x00FFFFFF,
                                           0x00FF9900, 0x00CC6600, 0x00FFE2B4, 0x00663333};
    for (int n = 0; n < 8; ++n)
        setPanelColour(n, colours[std::size_t(n)]);
    fillFontList();

    Timer1 = new TTimer(this);
    Timer1->OnTimer = [this] { NextShowcasePicture(); };
    Timer1->setInterval(750);
    TMDIForm1Cls::ProcessMessages();
    NextShowcasePicture();
    WizardStage = 0;
    if (owner && owner->window())
        setWindowIcon(owner->window()->windowIcon());

    Combo1000->setCurrentIndex(1);   // "Vertical"
    Combo1001->setCurrentIndex(3);   // "Horizontal"
    Combo2->setCurrentIndex(3);      // "18"

    frmSampBackCls = new TfrmSampBackCls(owner);
    frmSampBackCls->hide();

    connectControls();
    RegisterColourReceiver(this, WizardColourFirstTarget, WizardColourLastTarget,
                           [this](int target, TColor colour) { SetWizardColour(target, colour); });

    Timer2 = new TTimer(this);
    Timer2->OnTimer = [this] { RenderWhenBarsRest(); };
    Timer2->setInterval(200);
}

TfrmBackWizCls::~TfrmBackWizCls()
{
    if (frmBackWizCls == this)
        frmBackWizCls = nullptr;
    BackgroundWizardClosed = 1;
}

void TfrmBackWizCls::connectControls()
{
    for (QPushButton *command : {Command1000, Command1001, Command1002})
        connect(command, &QPushButton::clicked, this, [this, command] { NavigateClick(command); });
    connect(Command2, &QPushButton::clicked, this, [this] { GlimmerexClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { BrowsePhotoClick(); });
    for (QRadioButton *option : {Option2000, Option2001, Option2002}) {
        connect(option, &QRadioButton::clicked, this, [this, option] { FillOptionClick(option); });
        connect(option, &QRadioButton::toggled, this, [this] {
            CheckBox2->setEnabled(Option2000->isChecked());
            markDirty();
        });
    }
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { LockAspect = on ? 1 : 0; });
    for (QScrollBar *bar : {HScroll1000, HScroll1001})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { SizeBarChange(bar); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) {
        Label4->setText(QString::number(v));
        markDirty();
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) {
        Option6001->setChecked(true);
        Label5->setText(QString::number(v));
        markDirty();
    });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this](int v) {
        ToolButton4->setChecked(true);
        Label7->setText(QString::number(v));
        markDirty();
    });
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Option6001->setChecked(true);
        markDirty();
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { FadeClick(); });
    // A direction chosen (or changed) while the wizard is shown selects its gradient.
    for (auto [combo, gradient] : {std::pair{Combo1000, Option2002}, std::pair{Combo1001, Option5002}}) {
        auto chosen = [this, gradient = gradient] {
            if (isVisible())
                gradient->setChecked(true);
            markDirty();
        };
        connect(combo, &QComboBox::activated, this, chosen);
        connect(combo, &QComboBox::currentIndexChanged, this, chosen);
    }
    connect(Text1, &QLineEdit::textChanged, this, [this] { TitleChange(); });
    connect(cmbTB000, &QComboBox::currentTextChanged, this, [this] { markDirty(); });
    connect(Combo2, &QComboBox::currentTextChanged, this, [this] { markDirty(); });
    for (QRadioButton *option : {Option3000, Option3001, Option3002, Option4000, Option4001, Option4002,
                                 Option5000, Option5001, Option5002, Option6000, Option6001})
        connect(option, &QRadioButton::toggled, this, [this] { markDirty(); });
    for (QToolButton *style : {ToolButton1, ToolButton2, ToolButton3, ToolButton4})
        connect(style, &QToolButton::toggled, this, [this] { markDirty(); });
    for (int n = 0; n < 8; ++n)
        connect(BitBtn[std::size_t(n)], &QToolButton::pressed, this, [this, n] { ChooseColour(n); });
}

bool TfrmBackWizCls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Stages[2] && event->type() == QEvent::KeyPress
        && titleBoxKeepsEnter(static_cast<const QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *panel = qobject_cast<QFrame *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (panel && mouse->button() == Qt::LeftButton && panel->rect().contains(mouse->position().toPoint())) {
            const auto found = std::find(pnlColor.begin(), pnlColor.end(), panel);
            if (found != pnlColor.end() && panel->isEnabled()) {
                ChooseColour(int(found - pnlColor.begin()));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmBackWizCls::titleBoxKeepsEnter(const QKeyEvent *event)
{
    // Enter in the title's font or size box has taken what the box holds (the list's row of a
    // name typed) and comes on to the stage; as in Button Properties' font boxes it goes no
    // further: the box keeps the keyboard and the next render draws the title with it, where the
    // wizard would take Enter for Next (Finish on this stage).
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    const QWidget *focused = QApplication::focusWidget();
    for (const QComboBox *box : {cmbTB000, Combo2}) {
        if (focused && (focused == box || box->isAncestorOf(focused))) {
            markDirty();
            return true;
        }
    }
    return false;
}

void TfrmBackWizCls::setPanelColour(int panel, TColor colour)
{
    PanelColours[std::size_t(panel)] = colour;
    QFrame *frame = pnlColor[std::size_t(panel)];
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColorFromTColor(colour));
    frame->setPalette(palette);
}

void TfrmBackWizCls::NextShowcasePicture()
{
    ShowcaseIndex += 1;
    if (ShowcaseIndex > 2) {
        ShowcaseIndex = 0;
        Timer1->setInterval(3600);
    }
    Picture1->setPixmap(QPixmap::fromImage(ShowcasePictures[std::size_t(ShowcaseIndex)]));
    if (Timer1->interval() < 2400)
        Timer1->setInterval(2400);
}

void TfrmBackWizCls::RenderWhenBarsRest()
{
    if (!PreviewDirty)
        return;
    const int width = HScroll1000->value(), height = HScroll1001->value(), thickness = ScrollBar1->value();
    if (width == SeenWidth && height == SeenHeight && thickness == SeenThickness) {
        PreviewDirty = 0;
        RenderBackgroundPreview();
        return;
    }
    SeenWidth = width;
    SeenHeight = height;
    SeenThickness = thickness;
}

void TfrmBackWizCls::NavigateClick(QObject *sender)
{
    // Once Finish is under way (its render lets events run) a second click on any of the three
    // changes nothing.
    if (WizardStage >= 3 || ending_)
        return;
    const int index = ControlIndexFromName(sender);
    if (index == 2) {
        reject();
        return;
    }
    WizardStage += index == 0 ? 1 : -1;
    WizardStage = std::max(WizardStage, 0);
    if (WizardStage == 3) {
        finish();
        return;
    }
    Command1000->setText(WizardStage == 2 ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    Command1001->setEnabled(WizardStage > 0);
    if (WizardStage > 0 && Option1000->isChecked()) {
        takeOwnPicture();
        return;
    }
    showStage();
}

void TfrmBackWizCls::showStage()
{
    // The keyboard on a control of the stage that goes (Enter pressed Next from there) goes to the
    // first control of the stage that comes; on a button at the bottom it stays there.
    const QWidget *focused = focusWidget();
    const bool inStage = !focused || Panel1->isAncestorOf(focused);
    for (int n = 0; n < 3; ++n)
        Stages[std::size_t(n)]->setVisible(n == WizardStage);
    static const char *const names[3] = {" Start ", " Background ", " Banner "};
    Label1->setText(QLatin1String(names[WizardStage]));
    if (inStage)
        focusFirstStopOfStage();
    markDirty();
}

void TfrmBackWizCls::focusFirstStopOfStage()
{
    QWidget *stage = Stages[std::size_t(WizardStage)];
    for (QWidget *w = Command1002->nextInFocusChain(); w && w != Command1002; w = w->nextInFocusChain()) {
        if (stage->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible()
            && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfrmBackWizCls::finish()
{
    if (rendering_) {
        // Finish came while a render lets events run: that render reads the settings after this
        // click and finishes when it is done.
        finishPending_ = true;
        return;
    }
    QPointer<TfrmBackWizCls> self(this);
    // The picture handed over is the one the settings describe, also when the last change has
    // not been rendered yet.
    if (PreviewDirty || Renderer.WizardPixels.Width < 1) {
        PreviewDirty = 0;
        RenderBackgroundPreview();
        if (!self || ending_)
            return;   // closed meanwhile: nothing is handed over
    }
    SharedPicture = WorkPicture().copy();
    if (receive_)
        receive_(SharedPicture);
    BackgroundWizardClosed = 1;
    TMDIForm1Cls::ProcessMessages();
    if (self)
        accept();
}

void TfrmBackWizCls::takeOwnPicture()
{
    QPointer<TfrmBackWizCls> self(this);
    // The wizard ends after the browser: nothing is rendered or previewed meanwhile.
    Timer2->setInterval(0);
    hide();
    // A cancelled browser hands nothing over: the background stays as it was.
    const bool chosen = BrowseForPicture(parentWidget());
    if (chosen && receive_)
        receive_(SharedPicture);
    BackgroundWizardClosed = 1;
    if (!self)
        return;
    if (chosen)
        accept();
    else
        reject();
}

void TfrmBackWizCls::ChooseColour(int panel)
{
    if (panel < 0 || panel > 7)
        return;
    switch (panel) {
    case 0: Option2001->setChecked(true); break;
    case 1:
    case 2: Option2002->setChecked(true); break;
    case 4:
    case 6: Option5002->setChecked(true); break;
    case 5: Option5001->setChecked(true); break;
    case 7: Option6001->setChecked(true); break;
    default: break;   // 3, the title colour, selects nothing
    }
    QPointer<TfrmBackWizCls> self(this);
    TMDIForm1Cls::ProcessMessages();
    if (!self)
        return;
    OpenColourChooser(-(100 + panel), PanelColours[std::size_t(panel)], pnlColor[std::size_t(panel)]);
}

void TfrmBackWizCls::SetWizardColour(int target, TColor colour)
{
    const int panel = -target - 100;
    if (panel >= 0 && panel <= 7)
        setPanelColour(panel, colour);
    markDirty();
}

void TfrmBackWizCls::BrowsePhotoClick()
{
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Kind::Open;
    request.title = QStringLiteral("Open Photo...");
    request.nameFilter = QStringLiteral("Photo (*.bmp *.jpg *.jpeg)");
    QString chosen;
    QPointer<TfrmBackWizCls> self(this);
    if (!FileDialog().choose(request, chosen) || !self)
        return;
    Edit1->setText(chosen);
    Option2000->setChecked(true);
    markDirty();
}

void TfrmBackWizCls::FillOptionClick(QRadioButton *option)
{
    // Choosing the photo fill without a photo asks for one at once.
    if (option == Option2000 && Edit1->text().isEmpty())
        BrowsePhotoClick();
    CheckBox2->setEnabled(Option2000->isChecked());
    markDirty();
}

void TfrmBackWizCls::SizeBarChange(QScrollBar *bar)
{
    const bool width = bar == HScroll1000;
    (width ? Label3000 : Label3001)->setText(QString::number(bar->value()));
    // The other bar follows the photo's proportions once per change the author makes, and
    // only when a photo's size is known.
    const QImage &photo = Renderer.SourceBitmap;
    if (LockAspect == 1 && Option2000->isChecked() && !adjustingAspect_ && photo.width() > 0
        && photo.height() > 0) {
        adjustingAspect_ = true;
        if (width)
            HScroll1001->setValue(int(std::nearbyint(double(photo.height()) / photo.width() * bar->value())));
        else
            HScroll1000->setValue(int(std::nearbyint(double(photo.width()) / photo.height() * bar->value())));
        adjustingAspect_ = false;
    }
    markDirty();
}

void TfrmBackWizCls::FadeClick()
{
    const bool fade = CheckBox1->isChecked();
    pnlColor[6]->setEnabled(!fade);
    BitBtn[6]->setEnabled(!fade);
    if (fade) {
        SavedFadeColour = PanelColours[6];
        setPanelColour(6, ButtonFace);
    } else {
        setPanelColour(6, SavedFadeColour);
    }
    markDirty();
}

void TfrmBackWizCls::TitleChange()
{
    if (ToolButton4->isChecked())
        markDirty();
    else
        RenderBannerTitle();
}

void TfrmBackWizCls::GlimmerexClick()
{
    TShellRequest request;
    request.verb = QStringLiteral("open");
    request.file = QLatin1String(GlimmerexPage);
    Shell().execute(request);
}

TBackgroundSettings TfrmBackWizCls::CurrentSettings() const
{
    auto optionIndex = [](std::initializer_list<const QRadioButton *> options) {
        int index = 0;
        for (const QRadioButton *option : options) {
            if (option->isChecked())
                return index;
            ++index;
        }
        return 0;
    };
    TBackgroundSettings s;
    s.Width = HScroll1000->value();
    s.Height = HScroll1001->value();
    s.Fill = optionIndex({Option2000, Option2001, Option2002});
    s.PhotoFile = Edit1->text();
    s.LockAspect = CheckBox2->isChecked();
    s.SingleColour = PanelColours[0];
    s.GradientFrom = PanelColours[1];
    s.GradientTo = PanelColours[2];
    s.GradientDirection = Combo1000->currentIndex();
    s.Border = optionIndex({Option3000, Option3001, Option3002});
    s.BorderThickness = ScrollBar1->value();
    s.Title = Text1->text();
    s.TitleFontName = cmbTB000->currentText();
    bool number = false;
    const int size = Combo2->currentText().trimmed().toInt(&number);
    s.TitleSize = number ? size : 0;
    s.TitleColour = PanelColours[3];
    s.Bold = ToolButton1->isChecked();
    s.Italic = ToolButton2->isChecked();
    s.Underline = ToolButton3->isChecked();
    s.Shadow = ToolButton4->isChecked();
    s.ShadowDepth = ScrollBar2->value();
    s.TitleAlignment = optionIndex({Option4000, Option4001, Option4002});
    s.BannerFill = optionIndex({Option5000, Option5001, Option5002});
    s.BannerColour = PanelColours[5];
    s.BannerFrom = PanelColours[4];
    s.BannerTo = PanelColours[6];
    s.BannerDirection = Combo1001->currentIndex();
    s.Fade = CheckBox1->isChecked();
    s.BannerBorder = Option6001->isChecked();
    s.BannerBorderColour = PanelColours[7];
    s.Box = Check1->isChecked();
    s.BannerBorderThickness = HScroll2->value();
    return s;
}

void TfrmBackWizCls::RenderBackgroundPreview()
{
    if (rendering_)
        return;   // never a render inside another
    rendering_ = true;
    QPointer<TfrmBackWizCls> self(this);
    TMDIForm1Cls::ProcessMessages();
    if (!self)
        return;
    if (WizardStage == 0 || ending_) {
        rendering_ = false;
        return;
    }
    const TRenderOutcome outcome = Renderer.RenderBackground(CurrentSettings());
    ++Renders;
    if (outcome.sizeFromPhoto) {
        // The bars take the photo's size; that is no change of the author's.
        adjustingAspect_ = true;
        HScroll1000->setValue(outcome.width);
        HScroll1001->setValue(outcome.height);
        adjustingAspect_ = false;
        PreviewDirty = 0;
    }
    rendering_ = false;
    if (!outcome.error.isEmpty()) {
        MsgBox(outcome.error, mtError, mbOKOnly, MsgCaption);
        if (!self || ending_)
            return;
    }
    if (Renderer.WizardPixels.Width >= 1)
        showRendered();
    if (finishPending_) {
        finishPending_ = false;
        finish();
    }
}

void TfrmBackWizCls::RenderBannerTitle()
{
    if (rendering_ || Renderer.WizardPixels.Width < 1)
        return;
    Renderer.RenderBannerTitle(CurrentSettings());
    showRendered();
}

void TfrmBackWizCls::showRendered()
{
    if (!frmSampBackCls)
        return;
    frmSampBackCls->ShowPicture(WorkPicture());
    if (WizardStage > 0 && !frmSampBackCls->isVisible())
        frmSampBackCls->show();
    if (isVisible()) {
        // Back in front of the preview as well as in focus: a large picture at the screen's
        // corner would otherwise cover the wizard's controls.
        raise();
        activateWindow();
    }
}

void TfrmBackWizCls::done(int result)
{
    if (ending_)
        return;
    ending_ = true;
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    BackgroundWizardClosed = 1;
    Renderer.SourceBitmap = QImage();
    Renderer.ResampledBitmap = QImage();
    // The preview goes before the wizard does: a window of ours still shown when the wizard
    // closes would keep the window manager from handing the keyboard back to Menu Properties.
    if (frmSampBackCls) {
        frmSampBackCls->hide();
        frmSampBackCls->deleteLater();
    }
    QDialog::done(result);
}
