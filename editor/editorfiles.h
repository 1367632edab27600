// File and folder names in the editor. Names are Linux paths (QString) from the moment the author
// picks them until a file is opened; only texts stored inside menu files are 8-bit.
#pragma once

#include "FileDialog.h"
#include "PathText.h"

#include <QString>
#include <QStringList>

// The menu files a folder offers wherever the editor lists them (the File menu, the start
// dialog, the autorun wizard): regular files whose names end in ".mnu" in any case, sorted by
// name without regard to case. Hidden files are not listed, as the file dialog does not list
// them; pipes, sockets and devices never are, whatever their names.
QStringList MenuFilesIn(const QString &folder);

// True when path names a regular file (or a link to one) that can be read as a menu.
bool IsRegularFile(const QString &path);

// A name shown on a control that reads "&" as a keyboard mnemonic (tab captions, check boxes,
// radio buttons, menu entries): every "&" doubled, so the name shows as it is.
QString LiteralCaption(const QString &text);

// The request of every file dialog that opens a menu (Open, the start dialog's Browse), showing
// initialFolder first.
TFileDialogRequest OpenMenuRequest(const QString &initialFolder);
