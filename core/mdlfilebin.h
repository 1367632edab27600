// The menu file unit: the one shared file stream with its sticky error byte, the menu file
// primitives (header, tagged values, image records, end byte), the menu file layout codec that
// both programs read and the editor writes, the shape string, the autorun program builder and
// the version resource readers.
//
// One thread; one file operation at a time (the globals make these routines non-reentrant).
// Numbers in files are little-endian; texts are 8-bit bytes without terminator.
#pragma once

#include "MenuType.h"
#include "UBmpArray.h"
#include "WriteOutcome.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;
class TAtomicFile;

// ---------------------------------------------------------------------------------------------
// The file stream
// ---------------------------------------------------------------------------------------------

// Raised when a file cannot be opened or created; what() is a sentence for the user.
class EFileStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a writer makes its file last. Both kinds write to a file of their own in the folder of the
// file the path reaches (through any links, which stay links) and put it in that file's place
// only at commit(), so a reader never sees a half-written file and a failed or discarded write
// leaves the old file as it was (AtomicWrite.h); they differ only in the flush:
//  - Flushed: the new file is flushed to the disc before it takes the target's name, and the
//    folder after, so even a power cut right after the save leaves the old or the new file whole.
//    A menu file is the author's work and nothing else holds it: every menu save takes this, and
//    so does every other file the programs write (SaveWholeFile). An existing target this user
//    may not write is refused.
//  - Unflushed: the rename follows the last write at once; the system writes the data out in its
//    own time. For files that are rebuilt from something else whenever they are lost: the undo
//    and redo snapshots (private scratch files of this editor process, written before every edit
//    from the page in memory) and the built autorun program (rebuilt from the saved menus). A
//    flush there would cost many times the write itself on every edit and every build.
// After a power cut an Unflushed file may be found empty or partly written. A new file gets the
// permissions a newly created file gets (0666 less the umask); a replaced file keeps its own mode,
// access ACL and user attributes, and its owner and group where the system lets this user set
// them (else it is left no more open than it was). A file that others share (one whose owner or
// group this user cannot give a new file, or with more than one name) is not replaced: at the
// commit it takes the new content itself, after its old content was copied beside it, and is
// flushed whatever the kind; a failure puts the old content back (AtomicWrite.h). A target that is
// not a regular file (a named pipe, a device, a socket) is refused and left as it is.
enum class TWriteDurability { Flushed, Unflushed };

// The running program's own file as it was started (what /proc/self/exe named when the program
// was loaded; empty where there is no such link).
QString RunningProgramPath();
// path names the running program's own file: the one it was started from, even when another
// file has taken that name since or the file is gone.
bool IsRunningProgram(const QString &path);

// A buffered stream over a file or memory. Short reads return false and leave the position at
// the end of what was read; write failures are sticky (failed()). Writes are buffered, so a
// failure may first show at a later write, seek or the commit(), which then returns false. A
// stream opened for writing goes to a file of its own beside its target and replaces the target
// only on commit() (a file others share: see TWriteDurability).
class TFileStream {
public:
    // The running program's own file (IsRunningProgram) is read as it was started: the image
    // that runs, whatever file has taken its name since. Throws EFileStreamError.
    static std::unique_ptr<TFileStream> openRead(const QString &path);
    // throws EFileStreamError
    static std::unique_ptr<TFileStream> createWrite(const QString &path,
                                                    TWriteDurability durability = TWriteDurability::Flushed);
    static std::unique_ptr<TFileStream> fromBytes(const QByteArray &bytes); // read-only, in memory
    ~TFileStream();

    bool read(void *data, qint64 count);      // false on a short read
    bool write(const void *data, qint64 count);
    // Writer: room for count bytes (at most WriteSpaceLimit) at the end of what was written, for
    // the caller to fill completely before any other call; the bytes count as written. Lets
    // converted data go straight into the write buffer. Null when the stream cannot write.
    char *appendSpace(qint64 count);
    static constexpr qint64 WriteSpaceLimit = 64 * 1024;
    bool seek(qint64 position);
    qint64 pos() const;
    qint64 size() const;
    bool atEnd() const;
    qint64 remaining() const { return size() - pos(); }
    bool failed() const { return failed_; }
    // Writer: why it failed first (empty while it has not).
    QString errorString() const { return error_; }
    bool isWriter() const { return writer_; }
    // Writer: flushes and atomically replaces the target; false (and nothing replaced) on any
    // earlier or present failure. True also when the target holds the new content but its
    // folder could not be flushed: outcome() tells. Reader: closes. Safe to call twice.
    bool commit();
    // How the commit ended (Written before it, for a reader, and for a writer not yet committed).
    TWriteOutcome outcome() const { return outcome_; }
    // Writer: drops the new content, leaving any existing target untouched.
    void discard();
    // Writer: the file that holds the target's content after commit() may be run as a program.
    bool makeExecutable();
    QString path() const { return path_; }

private:
    TFileStream() = default;
    bool flushBuffer();
    void startWriteBack();
    bool writeThrough(const char *data, qint64 count);
    void fail(const QString &reason);
    bool commitWriter();
    void dropWriter();
    // The writers' own buffer: small writes (tags, headers, short records) gather here and reach
    // the file in large pieces; a write of this size or more goes to the file directly.
    static constexpr qint64 WriteBufferSize = 256 * 1024;
    std::unique_ptr<QIODevice> device_;
    std::unique_ptr<TAtomicFile> target_;   // writer: what commit() puts in the target's place
    QString path_;
    QString error_;
    QByteArray buffer_;          // writer: the first buffered_ bytes are not yet handed to the
    qint64 buffered_ = 0;        // device; they continue the file at the device's position
    TWriteOutcome outcome_;
    bool writer_ = false;
    bool unflushed_ = false;
    bool failed_ = false;
    bool done_ = false;
};

// Writes bytes as the whole new content of path through a Flushed writer: the old file stays as
// it was until the new one is complete and on the disc. A failure's reason is a sentence that
// names the file; a folder that could not be flushed is told apart (NotFlushedWarning).
TWriteOutcome SaveWholeFile(const QString &path, const QByteArray &bytes);

// Writers that OpenMenuFile creates while an object of this class lives get this durability
// (Flushed otherwise, as a menu save needs). The undo and redo snapshots go through the same
// page saving as a menu file and choose Unflushed with this around it.
class TScopedMenuFileDurability {
public:
    explicit TScopedMenuFileDurability(TWriteDurability durability);
    ~TScopedMenuFileDurability();
    TScopedMenuFileDurability(const TScopedMenuFileDurability &) = delete;
    TScopedMenuFileDurability &operator=(const TScopedMenuFileDurability &) = delete;

private:
    TWriteDurability previous_;
};

// ---------------------------------------------------------------------------------------------
// Globals of the unit
// ---------------------------------------------------------------------------------------------

extern std::unique_ptr<TFileStream> MenuFileStream;
extern std::uint8_t FileError;          // sticky: set by readers and writers, cleared only by callers
extern QString AppDir;                  // the program's folder, with a trailing separator
extern QString MsgCaption;              // caption of the core's message boxes
extern int LastMsgResult;

constexpr std::uint8_t FileFormatByte = 1;
extern int FileMajor, FileMinor, FileRelease;
extern std::uint8_t FileButtonCount;
extern int FileImageCount;              // -1: no image records
extern int ImageKind, ImageButton, ImageState, ImageFrame;

// Autorun builder (editor) and package reader (runtime).
extern std::array<QString, 101> PackFiles;            // 1..100 used; the list ends at the first empty one
extern std::array<qint64, 101> PackEntryPositions;    // 1..100
extern std::array<QByteArray, 100> PackageNames;      // runtime: trimmed, lower-cased, slots 0..99
extern std::array<qint64, 101> PackageOffsets;        // editor 1..100: data offset + 1; runtime 0..99: data offset
extern qint64 PackageOffsetPlusOne;
extern std::array<QByteArray, 101> ShapeStrings;      // runtime: 1 used

// The menu file header's version: always this program's own, never read at run time.
constexpr int ProgramMajor = 7, ProgramMinor = 1, ProgramRelease = 0;

// ---------------------------------------------------------------------------------------------
// Primitives
// ---------------------------------------------------------------------------------------------

enum : std::uint8_t { TagByte = 1, TagInt = 2, TagLong = 3, TagString = 4, TagImage = 5 };

enum class TMenuFileAccess { Read, Write };
// Writing over an existing file: replace it, or ask the author first. A read-only file is always
// asked about.
enum class TOverwrite { Replace, Ask };

// Opens folder + fileName (joined as given). Reading: result true. Writing: asks before
// overwriting an existing file when told to, and always before writing over a read-only one; a
// refusal gives false with FileError = 1 and the old file untouched. The new file only replaces
// the old one at CloseMenuFile. Throws EFileStreamError when the file cannot be opened.
bool OpenMenuFile(const QString &fileName, const QString &folder, TMenuFileAccess access,
                  TOverwrite overwrite = TOverwrite::Replace);
// Releases the stream. A writer is committed: a failed write or commit sets FileError = 1 and
// leaves the old file as it was; the outcome says why, or that the file was written but its
// folder could not be flushed (FileError stays 0 then). Closing when nothing is open does nothing.
TWriteOutcome CloseMenuFile();
// The sentence that says why a write to path failed, with the system's reason; a folder of path
// that is not there (any more) is named as the reason instead.
QString WriteFailure(const QString &path, const QString &reason);
// Drops a writer without replacing its target (for refused or failed saves).
void AbandonMenuFile();

void WriteMenuHeader(std::uint8_t buttonCount, std::int16_t imageCount);
void WriteTagged(std::uint8_t tag, std::int32_t value, const QByteArray &text = {});
// fourthBytes: those the picture was read with (TPictureSet::fourthBytes), written back with it.
void WriteMenuImage(std::uint8_t kind, std::uint8_t button, std::uint8_t state, bool raw,
                    const QImage &picture, std::int32_t frame, const QByteArray &fourthBytes = {});
// The tag and head of an image record as WriteMenuImage writes them before the pixel block.
std::array<unsigned char, 8> ImageRecordHeadBytes(std::uint8_t kind, std::uint8_t button, std::uint8_t state,
                                                  std::int32_t frame);
void WriteEndByte();

bool ReadMenuHeader();
std::int32_t ReadTaggedInt();
std::int32_t ReadTaggedLong();
std::uint8_t ReadTaggedByte();
void ReadTaggedString(QByteArray &text);
// Reads one image record into picture (left unchanged when the record is damaged).
void ReadMenuImage(QImage &picture, bool raw);
// The same within a whole menu read: its block takes its pixels from the read's budget first, and
// the fourth bytes of its words are handed back (left as they were when the record is damaged).
void ReadMenuImage(QImage &picture, bool raw, const TBlockReadExtras &extras);

// The head of an image record after its tag: kind, button, state and frame.
struct TImageRecordHead {
    int kind = 0, button = 0, state = 0, frame = 0;
    // The record has a picture slot: button 0..100, state 0..3, frame 0..100.
    bool validSlot() const;
};
// Reads the tag and the head of an image record and sets ImageKind .. ImageFrame. False when
// the tag is wrong (one more byte is consumed then, as ReadMenuImage does) or the head is cut
// short; FileError is left to the caller.
bool ReadImageRecordHead(TImageRecordHead &head);

// The refusal text of ReadMenuHeader.
extern const char *const OldFormatRefusal;

// ---------------------------------------------------------------------------------------------
// Menu file layout: the one codec of the value order
// ---------------------------------------------------------------------------------------------

struct TFontValues {
    QByteArray Name;
    std::int32_t Size = 10;
    bool Bold = false, Italic = false, Underline = false;
};

// Menu-level values that live in window controls rather than in TAVMenu.
struct TMenuLook {
    TFontValues AccessoryFont;                 // values 4-8 (also the shadow label's)
    TColor AccessoryColour = 0;                // 9-11
    std::int32_t AccessoryLeft = 0, AccessoryTop = 0, AccessoryWidth = 0, AccessoryHeight = 0; // 12-15
    std::int32_t AccessoryAlignment = taLeftJustify; // 16 as stored; only 0..2 apply
    bool TimeVisible = false, DateVisible = false;   // 17-18
    TColor ClockColour = 0;                    // 19-21, clock and date
    std::int32_t TimeLeft = 0, TimeTop = 0, DateLeft = 0, DateTop = 0; // 22-25
    std::int32_t AccessoryImageLeft = 0, AccessoryImageTop = 0;       // 28-29
    QByteArray ShapeString;                    // 32 as read (the writer computes its own)
    TFontValues TimeFont;                      // 33-37
    TFontValues DateFont;                      // 38-42
    TColor ShadowColour = 0;                   // 44-46
    std::array<QPoint, ButtonRecords> ButtonPos{}; // button values 4-5, buttons 1..B
};

struct TMenuReadOptions {
    bool RawPictures = false;             // snapshot files: raw pixel blocks even with major 7
    bool StopAtFirstBadPicture = false;   // the editor stops; the runtime reads all records
    // Called before a button's values are read (create its controls, reset its record).
    std::function<void(int button)> BeforeButton;
    // Where a picture goes; by default into menu.Buttons[button].Pictures, with the fourth bytes
    // of its stored words.
    std::function<void(int button, int state, int frame, const QImage &picture)> StorePicture;
};

struct TMenuReadResult {
    int PictureCount = 0;       // C from the header (0 or -1: none)
    int PicturesRead = 0;       // records read without damage
    int FirstBadPicture = 0;    // 1-based number of the first damaged record, 0 = none
};

// Reads everything after a header accepted by ReadMenuHeader from MenuFileStream into the record
// (MenuCaption, Placement, DefaultText, InitialButton, TransparentColour as the palette index
// 1..15 or -1, AnimationRate, AnimateCaption, ShadowOffset, ButtonCount and buttons 1..B) and
// look. Damage sets FileError; counts, lengths and indexes are checked before use, and all the
// blocks of the read share one budget of decoded pixels (MenuPixelBudget): a block past it is a
// damaged record.
void ReadMenuBody(TAVMenu &menu, TMenuLook &look, const TMenuReadOptions &options, TMenuReadResult &result);

enum class TMenuWriteKind { MenuFile, Snapshot, SnapshotWithoutPictures };

// Number of image records a save writes (the walk of the writer).
int CountMenuPictures(const TAVMenu &menu);
// Empty when the menu can be saved; otherwise the message that refuses it (more than 32,767
// pictures, or a transparent background beyond 9999 pixels).
QString MenuSaveRefusal(const TAVMenu &menu, TMenuWriteKind kind);
// Writes header, values 1-50, buttons 1..B with values 1-26, image records and end byte to
// MenuFileStream. menu.TransparentColour is the editor's palette index.
void WriteMenuBody(const TAVMenu &menu, const TMenuLook &look, TMenuWriteKind kind);

// ---------------------------------------------------------------------------------------------
// Shape string
// ---------------------------------------------------------------------------------------------

// fourthBytes: those the picture was read with; a pixel whose stored fourth byte is not 0 is not
// the transparent colour.
void MakeShapeString(const QImage &picture, int colourIndex, QByteArray &shape, const QByteArray &fourthBytes = {});

// ---------------------------------------------------------------------------------------------
// Autorun program builder
// ---------------------------------------------------------------------------------------------

extern const char *const EditorProgramFileName;   // "Autorun Vireldo Menu Editor.exe"
// Builds folder + fileName from the runtime block of AppDir + EditorProgramFileName and PackFiles.
// On success the output is still open as MenuFileStream (CloseMenuFile completes it); on failure
// FileError = 1, nothing is open and any existing output is untouched. An existing output is
// replaced only after the question "File exists, do you wish to overwrite it?", unless the caller
// says the author has already agreed to replace that file (replaceAgreed).
enum class TAutorunBuild {
    Started,    // written and still open: the caller's CloseMenuFile completes it
    Declined,   // the author chose not to replace the existing program: nothing went wrong
    Failed,     // refused or failed, with the message shown
};
TAutorunBuild BuildAutorunExe(const QString &folder, const QString &fileName, bool replaceAgreed = false);

// ---------------------------------------------------------------------------------------------
// Version resource readers
// ---------------------------------------------------------------------------------------------

extern int VersionMajor, VersionMinor, VersionRelease, VersionBuild;
// The running program's own file reports the compiled-in version (7.1.0.0).
void GetVersionNumber(const QString &path, int mode, QString &text);
void GetVersionName(const QString &path, bool wantCompany, QString &name);
// The product name normalisation of GetVersionName (the common PDF readers all become
// "Adobe Acrobat"; " viewer", " reader", " version", " ver " and what follows are cut off).
// Applying it twice gives the same result as once.
QString NormaliseProductName(const QString &productName);
