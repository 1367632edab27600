/*
 * Finds and plays the menu's sounds: start, exit, button select and click, menu change and
 * no-action. Each kind lists candidate file names, from the most specific to a generic one, and
 * FindSoundFile takes the first that exists in the program folder, names matched without regard to
 * case. When no file is found, most kinds play their built-in sound through PlayMenuSound instead.
 * PlayClickSound plays only while ClickPlayed is not 1 and sets it, so later clicks stay silent
 * until other code clears it.
 */
#include "menusounds.h"
#include "messagepump.h"

#include "mdlfilebin.h"
#include "packagereader.h"
#include "Sound.h"
#include "ZindleUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TSoundGlobals SoundGlobals;

// The text before the first dot: "main.mnu" gives "main". Without a dot it is empty, and the
// candidates become e.g. "s3.wav".
QByteArray MenuSoundBase(const QByteArray &menuFile)
{
    const qsizetype dot = menuFile.indexOf('.');
    return dot < 0 ? QByteArray() : menuFile.left(dot);
}

namespace {
QString number(int n)
{
    return QString::number(n);
}

QString baseText(const QByteArray &menuFile)
{
    return FromAnsi(MenuSoundBase(menuFile));
}
} // namespace

// For "main.mnu" and button 3 the order is "mains3.wav", "select3.wav", "select.wav".
QStringList SelectSoundCandidates(const QByteArray &menuFile, int button)
{
    return {baseText(menuFile) + QLatin1Char('s') + number(button) + QStringLiteral(".wav"),
            QStringLiteral("select") + number(button) + QStringLiteral(".wav"), QStringLiteral("select.wav")};
}

QStringList ClickSoundCandidates(const QByteArray &menuFile, int button)
{
    return {baseText(menuFile) + QLatin1Char('c') + number(button) + QStringLiteral(".wav"),
            QStringLiteral("click") + number(button) + QStringLiteral(".wav"), QStringLiteral("click.wav")};
}

QStringList ChangeSoundCandidates(const QByteArray &newMenuFile)
{
    return {baseText(newMenuFile) + QStringLiteral(".wav"), QStringLiteral("change.wav")};
}

QString FindSoundFile(const QStringList &candidates, bool anyAttributes)
{
    if (AppDir.isEmpty())
        return QString();
    const QDir folder(AppDir);
    // Names match without regard to case, as on the discs the program comes on. Only files
    // count (a folder of that name is no sound); "normal" files are neither hidden nor system.
    QDir::Filters filters = QDir::Files;
    if (anyAttributes)
        filters |= QDir::Hidden | QDir::System;
    for (const QString &candidate : candidates) {
        // A name with "/" is skipped, so no candidate reaches outside the program folder.
        if (candidate.isEmpty() || candidate.contains(QLatin1Char('/')))
            continue;
        const QFileInfo exact(folder.filePath(candidate));
        if (exact.isFile() && (anyAttributes || !exact.isHidden()))
            return exact.filePath();
        // When the exact name is absent, the folder is listed with the candidate as filter. The
        // case-ignoring compare then keeps only a real name match, not one matched by wildcard
        // characters in the candidate.
        const QStringList found = folder.entryList(QStringList{candidate}, filters, QDir::Name);
        for (const QString &name : found)
            if (name.compare(candidate, Qt::CaseInsensitive) == 0)
                return folder.filePath(name);
    }
    return QString();
}

void PlayStartSound()
{
    const QString file = FindSoundFile({QStringLiteral("start.wav")}, true);
    if (!file.isEmpty())
        PlaySoundFile(file, false);
    else
        PlayMenuSound(seStart, 1);
}

void PlayExitSound()
{
    const QString file = FindSoundFile({QStringLiteral("exit.wav")}, true);
    if (!file.isEmpty())
        PlaySoundFile(file, true);
    else
        PlayMenuSound(seExit, 0);
}

QString PlaySelectSound(const QByteArray &menuFile, int N)
{
    const QString file = FindSoundFile(SelectSoundCandidates(menuFile, N), true);
    if (!file.isEmpty())
        PlaySoundFile(file, false);
    else
        PlayMenuSound(seSelect, 1);
    // The path of the file played; empty when the built-in sound played instead.
    return file;
}

void PlayClickSound(const QByteArray &menuFile, int N, int async)
{
    if (ClickPlayed == 1)
        return;
    ClickPlayed = 1;
    const QString file = FindSoundFile(ClickSoundCandidates(menuFile, N), false);
    if (!file.isEmpty())
        PlaySoundFile(file, async == 0);
    else
        PlayMenuSound(seClick, async);
    for (int i = 0; i < 100; ++i)
        LetPendingMessagesRun();
}

void PlayChangeSound(const QByteArray &newMenuFile)
{
    const QString file = FindSoundFile(ChangeSoundCandidates(newMenuFile), false);
    if (!file.isEmpty())
        PlaySoundFile(file, true);
    else
        PlayMenuSound(seChange, 0);
}

void PlayNoActionSound()
{
    // No built-in fallback here: without the file nothing plays.
    const QString file = FindSoundFile({QStringLiteral("noaction.wav")}, false);
    if (!file.isEmpty())
        PlaySoundFile(file, true);
}
