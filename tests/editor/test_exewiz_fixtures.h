// Helpers of the autorun application wizard tests: menu files written with the core's writer, an
// editor program file carrying the runtime block as AppDir, reading a built program's package
// back, and driving the wizard's controls with real events.
#pragma once

#include "editor_test_support.h"

#include "frmexewiz.h"
#include "mdlfilebin.h"
#include "menu_file_fixtures.h"
#include "MsgBoxProvider.h"
#include "ZindleUtils.h"
#include "tests/core/layout_fixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include "unattended_program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace exewiz {

using layout_fixtures::FileBytes;
using layout_fixtures::U32;
using layout_fixtures::U32At;
using layout_fixtures::WriteBytes;

// Writes folder + name as a menu file with the core's writer: a background of one colour
// (width x height) and one picture button in the upper left corner.
inline void WriteMenu(const QString &folder, const QString &name, const QByteArray &caption, QRgb background,
                      int width = 300, int height = 200)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(background);
    QImage up(40, 20, QImage::Format_RGB32);
    up.fill(qRgb(250, 250, 250));
    menu_file_fixtures::WriteOneButtonMenu(folder, name, caption, picture, up, "Start", QPoint(4, 4));
}

// The editor's program file with its runtime block: the shipped file of this build when it is
// there, else one made here from the runtime program ("ApEX", runtime, u32 offset of "ApEX").
inline bool InstallEditorProgram(const QString &folder)
{
    const QString target = folder + QString::fromLatin1(EditorProgramFileName);
    QFile::remove(target);
#ifdef VIRELDO_SHIPPED_EDITOR
    if (QFileInfo::exists(QStringLiteral(VIRELDO_SHIPPED_EDITOR)))
        return QFile::copy(QStringLiteral(VIRELDO_SHIPPED_EDITOR), target);
#endif
#ifdef VIRELDO_RUNTIME_PROGRAM_FILE
    const QByteArray runtime = FileBytes(QStringLiteral(VIRELDO_RUNTIME_PROGRAM_FILE));
    if (runtime.isEmpty())
        return false;
    const QByteArray editorImage(4096, 'E');
    return WriteBytes(target, editorImage + "ApEX" + runtime + U32(quint32(editorImage.size())));
#else
    return false;
#endif
}

// The runtime image an autorun program must start with: the bytes after "ApEX" in the editor file.
inline QByteArray RuntimeImageOf(const QString &editorFile)
{
    const QByteArray bytes = FileBytes(editorFile);
    if (bytes.size() < 8)
        return {};
    const quint32 at = U32At(bytes, bytes.size() - 4);
    return bytes.mid(at + 4, bytes.size() - qint64(at) - 8);
}

// One packed file as read back from a built program.
struct TPackedFile {
    QByteArray name;   // without the padding
    QByteArray data;
};

struct TPackage {
    bool valid = false;
    QString why;
    qint64 start = 0;   // P
    std::vector<TPackedFile> files;
};

// Reads the package of a built program by its byte layout: trailer (P + 1), "FPAK", version
// 2 0 0, the two reserved tagged values, the count, the 260-byte entries, the data.
inline TPackage ReadPackage(const QByteArray &program)
{
    TPackage package;
    if (program.size() < 4) {
        package.why = "too short";
        return package;
    }
    const qint64 p = qint64(U32At(program, program.size() - 4)) - 1;
    package.start = p;
    if (p < 0 || p + 19 > program.size() || program.mid(p, 4) != "FPAK") {
        package.why = "no FPAK at the trailer's offset";
        return package;
    }
    if (program.mid(p + 4, 3) != QByteArray("\x02\x00\x00", 3) || program.at(p + 7) != 4 || U32At(program, p + 8) != 0
        || program.at(p + 12) != 1 || U32At(program, p + 13) != 1 || program.at(p + 17) != 0) {
        package.why = "unexpected package header";
        return package;
    }
    const int count = quint8(program.at(p + 18));
    const qint64 directory = p + 19;
    const qint64 dataEnd = program.size() - 4;
    std::vector<qint64> offsets;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = directory + qint64(i) * 260;
        if (entry + 260 > dataEnd) {
            package.why = "directory beyond the end";
            return package;
        }
        QByteArray name = program.mid(entry, 256);
        while (name.endsWith(' '))
            name.chop(1);
        package.files.push_back({name, {}});
        offsets.push_back(qint64(U32At(program, entry + 256)) - 1);
    }
    for (int i = 0; i < count; ++i) {
        const qint64 from = offsets[i];
        const qint64 to = i + 1 < count ? offsets[i + 1] : dataEnd;
        if (from < directory + qint64(count) * 260 || to < from || to > dataEnd) {
            package.why = "data offsets out of order";
            return package;
        }
        package.files[i].data = program.mid(from, to - from);
    }
    package.valid = true;
    return package;
}

// ---- Driving the wizard ----------------------------------------------------------------------

// Types text into an edit box by key events, replacing what it held.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &selectAll);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &release);
    }
}

// A click on a check box's or radio button's indicator.
inline void Tick(QAbstractButton *button)
{
    editor_test::Click(button, QPoint(6, button->height() / 2));
}

inline void Forward(TfrmEXEWizCls *wizard)
{
    editor_test::Click(wizard->Command3001);
}

inline void Back(TfrmEXEWizCls *wizard)
{
    editor_test::Click(wizard->Command3000);
}

inline QStringList Captions(const std::vector<QCheckBox *> &boxes)
{
    QStringList list;
    for (auto *box : boxes)
        list << box->text();
    return list;
}

inline QStringList Captions(const std::vector<QRadioButton *> &radios)
{
    QStringList list;
    for (auto *radio : radios)
        list << radio->text();
    return list;
}

inline QStringList Texts(const TMsgBoxRecorder &recorder)
{
    QStringList list;
    for (const auto &box : recorder.shown)
        list << box.text;
    return list;
}

// ---- Running the built program ---------------------------------------------------------------

// What a built program did when it ran on its own.
struct TRun {
    bool finished = false;
    int exitCode = -1;
    QStringList trace;
};

// Starts a built program offscreen, answering its boxes itself and ending after half a second;
// its trace comes back as lines.
inline TRun RunProgram(const QString &program)
{
    QProcess process;
    QProcessEnvironment env = UnattendedProgramEnvironment();
    env.insert("VIRELDO_EXIT_AFTER_MS", "500");
    process.setProcessEnvironment(env);
    process.start(program, {});
    TRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.trace = QString::fromLocal8Bit(process.readAllStandardError()).split('\n');
    return run;
}

// The first trace line that starts with prefix (empty when none).
inline QString FirstLine(const TRun &run, const QString &prefix)
{
    for (const QString &line : run.trace)
        if (line.startsWith(prefix))
            return line;
    return QString();
}

} // namespace exewiz
