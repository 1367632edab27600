// How a write that replaces a file whole ended (TAtomicFile, TFileStream, SaveWholeFile,
// CloseMenuFile). Three ends, which a caller shows differently:
//  - Written: the file holds the new content (flushed to the disc when the writer was asked to).
//  - WrittenNotFlushed: the file holds the new content, but its folder could not be flushed after
//    the rename; after a power cut the old file (or, for a new file, none) may be found instead.
//    The save happened: it is not reported as a failure, and not as a plain success either.
//  - Failed: nothing was replaced; the old file (or none) is as it was.
#pragma once

#include <QString>

struct TWriteOutcome {
    enum class TKind { Written, WrittenNotFlushed, Failed };
    TKind kind = TKind::Written;
    QString reason;   // Failed: why; WrittenNotFlushed: why the folder's flush failed (the system's words)

    static TWriteOutcome written() { return {}; }
    static TWriteOutcome notFlushed(const QString &why) { return {TKind::WrittenNotFlushed, why}; }
    static TWriteOutcome failure(const QString &why) { return {TKind::Failed, why}; }

    bool failed() const { return kind == TKind::Failed; }
    // The file holds the new content (flushed or not).
    bool replaced() const { return kind != TKind::Failed; }
    bool flushFailed() const { return kind == TKind::WrittenNotFlushed; }
};

// What the author is told when a file was written but its folder could not be flushed.
inline QString NotFlushedWarning(const QString &path, const QString &reason)
{
    return QStringLiteral("\"%1\" was saved, but it may not survive a power cut: its folder could not be "
                          "flushed to the disc (%2).")
        .arg(path, reason);
}
