// The programs' file dialog: one kind of Qt file dialog (Qt's own widgets, the same on every
// desktop) over the window the one owner rule picks (DialogOwner.h). Open offers folders and
// regular files only, so a device or a pipe that carries a matching name can never be chosen;
// under a filter of programs it offers only the files with the executable permission. Save asks
// before replacing a file. A name typed into its name box is the one file chosen, whatever it
// holds (TypedNameDialog.h).
#pragma once

#include "FileDialog.h"

class TQtFileDialog : public IFileDialog {
public:
    bool choose(const TFileDialogRequest &request, QString &chosen) override;
};

// Installs the file dialog for the rest of the run (done by InstallQtMsgBox).
void InstallQtFileDialog();
