// The folders of the editors' undo and redo snapshots, in the system's temporary folder: one per
// editor process ("vireldo-undo-" and six random letters), private to its user, made on first use
// and held by a lock (flock on the folder) for as long as the process runs. It goes with the
// process; the folder of an editor that ended without removing it (killed, crashed, a power cut)
// is no longer held by anyone, and the next editor of the same user removes it at its start.
// Without widgets: Qt Core and the system only.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// One snapshot folder, held while the object has it.
class TSnapshotFolder {
public:
    TSnapshotFolder() = default;
    ~TSnapshotFolder();   // removes the folder
    TSnapshotFolder(const TSnapshotFolder &) = delete;
    TSnapshotFolder &operator=(const TSnapshotFolder &) = delete;

    // Makes a new folder in parent (the system's temporary folder when empty), held from before
    // any other editor could take it for abandoned; false when none could be made.
    bool make(const QString &parent = QString());
    // The folder with a trailing separator while it is held and its name still leads to it; empty
    // otherwise.
    QString path() const;
    // Removes the folder with everything in it (while its name still leads to it) and lets it go.
    void remove();
    // Why the last make failed: the folder it was to be made in, and the system's words.
    QString makeFailure() const;

private:
    QByteArray path_;   // without the trailing separator
    QByteArray parent_;   // where the last make made or tried to make it
    int makeError_ = 0;   // errno of the last failed make
    int lock_ = -1;     // the folder, opened and locked
    pid_t maker_ = 0;   // the process that made it (a child made by fork never removes it)
};

// This editor process's folder: made (again, when it went meanwhile) when asked for with make,
// removed when the process ends normally or at RemoveEditorSnapshotFolder. Empty when there is
// none (or none could be made).
QString EditorSnapshotFolder(bool make);
// Why this editor's folder could not be made, as a sentence.
QString EditorSnapshotFolderFailure();
void RemoveEditorSnapshotFolder();

// Removes the snapshot folders in parent (the system's temporary folder when empty) of this
// user's editors that no longer run: those no process holds. Never a folder another process
// holds, one of another user, or an entry of that name that is not a folder (a link is not
// followed). Returns how many were removed.
int RemoveAbandonedSnapshotFolders(const QString &parent = QString());
