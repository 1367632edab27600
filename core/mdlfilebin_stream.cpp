// The menu file unit's stream, globals and primitives: opening and closing the one shared
// stream, the header, tagged values, image records and the end byte, and their readers.
//
// Readers never trust a stored number: every length, count and index is checked against what
// the stream still holds (or the arrays it will index) before it is used, and a short read is
// damage like a wrong tag: FileError := 1 and the caller's value stays as the reader leaves it.
#include "mdlfilebin.h"

#include "AtomicWrite.h"
#include "PathText.h"
#include "ZindleUtils.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------------------------------------
// Globals of the unit
// ---------------------------------------------------------------------------------------------

std::unique_ptr<TFileStream> MenuFileStream;
std::uint8_t FileError = 0;
QString AppDir;
QString MsgCaption;
int LastMsgResult = 0;

int FileMajor = 0, FileMinor = 0, FileRelease = 0;
std::uint8_t FileButtonCount = 0;
int FileImageCount = 0;
int ImageKind = 0, ImageButton = 0, ImageState = 0, ImageFrame = 0;

std::array<QString, 101> PackFiles;
std::array<qint64, 101> PackEntryPositions{};
std::array<QByteArray, 100> PackageNames;
std::array<qint64, 101> PackageOffsets{};
qint64 PackageOffsetPlusOne = 0;
std::array<QByteArray, 101> ShapeStrings;

const char *const OldFormatRefusal =
    "This is not an Autorun Vireldo Version 6 or above file. If you have created the menu in a "
    "previous version of Autorun Vireldo, you can use the Menu Conversion Wizard, available from "
    "the publisher's web site, to convert the file to Version 6 format.";

// ---------------------------------------------------------------------------------------------
// TFileStream
// ---------------------------------------------------------------------------------------------

namespace {
QString openFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, reason);
}

// What /proc/self/exe named when the program was loaded: the file it was started from.
QString readStartedProgram()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? QFile::decodeName(QByteArray(buffer, int(length))) : QString();
}

const QString &startedProgram()
{
    static const QString path = readStartedProgram();
    return path;
}

// Noted while the program is loaded, before anything could have given its name to another file.
[[maybe_unused]] const bool StartedProgramNoted = !startedProgram().isNull();

// Opening this opens the running program's own image, wherever its name has gone since.
const char *const RunningImageLink = "/proc/self/exe";
} // namespace

QString RunningProgramPath()
{
    return startedProgram();
}

bool IsRunningProgram(const QString &path)
{
    const QString &started = startedProgram();
    return !started.isEmpty() && !path.isEmpty() && SameFileKey(path) == SameFileKey(started);
}

std::unique_ptr<TFileStream> TFileStream::openRead(const QString &path)
{
    // The program's own file is read as it was started: a file that has taken its name since (a
    // program built again into its folder, written beside it and renamed over it) has other
    // bytes at other places than those the program found there.
    auto file = std::make_unique<QFile>(IsRunningProgram(path) ? QString::fromLatin1(RunningImageLink) : path);
    if (!file->open(QIODevice::ReadOnly))
        throw EFileStreamError(openFailure(path, file->errorString()).toStdString());
    std::unique_ptr<TFileStream> stream(new TFileStream);
    stream->device_ = std::move(file);
    stream->path_ = path;
    return stream;
}

namespace {
TWriteDurability &menuFileDurability()
{
    static TWriteDurability durability = TWriteDurability::Flushed;
    return durability;
}
} // namespace

std::unique_ptr<TFileStream> TFileStream::createWrite(const QString &path, TWriteDurability durability)
{
    // The new content goes to a file of its own in the folder of the file the path reaches
    // (through any links), which commit() puts in that file's place: the old file stays whole
    // until the new one is complete (AtomicWrite.h). A flushed writer keeps the author's files:
    // one this user may not write is not replaced.
    auto target = std::make_unique<TAtomicFile>();
    const QString reason = target->open(path, durability == TWriteDurability::Flushed);
    if (!reason.isEmpty())
        throw EFileStreamError(WriteFailure(path, reason).toStdString());
    auto file = std::make_unique<QFile>();
    if (!file->open(target->handle(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw EFileStreamError(WriteFailure(path, file->errorString()).toStdString());
    std::unique_ptr<TFileStream> stream(new TFileStream);
    stream->device_ = std::move(file);
    stream->target_ = std::move(target);
    stream->writer_ = true;
    stream->unflushed_ = durability == TWriteDurability::Unflushed;
    stream->path_ = path;
    stream->buffer_.resize(WriteBufferSize);
    return stream;
}

std::unique_ptr<TFileStream> TFileStream::fromBytes(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    std::unique_ptr<TFileStream> stream(new TFileStream);
    stream->device_ = std::move(buffer);
    return stream;
}

TFileStream::~TFileStream()
{
    if (writer_) {
        if (!done_)
            discard();
    } else if (device_) {
        device_->close();
    }
}

bool TFileStream::read(void *data, qint64 count)
{
    if (count <= 0)
        return count == 0;
    if (writer_ || done_ || !device_)
        return false;
    const qint64 got = device_->read(static_cast<char *>(data), count);
    return got == count;
}

bool TFileStream::seek(qint64 position)
{
    if (done_ || !device_ || position < 0)
        return false;
    if (writer_ && (failed_ || !flushBuffer())) {
        fail(QStringLiteral("the file cannot be written"));
        return false;
    }
    if (!device_->seek(position)) {
        if (writer_)
            fail(device_->errorString());
        return false;
    }
    return true;
}

qint64 TFileStream::pos() const
{
    return device_ && !done_ ? device_->pos() + buffered_ : 0;
}

qint64 TFileStream::size() const
{
    if (!device_ || done_)
        return 0;
    // The buffered bytes always continue the file at the device's position.
    return std::max(device_->size(), device_->pos() + buffered_);
}

bool TFileStream::atEnd() const
{
    return !device_ || done_ || device_->atEnd();
}

void TFileStream::fail(const QString &reason)
{
    if (error_.isEmpty())
        error_ = reason;
    failed_ = true;
}

bool TFileStream::commit()
{
    if (done_)
        return !outcome_.failed();
    if (!writer_) {
        done_ = true;
        if (device_)
            device_->close();
        return true;
    }
    if (!failed_)
        flushBuffer();
    done_ = true;
    return commitWriter();
}

void TFileStream::discard()
{
    if (done_)
        return;
    done_ = true;
    if (writer_)
        outcome_ = TWriteOutcome::failure(QStringLiteral("the writing was given up"));
    buffered_ = 0;
    if (!device_)
        return;
    if (writer_) {
        fail(QStringLiteral("the writing was given up"));
        dropWriter();
    } else {
        device_->close();
    }
}

TScopedMenuFileDurability::TScopedMenuFileDurability(TWriteDurability durability)
    : previous_(menuFileDurability())
{
    menuFileDurability() = durability;
}

TScopedMenuFileDurability::~TScopedMenuFileDurability()
{
    menuFileDurability() = previous_;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------------

namespace {

int askYesNoCancel(const char *text)
{
    return MsgBox(QString::fromLatin1(text), mtConfirmation, mbYesNoCancel, MsgCaption, -1);
}

bool putBytes(const void *data, qint64 count)
{
    if (!MenuFileStream || !MenuFileStream->write(data, count)) {
        FileError = 1;
        return false;
    }
    return true;
}

void putByte(std::uint8_t value)
{
    putBytes(&value, 1);
}

void putU32(std::uint32_t value)
{
    const unsigned char b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                                std::uint8_t(value >> 24)};
    putBytes(b, 4);
}

bool getBytes(void *data, qint64 count)
{
    return MenuFileStream && MenuFileStream->read(data, count);
}

bool getByte(std::uint8_t &value)
{
    return getBytes(&value, 1);
}

bool getI32(std::int32_t &value)
{
    unsigned char b[4];
    if (!getBytes(b, 4))
        return false;
    value = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
                         | std::uint32_t(b[3]) << 24);
    return true;
}

// Tags 1..3: tag byte, u32 length (ignored), then the value of valueBytes bytes.
std::int32_t readTaggedNumber(std::uint8_t expected, int valueBytes)
{
    std::uint8_t tag = 0;
    if (!getByte(tag) || tag != expected) {
        FileError = 1;
        return 0;
    }
    std::int32_t length = 0, value = 0;
    if (!getI32(length)) {
        FileError = 1;
        return 0;
    }
    if (valueBytes == 1) {
        std::uint8_t b = 0;
        if (!getByte(b)) {
            FileError = 1;
            return 0;
        }
        return b;
    }
    if (!getI32(value)) {
        FileError = 1;
        return 0;
    }
    return value;
}

} // namespace

bool OpenMenuFile(const QString &fileName, const QString &folder, TMenuFileAccess access, TOverwrite overwrite)
{
    const QString path = folder + fileName;
    AbandonMenuFile();   // one open file at a time; a writer left open never replaces its target
    if (access == TMenuFileAccess::Read) {
        MenuFileStream = TFileStream::openRead(path);
        return true;
    }
    // QFileInfo sees hidden files too, so a hidden file is never replaced without the questions.
    // Only a file is asked about: anything else there (a named pipe, a device) the writer refuses.
    const QFileInfo existing(path);
    if (existing.isFile()) {
        if (overwrite == TOverwrite::Ask
            && askYesNoCancel("File exists, do you wish to overwrite it?") != mrYes) {
            FileError = 1;
            return false;
        }
        // Read-only: the owner may not write it (whoever runs the program).
        if (!(existing.permissions() & QFileDevice::WriteOwner)) {
            if (askYesNoCancel("The menu file is marked as Read Only, would you like to save to it anyway?")
                != mrYes) {
                FileError = 1;
                return false;
            }
            QFile::setPermissions(path, existing.permissions() | QFileDevice::WriteOwner);
        }
        // The old file stays until CloseMenuFile replaces it with the complete new one.
    }
    MenuFileStream = TFileStream::createWrite(path, menuFileDurability());
    return true;
}

QString WriteFailure(const QString &path, const QString &reason)
{
    // A folder removed (or replaced) while its file was open: the system's own words say only
    // that there is no such file or folder, so the folder is named as gone. A folder that cannot
    // be looked at is not called gone.
    const QString folder = QFileInfo(path).absolutePath();
    struct stat status {};
    const bool gone = ::stat(QFile::encodeName(folder).constData(), &status) == 0 ? !S_ISDIR(status.st_mode)
                                                                                  : errno == ENOENT || errno == ENOTDIR;
    if (gone)
        return QStringLiteral("The file \"%1\" could not be written: the folder \"%2\" no longer exists").arg(path, folder);
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(path, reason);
}

TWriteOutcome CloseMenuFile()
{
    if (!MenuFileStream)
        return TWriteOutcome::written();
    std::unique_ptr<TFileStream> stream = std::move(MenuFileStream);
    TWriteOutcome outcome;
    try {
        stream->commit();
        outcome = stream->outcome();
    } catch (const std::exception &e) {
        outcome = TWriteOutcome::failure(QString::fromUtf8(e.what()));
    } catch (...) {
        outcome = TWriteOutcome::failure(QStringLiteral("the file could not be closed"));
    }
    if (!stream->isWriter())
        outcome = TWriteOutcome::written();   // a reader's close never fails a read
    else if (outcome.failed())
        FileError = 1;
    try {
        stream.reset();
    } catch (...) {
    }
    return outcome;
}

void AbandonMenuFile()
{
    if (!MenuFileStream)
        return;
    std::unique_ptr<TFileStream> stream = std::move(MenuFileStream);
    try {
        stream->discard();
        stream.reset();
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------------------------

void WriteMenuHeader(std::uint8_t buttonCount, std::int16_t imageCount)
{
    unsigned char header[11] = {'M', 'E', 'N', 'U', FileFormatByte,
                                std::uint8_t(ProgramMajor), std::uint8_t(ProgramMinor),
                                std::uint8_t(ProgramRelease), buttonCount,
                                std::uint8_t(std::uint16_t(imageCount) & 0xFF),
                                std::uint8_t(std::uint16_t(imageCount) >> 8)};
    putBytes(header, sizeof header);
}

void WriteTagged(std::uint8_t tag, std::int32_t value, const QByteArray &text)
{
    putByte(tag);
    switch (tag) {
    case TagByte:
        putU32(1);
        putByte(std::uint8_t(value & 0xFF));
        break;
    case TagInt:
        putU32(2);   // every stored file carries 2 here although four value bytes follow
        putU32(std::uint32_t(value));
        break;
    case TagLong:
        putU32(4);
        putU32(std::uint32_t(value));
        break;
    case TagString:
        putU32(std::uint32_t(text.size()));
        if (!text.isEmpty())
            putBytes(text.constData(), text.size());
        break;
    default:
        break;
    }
}

std::array<unsigned char, 8> ImageRecordHeadBytes(std::uint8_t kind, std::uint8_t button, std::uint8_t state,
                                                  std::int32_t frame)
{
    return {TagImage, kind, button, state, std::uint8_t(frame), std::uint8_t(frame >> 8), std::uint8_t(frame >> 16),
            std::uint8_t(frame >> 24)};
}

void WriteMenuImage(std::uint8_t kind, std::uint8_t button, std::uint8_t state, bool raw,
                    const QImage &picture, std::int32_t frame, const QByteArray &fourthBytes)
{
    const std::array<unsigned char, 8> head = ImageRecordHeadBytes(kind, button, state, frame);
    if (!putBytes(head.data(), head.size()))
        return;
    WritePixelBlock(*MenuFileStream, picture, raw, fourthBytes);
    if (MenuFileStream->failed())
        FileError = 1;
}

void WriteEndByte()
{
    putByte(0);
}

// ---------------------------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------------------------

bool ReadMenuHeader()
{
    auto refuse = [](bool showBox) {
        if (showBox)
            LastMsgResult = MsgBox(QString::fromLatin1(OldFormatRefusal), mtInformation, mbOKOnly, MsgCaption, -1);
        FileError = 1;
        return false;
    };
    unsigned char magic[4];
    std::uint8_t format = 0, major = 0;
    if (!getBytes(magic, 4) || !getByte(format))
        return refuse(false);
    if (format != FileFormatByte)
        return refuse(true);
    if (!getByte(major))
        return refuse(false);
    FileMajor = major;
    if (major < 6)
        return refuse(true);
    std::uint8_t minor = 0, release = 0, buttons = 0;
    unsigned char count[2];
    if (!getByte(minor) || !getByte(release) || !getByte(buttons) || !getBytes(count, 2))
        return refuse(false);
    FileMinor = minor;
    FileRelease = release;
    FileButtonCount = buttons;
    FileImageCount = std::int16_t(std::uint16_t(count[0] | count[1] << 8));
    // A menu has at most 100 buttons; a larger count is damage, refused before anyone indexes
    // the button records with it.
    if (buttons > MaxButtons)
        return refuse(false);
    return true;
}

std::int32_t ReadTaggedInt()
{
    return readTaggedNumber(TagInt, 4);
}

std::int32_t ReadTaggedLong()
{
    return readTaggedNumber(TagLong, 4);
}

std::uint8_t ReadTaggedByte()
{
    return std::uint8_t(readTaggedNumber(TagByte, 1));
}

void ReadTaggedString(QByteArray &text)
{
    text.clear();
    std::uint8_t tag = 0;
    if (!getByte(tag) || tag != TagString) {
        FileError = 1;
        return;
    }
    std::int32_t length = 0;
    if (!getI32(length)) {
        FileError = 1;
        return;
    }
    if (length <= 0)
        return;
    if (length > MenuFileStream->remaining()) {
        FileError = 1;
        return;
    }
    QByteArray bytes(length, '\0');
    if (!getBytes(bytes.data(), length)) {
        FileError = 1;
        return;
    }
    text = bytes;
}

void ReadMenuImage(QImage &picture, bool raw)
{
    ReadMenuImage(picture, raw, TBlockReadExtras());
}

bool ReadImageRecordHead(TImageRecordHead &head)
{
    std::uint8_t tag = 0;
    if (!getByte(tag))
        return false;
    if (tag != TagImage) {
        std::uint8_t discarded = 0;
        getByte(discarded);
        return false;
    }
    std::uint8_t kind = 0, button = 0, state = 0;
    std::int32_t frame = 0;
    if (!getByte(kind) || !getByte(button) || !getByte(state) || !getI32(frame))
        return false;
    head = TImageRecordHead{kind, button, state, frame};
    ImageKind = kind;
    ImageButton = button;
    ImageState = state;
    ImageFrame = frame;
    return true;
}

bool TImageRecordHead::validSlot() const
{
    return button >= 0 && button <= MaxButtons && state >= 0 && state < PictureStates && frame >= 0
        && frame <= MaxFrame;
}

void ReadMenuImage(QImage &picture, bool raw, const TBlockReadExtras &extras)
{
    TImageRecordHead head;
    if (!ReadImageRecordHead(head)) {
        FileError = 1;
        return;
    }
    QImage read;
    QByteArray fourthBytes;
    TBlockReadExtras blockExtras = extras;
    if (extras.FourthBytes)
        blockExtras.FourthBytes = &fourthBytes;
    const bool blockOk = ReadPixelBlock(*MenuFileStream, FileMajor == 6 || raw, read, blockExtras);
    // A record whose indexes lie outside the button records is damage even when its block is
    // whole (the block is still consumed, so the next record starts where it should).
    if (!blockOk || !head.validSlot()) {
        FileError = 1;
        return;
    }
    picture = read;
    if (extras.FourthBytes)
        *extras.FourthBytes = fourthBytes;
}
