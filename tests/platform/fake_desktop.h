// A fake desktop for shell tests: a home and XDG folders in a temporary folder with a
// mimeapps.list and desktop entries whose Exec lines start small scripts. Each script call writes
// its argument vector (NUL-separated, program name left out), its working folder and the value of
// VIRELDO_HINT in its environment into a file of its own in calls/, so a test sees exactly what
// was started and with what. PATH can be set for a test (setPath); it is put back afterwards.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <map>
#include <string>

struct TFakeCall {
    QString handler;        // the script's name
    QString folder;         // its working folder
    QString hint;           // VIRELDO_HINT of its environment (empty when unset)
    QStringList arguments;  // argv[1..]
};

class TFakeDesktop {
public:
    TFakeDesktop()
    {
        root_ = dir_.path();
        for (const char *sub : {"home", "config", "etc", "datahome", "data/applications", "calls", "fake bin"})
            QDir(root_).mkpath(QString::fromLatin1(sub));
        save("HOME", root_ + "/home");
        save("PATH", qEnvironmentVariable("PATH"));
        save("VIRELDO_HINT", QString());
        save("XDG_CONFIG_HOME", root_ + "/config");
        save("XDG_CONFIG_DIRS", root_ + "/etc");
        save("XDG_DATA_HOME", root_ + "/datahome");
        // The system's data folder stays last so that MIME types are known; the lists here come
        // first and win.
        save("XDG_DATA_DIRS", root_ + "/data:/usr/share");
        save("XDG_CURRENT_DESKTOP", QString());
        writeHandler("viewer");
        writeHandler("folders");
        writeHandler("browser");
        writeHandler("mailer");
        addEntry("viewer.desktop", "\"" + scriptPath("viewer") + "\" --view %U");
        addEntry("folders.desktop", "\"" + scriptPath("folders") + "\" %f");
        addEntry("browser.desktop", "\"" + scriptPath("browser") + "\" %u");
        addEntry("mailer.desktop", "\"" + scriptPath("mailer") + "\" %u");
        setDefaults({{"text/plain", "viewer.desktop"},
                     {"inode/directory", "folders.desktop"},
                     {"x-scheme-handler/http", "browser.desktop"},
                     {"x-scheme-handler/mailto", "mailer.desktop"}});
    }
    ~TFakeDesktop()
    {
        for (auto &[name, value] : saved_) {
            if (value.first)
                qputenv(name.c_str(), value.second);
            else
                qunsetenv(name.c_str());
        }
    }

    QString root() const { return root_; }
    QString scriptPath(const QString &name) const { return root_ + "/fake bin/" + name; }

    // A script that records its call, in "fake bin" or in the folder given (which is made);
    // executable unless told otherwise. It needs nothing from PATH.
    void writeHandler(const QString &name, bool executable = true, const QString &folder = QString())
    {
        const QString where = folder.isEmpty() ? root_ + "/fake bin" : folder;
        QDir().mkpath(where);
        QFile f(where + "/" + name);
        f.open(QIODevice::WriteOnly);
        const QString calls = root_ + "/calls";
        f.write(QStringLiteral("#!/bin/sh\n"
                               "PATH=/usr/bin:/bin\n"
                               "f='%1/%2.'$$\n"
                               "{ printf '%s\\0' \"$(pwd)\" \"${VIRELDO_HINT-}\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$f.tmp\"\n"
                               "mv \"$f.tmp\" \"$f\"\n")
                    .arg(calls, name)
                    .toUtf8());
        f.close();
        f.setPermissions(executable ? QFile::Permissions(0x7555) : QFile::Permissions(0x6444));
    }

    // PATH becomes these folders alone.
    void setPath(const QStringList &folders) { qputenv("PATH", folders.join(':').toUtf8()); }

    void addEntry(const QString &id, const QString &exec, const QString &extra = QString())
    {
        QFile f(root_ + "/data/applications/" + id);
        f.open(QIODevice::WriteOnly);
        f.write(("[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + exec + "\n" + extra).toUtf8());
    }

    void setDefaults(const std::map<QString, QString> &defaults, const QString &more = QString())
    {
        QFile f(root_ + "/config/mimeapps.list");
        f.open(QIODevice::WriteOnly);
        QString text = "[Default Applications]\n";
        for (const auto &[type, id] : defaults)
            text += type + "=" + id + ";\n";
        f.write((text + more).toUtf8());
    }

    // The calls recorded so far (file names sorted).
    std::vector<TFakeCall> calls() const
    {
        std::vector<TFakeCall> result;
        const QStringList files = QDir(root_ + "/calls").entryList(QDir::Files, QDir::Name);
        for (const QString &file : files) {
            if (file.endsWith(".tmp"))
                continue;
            QFile f(root_ + "/calls/" + file);
            f.open(QIODevice::ReadOnly);
            QList<QByteArray> parts = f.readAll().split('\0');
            if (!parts.isEmpty())
                parts.removeLast();   // after the last NUL
            TFakeCall call;
            call.handler = file.left(file.lastIndexOf('.'));
            for (int i = 0; i < parts.size(); ++i) {
                if (i == 0)
                    call.folder = QString::fromUtf8(parts[i]);
                else if (i == 1)
                    call.hint = QString::fromUtf8(parts[i]);
                else
                    call.arguments << QString::fromUtf8(parts[i]);
            }
            result.push_back(call);
        }
        return result;
    }

    // Waits (bounded) until n calls have been written.
    std::vector<TFakeCall> waitForCalls(size_t n, int limitMs = 10000) const
    {
        QElapsedTimer clock;
        clock.start();
        auto found = calls();
        while (found.size() < n && clock.elapsed() < limitMs) {
            QThread::msleep(20);
            found = calls();
        }
        return found;
    }

private:
    void save(const char *name, const QString &value)
    {
        saved_[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }

    QTemporaryDir dir_;
    QString root_;
    std::map<std::string, std::pair<bool, QByteArray>> saved_;
};
