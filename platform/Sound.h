// The sound seam: the programs play WAVE sounds through a Qt player (platform/sound/QtSound.h,
// loaded from the sound plugin on the first sound: platform/gui/DeferredSound.h),
// tests install a recorder that notes each request. Starting a sound stops one still playing.
// Every request is also written to the debug trace ("Sound: ...").
#pragma once

#include "Seam.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TSoundRequest {
    QString file;        // a sound file by path, or
    QByteArray data;     // a complete RIFF WAVE image in memory (used when file is empty)
    bool wait = false;   // return only when the sound has ended
};

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void play(const TSoundRequest &request) = 0;
};

// The player in use; never null (without one installed, a silent recorder takes the requests).
ISoundPlayer &SoundPlayer();
void SetSoundPlayer(ISoundPlayer *player);   // nullptr restores the built-in recorder

// Traces and plays a sound file, or a WAVE image from memory.
void PlaySoundFile(const QString &path, bool wait);
void PlaySoundData(const QByteArray &wave, bool wait);

// The format and data chunk of a RIFF WAVE image.
struct TWaveInfo {
    int formatTag = 0;        // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0;    // first byte of the samples
    qint64 dataSize = 0;      // clipped to the bytes present
};
// False when the image has no RIFF/WAVE header, no format chunk or no data chunk.
bool ReadWaveInfo(const QByteArray &wave, TWaveInfo &info);

// Length in milliseconds of a RIFF WAVE image: the data chunk's size divided by the byte rate
// of its format chunk; -1 when the image is not a readable WAVE.
int WaveDurationMs(const QByteArray &wave);

// Records every request (tests, and the default when no real player is installed).
class TSoundRecorder : public ISoundPlayer {
public:
    void play(const TSoundRequest &request) override { played.push_back(request); }
    std::vector<TSoundRequest> played;
};

// The seam, and its recorder installed for the lifetime of the object (Seam.h).
using TSoundSeam = TSeam<ISoundPlayer, TSoundRecorder>;
using TScopedSoundRecorder = TScopedSeam<TSoundSeam, TSoundRecorder>;
