#include "FolderBrowser.h"

namespace {
TFolderBrowserRecorder &builtInRecorder()
{
    static TFolderBrowserRecorder recorder;
    return recorder;
}
IFolderBrowser *current = nullptr;
} // namespace

IFolderBrowser &FolderBrowser()
{
    return current ? *current : builtInRecorder();
}

void SetFolderBrowser(IFolderBrowser *browser)
{
    current = browser;
}

bool TFolderBrowserRecorder::browse(const TFolderBrowseRequest &request, QString &chosen)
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

TScopedFolderBrowserRecorder::TScopedFolderBrowserRecorder() : previous_(&FolderBrowser())
{
    SetFolderBrowser(this);
}

TScopedFolderBrowserRecorder::~TScopedFolderBrowserRecorder()
{
    SetFolderBrowser(previous_);
}
