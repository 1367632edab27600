// The folder browser seam: the programs show a Qt folder dialog (platform/gui/QtMsgBox.h installs
// it), tests install a recorder that notes each request and answers a scripted folder or Cancel.
#pragma once

#include "Seam.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

struct TFolderBrowseRequest {
    QString title;        // the text shown above the folders
    QString initialPath;  // the folder selected when the browser opens (may be empty)
};

class IFolderBrowser {
public:
    virtual ~IFolderBrowser() = default;
    // True and chosen set when the user confirmed a folder with a file-system path.
    virtual bool browse(const TFolderBrowseRequest &request, QString &chosen) = 0;
};

// The browser in use; never null (without one installed, the recorder below answers Cancel).
IFolderBrowser &FolderBrowser();
void SetFolderBrowser(IFolderBrowser *browser);   // nullptr restores the built-in recorder

// Records every request; answers from a script (a folder, or std::nullopt for Cancel), and
// Cancel when the script is empty.
class TFolderBrowserRecorder : public IFolderBrowser {
public:
    bool browse(const TFolderBrowseRequest &request, QString &chosen) override;
    void answer(const QString &folder) { script.emplace_back(folder); }
    void answerCancel() { script.emplace_back(std::nullopt); }
    std::vector<TFolderBrowseRequest> shown;
    std::deque<std::optional<QString>> script;
};

// The seam, and its recorder installed for the lifetime of the object (Seam.h).
using TFolderBrowserSeam = TSeam<IFolderBrowser, TFolderBrowserRecorder>;
using TScopedFolderBrowserRecorder = TScopedSeam<TFolderBrowserSeam, TFolderBrowserRecorder>;
