// The path resolver: maps the Windows-convention paths that menus store ("D:\docs\a.pdf",
// "\docs\a.pdf", "docs/Manual.PDF") onto the files of the medium the program runs from, and
// presents the program's own folder in that same convention.
//
// The medium and its drive view
// -----------------------------
// The medium root is the folder that plays the part of a drive's root (MediumRootOf the running
// program's folder unless SetMediumRoot() chose another):
//   - a program on a medium of its own (a CD, a USB stick, a mounted image: a file system that
//     holds neither the system's root folder "/" nor the user's home folder) has the mount point
//     of that medium (found in /proc/self/mountinfo, or by walking up while the device number
//     stays the same), so a disc mounted at /media/cdrom has the root /media/cdrom;
//   - a program whose folder is on the system's own disk (a disc copied onto the hard disk, an
//     unpacked image) has its own folder as the root: "\docs\a.pdf" names a file below it, and
//     nothing above it is part of the medium, so no file of the system is taken for one of the
//     disc's.
// Whether a folder is on a medium of its own is asked of a seam (IMediumProbe): the built-in
// answer compares device numbers (stat's st_dev); tests state it (TScopedMediumAnswer).
//
// The runtime works with command texts in the Windows form: it puts the first two characters of
// its program folder in front of "\docs\a.pdf" and replaces "%CD%" by the first one. So the
// program folder is presented as a drive view: the fixed drive letter MediumDriveLetter ("D",
// the usual letter of a first CD drive), a colon, "\", and the folder's path below the medium
// root with backslashes and a trailing "\" (WindowsViewOfFolder):
//     medium root /media/cdrom, program in /media/cdrom/Menu/  ->  "D:\Menu\"
// Every drive letter, not only "D", resolves back to the medium root: a menu built on the
// author's machine names its files on whatever drive they lay there, and on the medium they
// can only be on the medium. So "%CD%:\setup.exe" -> "D:\setup.exe" -> /media/cdrom/setup.exe,
// and "E:\docs\A.PDF" -> /media/cdrom/docs/a.pdf when that is how the file is spelt there.
//
// Resolution rules (ResolveStoredPath)
// ------------------------------------
//   - "\" and "/" both separate; runs of separators count as one.
//   - "X:" at the start (any letter) stands for the medium root; "X:rest" is read as "X:\rest".
//   - a leading separator ("\docs\a.pdf", a drive-relative path) starts at the medium root too.
//   - anything else is relative to the base folder the caller gives (a real path), or to the
//     process's current folder when none is given.
//   - "." is dropped, ".." goes up one folder but never above the medium root, for every form of
//     path (as a drive's root has no parent); a relative path whose base folder is not on the
//     medium never climbs above that base folder.
//   - each component is looked up in its folder: the exact name when it exists, else the
//     entries that match it without regard to case; of several such, the first in sorted order.
//     A component that matches nothing is kept as written, as are all that follow it, so the
//     answer for a missing file is the path it would have.
//   - a symbolic link on the way is followed as if the medium root (or, off the medium, the base
//     folder) were the system's root: a target "/x" starts there and ".." in a target stops
//     there, so no link leads off the medium; the answer names the link's target, not the link.
//     A path that needs more than 40 links (a loop) names nothing: the answer is empty.
//   - a trailing separator is kept (folders are written with one).
// The result is an absolute local path (empty only for a loop of links); whether it exists is
// the caller's question.
#pragma once

#include "Seam.h"

#include <QString>

constexpr char MediumDriveLetter = 'D';

// The medium root in use (absolute, no trailing "/" except for "/" itself).
QString MediumRoot();
// Chooses the medium root; an empty path returns to the automatic one.
void SetMediumRoot(const QString &path);
// The mount point holding path (path itself when it is one); "/" when nothing better is known.
QString MountPointOf(const QString &path);
// The root of the medium a program in folder runs from: the mount point of folder's medium when
// it is a medium of its own, else folder itself (real form, no trailing "/").
QString MediumRootOf(const QString &folder);

// Whether a folder lies on a medium of its own.
class IMediumProbe {
public:
    virtual ~IMediumProbe() = default;
    virtual bool isOwnMedium(const QString &folder) = 0;
};
// The built-in answer: the folder's device is neither that of "/" nor that of $HOME.
class TDeviceMediumProbe : public IMediumProbe {
public:
    bool isOwnMedium(const QString &folder) override;
};
// A stated answer (tests): every folder is, or is not, on a medium of its own.
class TMediumAnswer : public IMediumProbe {
public:
    bool ownMedium = false;
    bool isOwnMedium(const QString &) override { return ownMedium; }
};
using TMediumProbeSeam = TSeam<IMediumProbe, TDeviceMediumProbe>;
using TScopedMediumAnswer = TScopedSeam<TMediumProbeSeam, TMediumAnswer>;

// The drive view of a local folder on the medium: "D:\" + the folder below the medium root with
// backslashes + "\". Empty when the folder is not inside the medium root. Text rather than
// Windows-1252 bytes, because local names may hold characters that code page cannot spell and
// the view must resolve back to the same folder.
QString WindowsViewOfFolder(const QString &folder);

// A stored path (already converted from its Windows-1252 bytes) as a local path; see the
// rules above.
QString ResolveStoredPath(const QString &stored, const QString &baseFolder = QString());

// Case-insensitive lookup of one name in a folder: the exact entry when it exists, else the
// first (sorted) entry that matches without regard to case; empty when none matches.
QString FindEntryIgnoringCase(const QString &folder, const QString &name);
