/*
 * Routes file-dialog requests through the seam; the recorder notes each request before taking its
 * scripted answer.
 */
#include "FileDialog.h"

IFileDialog &FileDialog()
{
    return TFileDialogSeam::get();
}

void SetFileDialog(IFileDialog *dialog)
{
    TFileDialogSeam::set(dialog);
}

bool TFileDialogRecorder::choose(const TFileDialogRequest &request, QString &chosen)
{
    shown.push_back(request);
    return NextScriptedAnswer(script, chosen);
}

