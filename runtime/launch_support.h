// Small pieces the launcher's files share.
#pragma once

#include "messagepump.h"

#include <QFileInfo>
#include <QString>

namespace launch_support {

inline void PumpMessages()
{
    LetPendingMessagesRun();
}

inline bool StartsWithIgnoringCase(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// A regular file that is not hidden (its name does not begin with a point).
inline bool IsNormalFile(const QString &local)
{
    const QFileInfo info(local);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

// Any file (hidden ones too), not a folder.
inline bool IsAnyFile(const QString &local)
{
    return QFileInfo(local).isFile();
}

inline bool IsFolder(const QString &local)
{
    return QFileInfo(local).isDir();
}

} // namespace launch_support
