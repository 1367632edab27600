#include "QtSound.h"

#include "DebugTrace.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

struct TQtSoundPlayer::Private {
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> buffer;
    QByteArray samples;

    void stop()
    {
        if (sink)
            sink->stop();
        sink.reset();
        buffer.reset();
        samples.clear();
    }

    // Starts the samples of the image on the default output; false when nothing can play them.
    bool start(const QByteArray &wave, const TWaveInfo &info)
    {
        if (info.formatTag != 1 || info.channels < 1 || (info.bitsPerSample != 8 && info.bitsPerSample != 16))
            return false;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(info.sampleRate);
        format.setChannelCount(info.channels);
        format.setSampleFormat(info.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
        samples = wave.mid(info.dataOffset, info.dataSize);
        buffer = std::make_unique<QBuffer>(&samples);
        buffer->open(QIODevice::ReadOnly);
        sink = std::make_unique<QAudioSink>(device, format);
        sink->start(buffer.get());
        return true;
    }
};

TQtSoundPlayer::TQtSoundPlayer() : d(std::make_unique<Private>()) {}

TQtSoundPlayer::~TQtSoundPlayer()
{
    d->stop();
}

void TQtSoundPlayer::play(const TSoundRequest &request)
{
    d->stop();
    QByteArray wave = request.data;
    if (!request.file.isEmpty()) {
        QFile file(request.file);
        if (!file.open(QIODevice::ReadOnly)) {
            OutputDebugString(QStringLiteral("Sound: cannot open %1").arg(request.file));
            return;
        }
        wave = file.readAll();
    }
    TWaveInfo info;
    if (!ReadWaveInfo(wave, info)) {
        OutputDebugString(QStringLiteral("Sound: not a WAVE sound"));
        return;
    }
    d->start(wave, info);
    if (!request.wait)
        return;
    const int length = WaveDurationMs(wave);
    if (length <= 0 || !QCoreApplication::instance())
        return;
    // Wait for the sound's own length, not for the device: without a device (or with a device
    // that never reports its end) the wait still ends on time.
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {
TQtSoundPlayer *installed = nullptr;

void releaseInstalledPlayer()
{
    // The audio output must go before the application object does.
    if (&SoundPlayer() == installed)
        SetSoundPlayer(nullptr);
    delete installed;
    installed = nullptr;
}
} // namespace

void InstallQtSoundPlayer()
{
    if (!installed) {
        installed = new TQtSoundPlayer;
        qAddPostRoutine(releaseInstalledPlayer);
    }
    SetSoundPlayer(installed);
}
