// The programs' folder browser: Qt's folder dialog over the window the one owner rule picks
// (DialogOwner.h), opening at the request's folder.
#pragma once

#include "FolderBrowser.h"

class TQtFolderBrowser : public IFolderBrowser {
public:
    bool browse(const TFolderBrowseRequest &request, QString &chosen) override;
};

// Installs the folder browser for the rest of the run (done by InstallQtMsgBox).
void InstallQtFolderBrowser();
