// The file dialog seam: every place where the author picks a file to open or a name to save
// under asks through here. The programs show one kind of Qt file dialog (platform/gui/
// QtFileDialog.h); tests install a recorder that notes each request and answers a scripted path
// or Cancel.
#pragma once

#include "Seam.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

struct TFileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;            // window title, e.g. "Open Menu..."
    QString nameFilter;       // the Qt name filter shown first, e.g. "Autorun Vireldo Menu (*.mnu)"
    // The first filter lists, besides the folders, only the files the user may run (programs and
    // scripts, by their executable permission whatever their names), of those its names match.
    bool firstOnlyExecutables = false;
    QStringList moreNameFilters;   // further name filters the author may choose, in this order
    QString initialFolder;    // folder shown first (may be empty: the dialog's own choice)
    QString initialName;      // file name proposed in the name box (Save; may be empty)
};

class IFileDialog {
public:
    virtual ~IFileDialog() = default;
    // True and chosen set (an absolute path) when the author confirmed a file. An Open dialog
    // offers and accepts regular files only; a Save dialog asks before replacing a file.
    virtual bool choose(const TFileDialogRequest &request, QString &chosen) = 0;
};

// The dialog in use; never null (without one installed, the recorder below answers Cancel).
IFileDialog &FileDialog();
void SetFileDialog(IFileDialog *dialog);   // nullptr restores the built-in recorder

// Records every request; answers from a script (a path, or std::nullopt for Cancel), and
// Cancel when the script is empty.
class TFileDialogRecorder : public IFileDialog {
public:
    bool choose(const TFileDialogRequest &request, QString &chosen) override;
    void answer(const QString &path) { script.emplace_back(path); }
    void answerCancel() { script.emplace_back(std::nullopt); }
    std::vector<TFileDialogRequest> shown;
    std::deque<std::optional<QString>> script;
};

// The seam, and its recorder installed for the lifetime of the object (Seam.h).
using TFileDialogSeam = TSeam<IFileDialog, TFileDialogRecorder>;
using TScopedFileDialogRecorder = TScopedSeam<TFileDialogSeam, TFileDialogRecorder>;
