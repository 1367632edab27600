// Fuzzes the package directory reader over a program file: the input is written as the
// program, then read as the runtime reads itself at start-up, and every name found is looked
// up and sought.
#include "mdlfilebin.h"
#include "MsgBoxProvider.h"
#include "packagereader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static TMsgBoxRecorder boxes;
    SetMsgBoxProvider(&boxes);
    boxes.shown.clear();
    AppDir = dir.path() + '/';
    {
        QFile file(AppDir + "prog.exe");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ReadPackageDirectory("prog.exe");
    if (MenuFileStream)
        __builtin_trap();   // the reader always closes the file
    if (FileError == 0) {
        for (int i = 0; i < PackageEntryCount; ++i) {
            if (PackageOffsets[i] < 0 || PackageOffsets[i] > qint64(size))
                __builtin_trap();
            QByteArray name = PackageNames[i];
            if (!name.isEmpty() && !PackageHasFile(name))
                __builtin_trap();
            OpenMenuFile("prog.exe", AppDir, TMenuFileAccess::Read);
            SeekPackageFile(name);
            CloseMenuFile();
        }
    }
    return 0;
}
