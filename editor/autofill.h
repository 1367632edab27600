// AutoFill of a graphical button's pictures without widgets: from one picked picture file the
// Up, Active and Down pictures and their animation frames are found by a fixed naming rule in
// the picked file's folder and loaded into a button's picture set.
//
// Naming rule, from the picked name n: stem = n before its first "."; base = stem without its
// last character (the state letter); ext = n from its first "." on. The main pictures are
// base + "u"/"a"/"d" + ext, the frames base + letter + N + ext for N = 1, 2, ... 100 (decimal,
// no leading zeros). Names are matched without regard to case, as the files came from a
// Windows disc; the folder is listed once.
#pragma once

#include "MenuType.h"

#include <QHash>
#include <QImage>
#include <QString>

struct TAutoFillNames {
    QString base;   // the picked stem without its state letter
    QString ext;    // from the first "." to the end, the dot included (empty when no dot)
};
TAutoFillNames AutoFillNames(const QString &pickedName);

// The regular files of one folder (and links to them; never a pipe, device or socket), found by
// name without regard to case: the exact name when it exists, else the first (in code point
// order) that differs only in case.
class TFolderNames {
public:
    explicit TFolderNames(const QString &folder);
    QString find(const QString &name) const;   // the entry's own name, empty when none
private:
    QHash<QString, QString> exact_;
    QHash<QString, QString> folded_;
};

// The decoded pictures of one fill share this many bytes (up to 303 pictures); past it the fill
// stops at the file that would pass it, as a menu holding them could not be read back either.
constexpr qint64 AutoFillPictureBudget = qint64(1) << 30;

struct TAutoFillResult {
    bool completed = false;  // false: stopped at failedName, which could not be read
    QString summary;         // the lines shown to the author, each ending in "\r"
    QString failedName;
    QString error;
    int framesLoaded = 0;    // animation frames (1 and up) loaded over the three states
};

// Loads the siblings of pickedName found in folder (with trailing separator) into states Up,
// Active and Down of pictures, each read by its content (a ".bmp" holding a JPEG is read as
// JPEG; a JPEG that ends early is unreadable). A main picture that is not found leaves that state's frame 0 as
// it was; frames beyond the last one found are left as they were. Stops at the first file that
// cannot be read; what was loaded before it stays.
TAutoFillResult AutoFillFromFolder(const QString &folder, const QString &pickedName, TPictureSet &pictures,
                                   qint64 budget = AutoFillPictureBudget);
