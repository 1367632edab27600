// The image browser: the editor's one picture picker. It shows every bitmap and JPEG picture of
// one folder at its own size, in columns that fill the window's height, optionally with each
// file name under its picture. The chosen picture goes back through the shared globals:
// SharedPicture, PickedPictureName, PickedPictureFolder, LastPictureFolder and DialogCancelled.
//
// On the keyboard the thumbnails are one stop of the Tab order (while there are any): a dotted
// frame marks the selected thumbnail (the first while none is), the arrows, Home and End select
// another, Space selects the marked one, and Enter takes the selection as OK does.
#pragma once

#include "Timer.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QWidget;

// One thumbnail: the picture at its own size.
class TThumbnail : public QWidget {
    Q_OBJECT
public:
    TThumbnail(const QImage &picture, QWidget *parent);
    const QImage &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};

class TfrmBtnBrowseCls : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBtnBrowseCls(QWidget *parent = nullptr);
    ~TfrmBtnBrowseCls() override;

    // The opening steps: the last picture folder (else the working folder), the kept size and
    // place, the names option; the thumbnails load on Timer2's first tick.
    void OpenOnLastFolder();
    void LoadThumbnails();
    void ArrangeThumbnails();
    void PlaceProgressControls();
    void SelectThumbnail(QObject *sender);        // a press on a thumbnail ("imgThumb..."/"lblThumb...")
    void ChooseThumbnail(QObject *sender);        // a double click on a thumbnail: as OK
    void TakeSelectedPicture();                   // Command1000 "OK"
    void CancelBrowser();                         // Command1001 "Cancel"
    void BrowseForImageFolder();                  // Command1002 "Browse"
    void BrowseToFile();                          // Button1 "Browse to File"
    void ShowNamesClick();                        // Check1
    void StartArrangeCountdown();                 // the window was resized
    void CountDownToArrange();                    // Timer1: arranges a moment after the last resize
    void LoadAfterOpening();                      // Timer2: loads and arranges the thumbnails once
    bool ThumbnailKey(const QKeyEvent *event);    // a key in the thumbnails; false: not theirs

    // The folder File1 lists (the browser's current folder), without a trailing separator.
    QString CurrentFolder() const { return folder_; }
    // Moves File1 to folder: lists its ".bmp", ".jpg" and ".jpeg" files, sorted by name.
    void ChangeFolder(const QString &folder);

    // ---- Fields ---------------------------------------------------------------------------
    std::vector<TThumbnail *> Thumbnails;    // 1..N, slot 0 stays empty
    std::vector<QLabel *> ThumbnailLabels;   // 1..N
    QStringList ThumbnailFiles;              // 1..N, file names without folder
    int ImageFileCount = 0;     // thumbnails that exist and are freed before the next load
    int ThumbnailCount = 0;     // thumbnails made by the last load that finished
    int SelectedThumbnail = -1;
    std::uint8_t LoadingThumbnails = 0;
    std::uint8_t ArrangingThumbnails = 0;
    std::uint8_t ArrangeSuppressed = 0;
    int ResizeCountdown = -1;
    int MaxImageFiles = 2000;
    int MaxThumbnailWidth = 40000;
    // The decoded pictures of one folder share this many bytes; past it the folder is given up
    // as one with too many or too large pictures.
    qint64 PictureMemoryBudget = qint64(1) << 30;
    // The clock whose change lets the progress show (milliseconds); tests replace it.
    std::function<qint64()> ProgressClock;

    // ---- Controls -------------------------------------------------------------------------
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *Panel2 = nullptr;          // carries the thumbnails
    QWidget *shpSelect = nullptr;       // the selection frame
    QWidget *shpFocus = nullptr;        // the keyboard's mark, around the selection frame
    QLabel *lblProgress = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label1 = nullptr;           // "The browser has determined there are too many images..."
    QPushButton *Button1 = nullptr;     // "Browse to File"
    QListWidget *File1 = nullptr;       // hidden: the picture files of the current folder
    QWidget *Panel1 = nullptr;          // bottom bar
    QCheckBox *Check1 = nullptr;        // "Show Filenames"
    QPushButton *Command1002 = nullptr; // "&Browse"
    QPushButton *Command1000 = nullptr; // "&OK"
    QPushButton *Command1001 = nullptr; // "&Cancel"
    TTimer *Timer1 = nullptr;           // counts down the rearrangement after a resize
    TTimer *Timer2 = nullptr;           // runs the first load once the window is up

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void freeThumbnails();
    void giveUp();
    void showGivenUpView();
    void placeGivenUpText(QSize box);
    void frameSelected();
    void storeBounds();
    bool makeThumbnail(int i, qint64 &memoryUsed);
    static int ThumbnailNumber(const QObject *control);
    int shownThumbnails() const;        // the thumbnails laid out and shown (0 while loading)
    int thumbnailBeside(int i, int direction) const;
    void placeFocusMark();
    void thumbnailsShown(bool shown);
    bool keyboardEvent(QObject *watched, QEvent *event);   // true: taken
    static void ReportUnreadable(const QString &name, const QString &reason);

    QString folder_;
    bool stopLoading_ = false;     // the window closed during a load
    bool arrangePending_ = false;  // an arrangement fell due during a load
    bool keyboardCue_ = false;     // the thumbnails took the focus or a key from the keyboard
};

// Shows a new image browser modally; true when a picture was put into SharedPicture
// (DialogCancelled 0), with PickedPictureName, PickedPictureFolder and LastPictureFolder set.
bool BrowseForPicture(QWidget *parent);
