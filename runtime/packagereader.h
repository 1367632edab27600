// The runtime's part of the menu file unit: the package directory inside the program's own
// file, the program's own file name, and the five built-in sounds.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

constexpr int MaxPackageEntries = 100;
constexpr int PackageEntrySize = 260;      // 256 name bytes + u32 data offset plus one
constexpr int PackageEntryNameSize = 256;

// Number of entries of the directory read last (0..100); only these slots are searched.
extern int PackageEntryCount;

// The program file's name without folder (set at start-up).
extern QString ProgramFileName;

// The program's own file: the one it was started from (RunningProgramPath), else the
// application's file path. The core reads that file as it was started, even after a file built
// again into the same folder has taken its name (TFileStream::openRead).
QString OwnProgramPath();

// Reads the package directory of AppDir + fileName into PackageNames and PackageOffsets.
// FileError 0 on success; 1 with the message shown on failure. The file is closed on return.
void ReadPackageDirectory(const QString &fileName);
// Lower-cases name in place; true when a packed file has exactly that name. An empty name is
// never packed.
bool PackageHasFile(QByteArray &name);
// Lower-cases name in place and seeks the open MenuFileStream to that file's data; not found:
// warning "Could not locate specified package:\r\r" + name, FileError = 1, stream unmoved.
void SeekPackageFile(QByteArray &name);

// ---- Built-in sounds ------------------------------------------------------------------------
enum : int { seStart = 1, seSelect = 2, seClick = 3, seChange = 4, seExit = 5 };

// Raised when a built-in resource cannot be found; what() names it.
class EResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a resource of the program (name and type compared without regard to case).
// Throws EResourceError when there is none.
QByteArray LoadResourceData(const QString &name, const QString &type);
// Loads the five built-in WAVE sounds; throws EResourceError (start-up stops there).
void LoadSounds();
// Plays the built-in sound of the event (every value but 1, 3, 4, 5 is the select sound);
// async 1 returns at once, 0 waits until the sound has ended. Nothing before LoadSounds.
void PlayMenuSound(int event, int async);
