// Sound files beside the program that replace the built-in sounds, per program, per menu and
// per button. Each player looks for its files in AppDir in a fixed order, plays the first that
// exists and otherwise the built-in sound of its event.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The unit's globals, declared once here with their values at program start;
// ResetRuntimeGlobals() (launch.h) puts them back.
struct TSoundGlobals {
    // Set when the click sound of the current command has been handled; the launcher clears it
    // at the start of every command.
    std::uint8_t ClickPlayed = 0;
};
extern TSoundGlobals SoundGlobals;
inline std::uint8_t &ClickPlayed = SoundGlobals.ClickPlayed;

// The menu name up to, not including, its first "."; empty when it has none.
QByteArray MenuSoundBase(const QByteArray &menuFile);

// Candidate lists, in search order (file names relative to AppDir).
QStringList SelectSoundCandidates(const QByteArray &menuFile, int button);
QStringList ClickSoundCandidates(const QByteArray &menuFile, int button);
QStringList ChangeSoundCandidates(const QByteArray &newMenuFile);

// The first candidate that exists in AppDir: any file (anyAttributes) or only a normal file
// (not hidden, not a folder). Empty when none.
QString FindSoundFile(const QStringList &candidates, bool anyAttributes);

// Start sound: "start.wav" or the built-in one, without waiting.
void PlayStartSound();
// Exit sound: "exit.wav" or the built-in one, waited for.
void PlayExitSound();
// Select sound of button N of menuFile, without waiting; returns the file played (empty: the
// built-in sound).
QString PlaySelectSound(const QByteArray &menuFile, int N);
// Click sound of button N: at most once per command (ClickPlayed); async 1 does not wait.
void PlayClickSound(const QByteArray &menuFile, int N, int async);
// The sound of a change to the menu newMenuFile, waited for.
void PlayChangeSound(const QByteArray &newMenuFile);
// "noaction.wav" when there is a normal file of that name, waited for; otherwise nothing.
void PlayNoActionSound();
