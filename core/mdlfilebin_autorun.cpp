// The autorun program builder: a copy of the runtime program, carried in the runtime block at
// the end of the editor's own program file, followed by a package of the chosen menu files.
//
// Runtime block:  "ApEX", the runtime image (L bytes), u32 offset of "ApEX".
// Package at P = L: "FPAK", version 2 0 0, tagged text "" and tagged byte 0, count, count x
// (256-byte space-padded name, u32 data offset + 1), the files' bytes, u32 P + 1.
//
// Everything that can be refused is refused before anything is written; the output goes to a
// temporary file beside the target that replaces it only when the caller's CloseMenuFile
// commits it, so a failed build never leaves a half-written program or loses the old one.
#include "mdlfilebin.h"

#include "PathText.h"
#include "ZindleUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

const char *const EditorProgramFileName = "Autorun Vireldo Menu Editor.exe";

namespace {

constexpr int EntryNameSize = 256;
constexpr int MaxEntries = 100;
constexpr quint32 OffsetPlaceholder = 99999;
constexpr qint64 MaxProgramSize = qint64(1) << 31;   // bytes; the first size refused

void errorBox(const QString &text)
{
    LastMsgResult = MsgBox(text, mtError, mbOK, MsgCaption, -1);
}

void fail(const QString &text)
{
    if (!text.isEmpty())
        errorBox(text);
    FileError = 1;
}

bool putU32(quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    return MenuFileStream->write(bytes, 4);
}

// Reads the runtime image out of the editor's program file; empty message on success. The
// editor's own file is read as it was started (TFileStream::openRead): an editor whose file was
// replaced or removed while it runs still packs the runtime it carries.
QString readRuntimeImage(const QString &editorPath, QByteArray &image)
{
    const QString refusal = QStringLiteral("Could not retrieve menu executable");
    std::unique_ptr<TFileStream> editor;
    try {
        editor = TFileStream::openRead(editorPath);
    } catch (const EFileStreamError &) {
        return refusal;
    }
    const qint64 size = editor->size();
    uchar trailer[4];
    if (size < 8 || !editor->seek(size - 4) || !editor->read(trailer, 4))
        return refusal;
    const qint64 offset = qFromLittleEndian<quint32>(trailer);
    // The block must lie inside the file: "ApEX" at offset, the trailer after the image.
    const qint64 length = size - offset - 8;
    if (length < 0)
        return refusal;
    char magic[4];
    if (!editor->seek(offset) || !editor->read(magic, 4) || QByteArray(magic, 4) != "ApEX")
        return refusal;
    PackageOffsetPlusOne = length + 1;
    image = QByteArray(length, Qt::Uninitialized);
    if (!editor->read(image.data(), length))
        return refusal;
    return QString();
}

// The files to pack and the names the package gives them.
struct TPackList {
    QStringList files;
    QList<QByteArray> names;
};

// Step 4: the files of PackFiles up to the first empty entry, at most 100, all present; names
// the package could not hold or the runtime could not tell apart, and an output that would
// replace one of its own inputs, are refused. Empty message on success.
QString collectPackFiles(const QString &outputPath, TPackList &list)
{
    for (int i = 1; i <= MaxEntries && !PackFiles[i].isEmpty(); ++i)
        list.files << PackFiles[i];
    for (const QString &file : std::as_const(list.files))
        if (!QFileInfo(file).isFile())
            return QStringLiteral("Could not find all files.");
    const QString outputKey = SameFileKey(outputPath);
    QSet<QString> seen;
    for (const QString &file : std::as_const(list.files)) {
        // The runtime finds a packed menu by the name a button's command gives, which is
        // Windows-1252 text: a name that code page cannot spell could never be found.
        if (!SpelledInAnsi(FileNamePart(file)))
            return QStringLiteral("The file name holds characters the autorun application cannot read, so it "
                                  "cannot be packed:\r\r") + FileNamePart(file);
        const QByteArray name = ToAnsi(FileNamePart(file));
        if (name.size() > EntryNameSize)
            return QStringLiteral("The file name is longer than 256 characters and cannot be packed:\r\r") + FileNamePart(file);
        const QString key = FromAnsi(name).trimmed().toLower();
        if (seen.contains(key))
            return QStringLiteral("Two files to pack have the same name:\r\r") + FileNamePart(file);
        seen.insert(key);
        if (SameFileKey(file) == outputKey)
            return QStringLiteral("The autorun application cannot be written over one of the files it packs:\r\r")
                + outputPath;
        list.names << name;
    }
    return QString();
}

// The runtime reads the package's offsets as signed 32-bit numbers: in a program of 2 GiB or
// more it could not find its files.
QString programSizeRefusal(qint64 imageSize, const TPackList &list)
{
    qint64 total = imageSize + 19 + qint64(list.files.size()) * (EntryNameSize + 4) + 4;
    for (const QString &file : list.files)
        total += QFileInfo(file).size();
    if (total >= MaxProgramSize)
        return QStringLiteral("The autorun application would be 2 GB or larger, which it cannot address.");
    return QString();
}

// Steps 7 and 8: the package header and the directory, with placeholders for the data offsets.
void writePackageDirectory(const TPackList &list)
{
    MenuFileStream->write("FPAK", 4);
    const char version[3] = {2, 0, 0};
    MenuFileStream->write(version, 3);
    WriteTagged(TagString, 0, QByteArray());
    WriteTagged(TagByte, 0);
    const std::uint8_t count = std::uint8_t(list.files.size());
    MenuFileStream->write(&count, 1);
    for (int i = 0; i < list.files.size(); ++i) {
        QByteArray entry = list.names[i];
        entry.append(EntryNameSize - entry.size(), ' ');
        MenuFileStream->write(entry.constData(), EntryNameSize);
        PackEntryPositions[i + 1] = MenuFileStream->pos();
        putU32(OffsetPlaceholder);
    }
}

// Step 9: the files' bytes, each read whole and written with one write. Empty message on success.
QString writePackedFiles(const TPackList &list)
{
    for (int i = 0; i < list.files.size(); ++i) {
        PackageOffsets[i + 1] = MenuFileStream->pos() + 1;
        QFile source(list.files[i]);
        if (!source.open(QIODevice::ReadOnly))
            return QStringLiteral("Could not read the file:\r\r") + list.files[i];
        const QByteArray data = source.readAll();
        if (data.size() != source.size() || source.error() != QFileDevice::NoError)
            return QStringLiteral("Could not read the file:\r\r") + list.files[i];
        MenuFileStream->write(data.constData(), data.size());
    }
    return QString();
}

// Steps 10 and 11: the data offsets into the directory, then the trailer at the end.
void patchOffsetsAndTrailer(const TPackList &list)
{
    const qint64 end = MenuFileStream->pos();
    for (int i = 0; i < list.files.size(); ++i) {
        MenuFileStream->seek(PackEntryPositions[i + 1]);
        putU32(quint32(PackageOffsets[i + 1]));
    }
    MenuFileStream->seek(end);
    putU32(quint32(PackageOffsetPlusOne));
}

// Steps 6 to 11 into a new MenuFileStream for outputPath. The program is rebuilt from the saved
// menus whenever needed, so it is not flushed to the disc before the rename (see
// TWriteDurability); it still never replaces the old program half-written. Empty message on
// success (the stream is then still open); on failure nothing is left open or replaced.
QString writeProgram(QByteArray &image, const TPackList &list, const QString &outputPath)
{
    try {
        MenuFileStream = TFileStream::createWrite(outputPath, TWriteDurability::Unflushed);
    } catch (const EFileStreamError &e) {
        return QString::fromUtf8(e.what());
    }
    MenuFileStream->makeExecutable();
    MenuFileStream->write(image.constData(), image.size());
    image = QByteArray();
    writePackageDirectory(list);
    QString failure = writePackedFiles(list);
    if (failure.isEmpty()) {
        patchOffsetsAndTrailer(list);
        // The system's reason (a full disk, ...) follows the path.
        if (MenuFileStream->failed())
            failure = QStringLiteral("The autorun application could not be written:\r\r") + outputPath
                + QStringLiteral("\r\r") + MenuFileStream->errorString();
    }
    if (!failure.isEmpty())
        AbandonMenuFile();   // the temporary file goes; an existing program stays as it was
    return failure;
}

} // namespace

TAutorunBuild BuildAutorunExe(const QString &folder, const QString &fileName, bool replaceAgreed)
{
    AbandonMenuFile();   // the core has one open file; no menu may be open during a build

    // 1. The editor's own program file carries the runtime.
    // The running editor reads the image it was started from, whether its file was replaced or
    // removed since (TFileStream::openRead).
    const QString editorPath = AppDir + QString::fromLatin1(EditorProgramFileName);
    if (!IsRunningProgram(editorPath) && !QFileInfo(editorPath).isFile()) {
        fail(QStringLiteral("The wizard cannot locate the Menu Editor (Autorun Vireldo Menu Editor.exe) which is "
                            "required to create the autorun application."));
        return TAutorunBuild::Failed;
    }
    // 2-3. The runtime image, exactly the bytes between "ApEX" and the trailer.
    QByteArray image;
    const QString outputPath = folder + fileName;
    TPackList list;
    QString refusal = readRuntimeImage(editorPath, image);
    // 4. Everything that can be refused is refused before anything is written.
    if (refusal.isEmpty())
        refusal = collectPackFiles(outputPath, list);
    if (refusal.isEmpty())
        refusal = programSizeRefusal(image.size(), list);
    if (!refusal.isEmpty()) {
        fail(refusal);
        return TAutorunBuild::Failed;
    }
    // 5. An existing program is replaced only when the author agrees, and only at the commit.
    // Only a file is asked about: anything else there (a named pipe, a device) the writer refuses.
    if (QFileInfo(outputPath).isFile() && !replaceAgreed
        && MsgBox(QStringLiteral("File exists, do you wish to overwrite it?"), mtConfirmation, mbYesNoCancel,
                  MsgCaption, -1)
               != mrYes) {
        FileError = 1;
        return TAutorunBuild::Declined;
    }
    // 6-11.
    const QString failure = writeProgram(image, list, outputPath);
    if (!failure.isEmpty()) {
        fail(failure);
        return TAutorunBuild::Failed;
    }
    // 12. Still open: the caller's CloseMenuFile completes the program.
    return TAutorunBuild::Started;
}
