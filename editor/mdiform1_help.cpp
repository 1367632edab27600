// Help topics and web links. The help is a folder of HTML topic pages beside the editor
// ("Autorun Vireldo Help/html/<page>.htm"); a topic opens in the desktop's viewer for HTML
// through the shell. A missing page or viewer shows nothing.
#include "mdiform1.h"

#include "Shell.h"
#include "mdlfilebin.h"

#include <QFileInfo>

namespace {
const char *const HomePage = "https://vireldo.example.org/";
const char *const FeedbackPage = "https://vireldo.example.org/feedback";
const char *const TroubleshooterPage = "https://vireldo.example.org/troubleshooter";

const char *const MainHelpTopics[7] = {"vire3b3t", "vire4351", "vire9wvf", "vire3koj",
                                       "vire4704", "vire5hpv", "vire4jms"};

// The one place where the editor hands a document or address to the desktop.
void OpenThroughShell(const QString &target)
{
    TShellRequest request;
    request.file = target;
    request.show = 5;
    Shell().execute(request);
}
} // namespace

QString HelpFolder()
{
    return AppDir + QStringLiteral("Autorun Vireldo Help/");
}

QString HelpTopicPath(const QString &page)
{
    return HelpFolder() + QStringLiteral("html/") + page + QStringLiteral(".htm");
}

void TMDIForm1Cls::ShowHelpTopic(const QString &page)
{
    const QString path = HelpTopicPath(page);
    if (!QFileInfo(path).isFile())
        return;
    OpenThroughShell(path);
}

void TMDIForm1Cls::HelpContentsClick() { ShowHelpTopic(QStringLiteral("vire2bjj")); }

void TMDIForm1Cls::HelpTopicClick(int index)
{
    if (index >= 0 && index < 7)
        ShowHelpTopic(QLatin1String(MainHelpTopics[index]));
}

void TMDIForm1Cls::WebSiteClick() { OpenThroughShell(QLatin1String(HomePage)); }
void TMDIForm1Cls::FeedbackClick() { OpenThroughShell(QLatin1String(FeedbackPage)); }
void TMDIForm1Cls::TroubleshooterClick() { OpenThroughShell(QLatin1String(TroubleshooterPage)); }
