#include "FileDialog.h"

namespace {
TFileDialogRecorder &builtInRecorder()
{
    static TFileDialogRecorder recorder;
    return recorder;
}
IFileDialog *current = nullptr;
} // namespace

IFileDialog &FileDialog()
{
    return current ? *current : builtInRecorder();
}

void SetFileDialog(IFileDialog *dialog)
{
    current = dialog;
}

bool TFileDialogRecorder::choose(const TFileDialogRequest &request, QString &chosen)
{
    shown.push_back(request);
    if (script.empty())
        return false;
    const std::optional<QString> next = script.front();
    script.pop_front();
    if (!next)
        return false;
    chosen = *next;
    return true;
}

TScopedFileDialogRecorder::TScopedFileDialogRecorder() : previous_(&FileDialog())
{
    SetFileDialog(this);
}

TScopedFileDialogRecorder::~TScopedFileDialogRecorder()
{
    SetFileDialog(previous_);
}
