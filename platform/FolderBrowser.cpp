/*
 * Routes folder-browse requests through the seam; the recorder notes each request before taking
 * its scripted answer.
 */
#include "FolderBrowser.h"

IFolderBrowser &FolderBrowser()
{
    return TFolderBrowserSeam::get();
}

void SetFolderBrowser(IFolderBrowser *browser)
{
    TFolderBrowserSeam::set(browser);
}

bool TFolderBrowserRecorder::browse(const TFolderBrowseRequest &request, QString &chosen)
{
    shown.push_back(request);
    return NextScriptedAnswer(script, chosen);
}

