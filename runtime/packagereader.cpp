#include "packagereader.h"

#include "mdlfilebin.h"
#include "Sound.h"
#include "ZindleUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QResource>
#include <QtEndian>

#include <array>

// The built-in sounds are compiled into this library.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

QString ProgramFileName;
int PackageEntryCount = 0;

namespace {

void errorBox(const char *text)
{
    LastMsgResult = MsgBox(QString::fromLatin1(text), mtError, mbOK, MsgCaption, -1);
}

// A stored name as the directory keeps it: blanks and control characters trimmed at both ends,
// lower-cased (Windows-1252 letters included).
QByteArray directoryName(const QByteArray &raw)
{
    qsizetype begin = 0, end = raw.size();
    while (begin < end && quint8(raw.at(begin)) <= 0x20)
        ++begin;
    while (end > begin && quint8(raw.at(end - 1)) <= 0x20)
        --end;
    return ToAnsi(FromAnsi(raw.mid(begin, end - begin)).toLower());
}

QByteArray lowerName(const QByteArray &name)
{
    return ToAnsi(FromAnsi(name).toLower());
}

bool readU32(quint32 &value)
{
    uchar bytes[4];
    if (!MenuFileStream->read(bytes, 4))
        return false;
    value = qFromLittleEndian<quint32>(bytes);
    return true;
}

void clearDirectory()
{
    for (auto &name : PackageNames)
        name.clear();
    PackageOffsets.fill(0);
    PackageEntryCount = 0;
}

// Reads the directory from the open stream. Returns the message for a damaged package, or
// nullptr (with FileError possibly set by the tagged readers).
const char *readDirectory()
{
    const qint64 size = MenuFileStream->size();
    quint32 trailer = 0;
    if (size < 4 || !MenuFileStream->seek(size - 4) || !readU32(trailer))
        return "Invalid menu address.";
    // The trailer holds P + 1; P is taken as a signed 32-bit number.
    const qint64 p = qint32(trailer - 1u);
    PackageOffsetPlusOne = p;
    if (p == 0 || p > size - 4)
        return "Invalid menu address.";
    // A trailer of 0 (P = -1) passes the range test; no "FPAK" can stand before the file.
    char magic[4];
    if (p < 0 || !MenuFileStream->seek(p) || !MenuFileStream->read(magic, 4) || QByteArray(magic, 4) != "FPAK")
        return "Could not retrieve packed files";
    char version[3];
    if (!MenuFileStream->read(version, 3))
        return "Could not retrieve packed files";
    QByteArray reservedText;
    ReadTaggedString(reservedText);
    if (FileError)
        return nullptr;
    ReadTaggedByte();
    if (FileError)
        return nullptr;
    quint8 count = 0;
    if (!MenuFileStream->read(&count, 1))
        return "Could not retrieve packed files";
    // More entries than the tables hold, or a directory running into the trailer: damaged.
    if (count > MaxPackageEntries || MenuFileStream->pos() + qint64(count) * PackageEntrySize > size - 4)
        return "Could not retrieve packed files";
    for (int i = 0; i < count; ++i) {
        QByteArray raw(PackageEntryNameSize, '\0');
        quint32 dataPlusOne = 0;
        if (!MenuFileStream->read(raw.data(), PackageEntryNameSize) || !readU32(dataPlusOne))
            return "Could not retrieve packed files";
        const qint64 offset = qint64(dataPlusOne) - 1;
        // A file's data lies inside the program file, before the trailer.
        if (offset < 0 || offset > size - 4)
            return "Could not retrieve packed files";
        PackageNames[i] = directoryName(raw);
        PackageOffsets[i] = offset;
        PackageEntryCount = i + 1;
    }
    return nullptr;
}

int findEntry(const QByteArray &lowered)
{
    if (lowered.isEmpty())
        return -1;
    for (int i = 0; i < PackageEntryCount && i < MaxPackageEntries; ++i)
        if (!PackageNames[i].isEmpty() && PackageNames[i] == lowered)
            return i;
    return -1;
}

std::array<QByteArray, 6> BuiltInSounds;   // by event 1..5

} // namespace

QString OwnProgramPath()
{
    const QString started = RunningProgramPath();
    return started.isEmpty() ? QCoreApplication::applicationFilePath() : started;
}

void ReadPackageDirectory(const QString &fileName)
{
    FileError = 0;
    clearDirectory();
    try {
        if (!OpenMenuFile(fileName, AppDir, TMenuFileAccess::Read) || !MenuFileStream) {
            FileError = 1;
            CloseMenuFile();
            return;
        }
    } catch (const EFileStreamError &e) {
        LastMsgResult = MsgBox(QString::fromUtf8(e.what()), mtError, mbOK, MsgCaption, -1);
        FileError = 1;
        return;
    }
    const char *message = readDirectory();
    if (message || FileError) {
        // A damaged directory leaves nothing behind that a later lookup could trust.
        clearDirectory();
        CloseMenuFile();
        FileError = 1;
        if (message)
            errorBox(message);
        return;
    }
    if (PackageEntryCount < MaxPackageEntries)
        PackageNames[PackageEntryCount].clear();
    CloseMenuFile();
}

bool PackageHasFile(QByteArray &name)
{
    name = lowerName(name);
    return findEntry(name) >= 0;
}

void SeekPackageFile(QByteArray &name)
{
    name = lowerName(name);
    const int slot = findEntry(name);
    if (slot < 0 || !MenuFileStream) {
        LastMsgResult = MsgBox(QByteArray("Could not locate specified package:\r\r") + name, mtWarning, mbOK,
                               MsgCaption, -1);
        FileError = 1;
        return;
    }
    if (!MenuFileStream->seek(PackageOffsets[slot]))
        FileError = 1;
}

QByteArray LoadResourceData(const QString &name, const QString &type)
{
    initSoundResources();
    const QString path = QStringLiteral(":/") + type.toLower() + QLatin1Char('/') + name.toLower();
    const QResource stored(path);
    // Kept uncompressed in the program image: its bytes are used where they lie.
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression && stored.data())
        return QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), stored.size());
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        throw EResourceError("The specified resource name cannot be found in the image file.");
    return resource.readAll();
}

void LoadSounds()
{
    static const char *const names[6] = {nullptr, "start_wav", "select_wav", "click_wav", "change_wav", "exit_wav"};
    for (int event = seStart; event <= seExit; ++event)
        BuiltInSounds[event] = LoadResourceData(QString::fromLatin1(names[event]), QStringLiteral("wave"));
}

void PlayMenuSound(int event, int async)
{
    if (event != seStart && event != seClick && event != seChange && event != seExit)
        event = seSelect;
    const QByteArray &wave = BuiltInSounds[event];
    if (wave.isEmpty())
        return;
    PlaySoundData(wave, async == 0);
}
