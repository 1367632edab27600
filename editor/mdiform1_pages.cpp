// Menu pages: creating a page with its design surface, closing it, following the active tab.
#include "mdiform1.h"
#include "mdiform1_surface.h"

#include "Beep.h"
#include "dialogfocus.h"
#include "editorfiles.h"
#include "module1.h"
#include "QtValues.h"
#include "ZindleUtils.h"
#include "mdlfilebin.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {
QString PageName(const char *prefix, int page)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(page, 3, 10, QLatin1Char('0'));
}

QLabel *ArialLabel(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(MenuFont("Arial", 8, 0));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setGeometry(bounds);
    label->setMouseTracking(true);
    return label;
}
} // namespace

QString LongTimeText()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));   // the time zone is not part of the clock
    return QTime::currentTime().toString(format.trimmed());
}

QString ShortDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Reads the "Tag" property that CreateMenuPage gives each tab, which is the page's index in
// MenuRecords; a null tab, or a widget without that property, gives 0, which no page uses.
int TMDIForm1Cls::PageTag(const QWidget *tab)
{
    return tab ? tab->property("Tag").toInt() : 0;
}

// Scans the tabs in order and returns the first one whose tag matches; a page that was closed, or
// never made, has no tab, so the result is nullptr.
QWidget *TMDIForm1Cls::TabOfPage(int page) const
{
    for (int k = 0; k < PageControl1->count(); ++k)
        if (PageTag(PageControl1->widget(k)) == page)
            return PageControl1->widget(k);
    return nullptr;
}

bool TMDIForm1Cls::CreateMenuPage(bool runWizard)
{
    // MenuPageCount counts every page made in this session: CloseMenuPage never lowers it, so
    // closed pages still use up the limit.
    if (MenuPageCount >= MaxMenuPages) {
        MsgBox(QStringLiteral("No more menus can be opened: the editor holds at most 100 menus in one "
                              "session, closed ones included.\r\rPlease save your work and restart the "
                              "editor to open further menus."),
               mtInformation, mbOKOnly, MsgCaption);
        return false;
    }
    // The page being left ends its selection, as at any change of page: the new page starts
    // with nothing selected and the button bar reads "(na)".
    ClearSelection(false);
    // Each new page takes the next unused slot of MenuRecords, so slots are never reused; for
    // example, after pages 1 to 3 have been made and page 2 has been closed, the next page is 4.
    MenuPageCount += 1;
    const int n = MenuPageCount;
    TAVMenu &page = MenuRecords[n];
    page.MenuName = QStringLiteral("Menu %1").arg(n);
    page.HasFile = 0;

    auto *tab = new QWidget;
    tab->setObjectName(PageName("PageTab", n));
    // The record number is stored on the tab so that PageTag can map the active tab back to its
    // record when tabs are added, removed or switched.
    tab->setProperty("Tag", n);
    page.PageTab = tab;

    // The scroll box holds the page surface; it is owned by the tab once the tab's layout takes
    // it, so deleting the tab deletes the surface too.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(PageName("PageScrollBox", n));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *surface = new QWidget;
    surface->setObjectName(PageName("PageSurface", n));
    surface->setAutoFillBackground(true);
    QPalette window = surface->palette();
    window.setColor(QPalette::Window, palette().color(QPalette::Base));
    surface->setPalette(window);
    // This window's event filter sees the surface's events, as it does for the canvas, the
    // pictures, the accessory text and the clock labels below.
    surface->installEventFilter(this);
    scroll->setWidget(surface);
    page.PageScrollBox = scroll;
    PageFocusMark->add(scroll);

    auto *shape = new QFrame(surface);
    shape->setObjectName(PageName("FrameShape", n));
    shape->setAutoFillBackground(true);
    QPalette shadow = shape->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Mid));
    shape->setPalette(shadow);
    page.FrameShape = shape;

    auto *framePanel = new QFrame(surface);
    framePanel->setObjectName(PageName("FramePanel", n));
    framePanel->setFrameShape(QFrame::Panel);
    framePanel->setFrameShadow(QFrame::Sunken);
    framePanel->setLineWidth(2);
    framePanel->setAutoFillBackground(true);
    page.FramePanel = framePanel;
    // The canvas fills the sunken panel through this layout, so it takes its size from the panel.
    auto *frameLayout = new QVBoxLayout(framePanel);
    frameLayout->setContentsMargins(0, 0, 0, 0);   // the two-pixel sunken edge is the frame itself

    auto *canvas = new QWidget(framePanel);
    canvas->setObjectName(PageName("MenuPanel", n));
    canvas->setAutoFillBackground(true);
    frameLayout->addWidget(canvas);
    canvas->installEventFilter(this);
    page.MenuPanel = canvas;

    // Qt stacks later siblings above earlier ones, so the background picture is made first among
    // the canvas's children and starts below everything else on it.
    auto *background = new QLabel(canvas);
    background->setObjectName(PageName("BackgroundImage", n));
    background->setMouseTracking(true);
    background->installEventFilter(this);
    page.BackgroundImage = background;

    auto *accessoryImage = new QLabel(canvas);
    accessoryImage->setObjectName(PageName("AccessoryImage", n));
    accessoryImage->setMouseTracking(true);
    accessoryImage->installEventFilter(this);
    page.AccessoryImage = accessoryImage;

    // The shadow label has the same bounds as the accessory label and is made before it, so it
    // lies below that label.
    page.ShadowLabel = ArialLabel(canvas, PageName("ShadowLabel", n), QRect(40, 120, 120, 45));
    page.ShadowLabel->setWordWrap(true);
    page.ShadowLabel->hide();
    // The shadow only shows the text again; the mouse reaches what lies under it (the box's
    // outline, the text, the menu).
    page.ShadowLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    page.AccessoryLabel = ArialLabel(canvas, PageName("AccessoryLabel", n), QRect(40, 120, 120, 45));
    page.AccessoryLabel->setWordWrap(true);
    page.AccessoryLabel->installEventFilter(this);

    page.TimeLabel = ArialLabel(canvas, PageName("TimLbl", n), QRect(20, 200, 60, 17));
    surface_widgets::SetClockText(page.TimeLabel, LongTimeText());
    page.TimeLabel->installEventFilter(this);
    page.TimeLabel->show();

    page.DateLabel = ArialLabel(canvas, PageName("DatLbl", n), QRect(95, 200, 60, 17));
    surface_widgets::SetClockText(page.DateLabel, ShortDateText());
    page.DateLabel->installEventFilter(this);
    page.DateLabel->show();

    page.ButtonCount = 0;
    page.TransparentColour = -1;
    page.Selection = selNone;
    page.AnimationRate = 100;
    page.Closed = 0;
    page.Modified = 1;
    page.UndoDepth = 0;
    page.RedoDepth = 0;
    page.ShadowOffset = 0;
    // CurrentMenu must point at the new page before ApplyMenuToPage and the format tools run,
    // because those work on the current page.
    CurrentMenu = n;

    ApplyMenuToPage();

    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(scroll);
    {
        // Making the new tab the active one is not an author's page change.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->addTab(tab, LiteralCaption(page.MenuName));
        PageControl1->setCurrentWidget(tab);
    }

    ProcessMessages();
    RefreshFormatTools();
    // The menu properties dialog opens only when the caller asks for it.
    if (runWizard)
        ShowMenuProperties();
    return true;
}

void TMDIForm1Cls::CloseMenuPage()
{
    // With no current page, or no tabs left, there is nothing to close, so the user only hears a
    // beep.
    if (CurrentMenu < 1 || PageControl1->count() == 0) {
        Beep();
        return;
    }
    TAVMenu &page = CurrentPage();
    page.Closed = 1;
    ShowTabOrderBadges(false);
    ClearSelection(false);
    // Outlines, handles, badges and the in-place editor live on while the canvas goes.
    ParkSurfaceWidgets();

    // The loop is bounded by both the page's count and MaxButtons, so a count larger than the
    // Buttons array cannot index past it.
    for (int b = 1; b <= page.ButtonCount && b <= MaxButtons; ++b) {
        TAVButton &button = page.Buttons[b];
        DeleteButtonControls(button);
        button.Pictures.clearAll();
    }
    page.ButtonCount = 0;
    // Slot 0 of Buttons is not a button, but its pictures are released as well.
    page.Buttons[0].Pictures.clearAll();

    delete page.DateLabel;
    delete page.TimeLabel;
    delete page.AccessoryLabel;
    delete page.ShadowLabel;
    delete page.AccessoryImage;
    page.DateLabel = page.TimeLabel = page.AccessoryLabel = page.ShadowLabel = page.AccessoryImage = nullptr;
    page.BackgroundImage = nullptr;   // goes with the canvas
    // The canvas is a child of the frame panel; deleting it first detaches it, and the background
    // picture goes with it.
    delete page.MenuPanel;
    page.MenuPanel = nullptr;
    delete page.FramePanel;
    delete page.FrameShape;
    page.FramePanel = page.FrameShape = nullptr;

    DeleteUndoFiles();

    // The page's own tab goes (the scroll box with it), whichever tab is active.
    QWidget *tab = page.PageTab;
    page.PageTab = nullptr;
    page.PageScrollBox = nullptr;
    {
        const QSignalBlocker quiet(PageControl1);
        if (tab) {
            // Removing the tab only detaches it from the tab widget, so the tab is then deleted by
            // hand.
            PageControl1->removeTab(PageControl1->indexOf(tab));
            delete tab;
        }
    }
    ProcessMessages();

    // The page's record stays in MenuRecords, marked Closed; the current page becomes whichever
    // tab Qt made active, or 0 when no tab is left.
    CurrentMenu = PageControl1->count() == 0 ? 0 : PageTag(PageControl1->currentWidget());
    ActivePageChange();
}

void TMDIForm1Cls::ActivePageChange()
{
    // The selection is cleared while CurrentMenu still names the page being left, so it is that
    // page's selection that ends.
    ClearSelection(false);
    if (PageControl1->count() == 0) {
        CurrentMenu = 0;
        EnableEditingTools(false);
        return;
    }
    CurrentMenu = PageTag(PageControl1->currentWidget());
    EnableEditingTools(true);
    RefreshFormatTools();
}
