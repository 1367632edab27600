// Fixtures of the runtime tests: menu files written with the core writer, an editor program
// file carrying a runtime block, and autorun programs built from them.
#pragma once

#include "mdlfilebin.h"
#include "MsgBoxProvider.h"
#include "ZindleUtils.h"
#include "tests/core/layout_fixtures.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace fixtures {

using layout_fixtures::FileBytes;
using layout_fixtures::U32;
using layout_fixtures::U32At;
using layout_fixtures::WriteBytes;

inline QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Writes folder/name as a menu file with the core's writer: a background, `buttons` picture
// buttons and the given caption.
inline void writeMenuFile(const QString &folder, const QString &name, const QByteArray &caption, int buttons = 1,
                          int width = 120, int height = 90)
{
    auto menu = std::make_unique<TAVMenu>();
    TMenuLook look;
    menu->MenuCaption = caption;
    menu->DefaultText = "Welcome";
    menu->AnimationRate = 100;
    menu->TransparentColour = -1;
    menu->Buttons[0].Pictures.set(psUp, 0, solid(width, height, qRgb(10, 20, 30)));
    menu->ButtonCount = buttons;
    for (int b = 1; b <= buttons; ++b) {
        TAVButton &button = menu->Buttons[b];
        button.Caption = "Button &" + QByteArray::number(b);
        button.Width = 97;
        button.Height = 25;
        button.ShortcutKey = QByteArray::number(b % 10);
        button.FontName = "Arial";
        button.FontSize = 10;
        button.Pictures.set(psUp, 0, solid(20, 10, qRgb(200, 0, 0)));
        button.Pictures.set(psActive, 0, solid(20, 10, qRgb(0, 200, 0)));
        look.ButtonPos[b] = QPoint(5 + b, 5 + b);
    }
    look.AccessoryWidth = 80;
    look.AccessoryHeight = 20;
    const QString dir = folder.endsWith('/') ? folder : folder + '/';
    FileError = 0;
    ASSERT_TRUE(OpenMenuFile(name, dir, TMenuFileAccess::Write));
    WriteMenuBody(*menu, look, TMenuWriteKind::MenuFile);
    CloseMenuFile();
    ASSERT_EQ(FileError, 0) << "writing " << name.toStdString();
}

// The editor's program file: its own image, then "ApEX", the runtime image and the offset of
// "ApEX" (what scripts/append-runtime-block.sh appends at packaging).
inline QByteArray editorFile(const QByteArray &editorImage, const QByteArray &runtimeImage)
{
    return editorImage + "ApEX" + runtimeImage + U32(quint32(editorImage.size()));
}

inline QByteArray realRuntime()
{
    return FileBytes(QStringLiteral(VIRELDO_RUNTIME_PROGRAM));
}

// A folder holding an editor program file with the given runtime image as AppDir.
struct TBuildFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path() + '/'; }

    void installEditor(const QByteArray &runtimeImage, const QByteArray &editorImage = QByteArray(777, 'E'))
    {
        ASSERT_TRUE(WriteBytes(path() + QString::fromLatin1(EditorProgramFileName), editorFile(editorImage, runtimeImage)));
        AppDir = path();
    }
};

inline void setPackFiles(const QStringList &files)
{
    for (auto &entry : PackFiles)
        entry.clear();
    for (int i = 0; i < files.size() && i < 100; ++i)
        PackFiles[i + 1] = files[i];
}

// Builds folder + name; true when the build and the commit succeeded.
inline bool build(const QString &folder, const QString &name)
{
    FileError = 0;
    BuildAutorunExe(folder, name);
    if (FileError)
        return false;
    CloseMenuFile();
    return FileError == 0;
}

inline QStringList texts(const TMsgBoxRecorder &recorder)
{
    QStringList list;
    for (const auto &box : recorder.shown)
        list << box.text;
    return list;
}

} // namespace fixtures
