/*
 * Plays WAVE sounds through a QAudioSink that lives on a thread of its own. play runs on the
 * caller's thread: it stops the previous sound with a blocking call, reads and checks the image,
 * and queues the new samples to the TAudioWorker. For a waited sound it then sleeps the caller for
 * the header's length. The worker's atomic idle flag is the state both threads share. Trace lines
 * and fallback beeps go through the host's functions.
 */
#include "QtSound.h"

#include "Beep.h"
#include "DebugTrace.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>

#include <atomic>

namespace {
QAudioFormat formatOf(const TWaveInfo &info)
{
    QAudioFormat format;
    format.setSampleRate(info.sampleRate);
    format.setChannelCount(info.channels);
    format.setSampleFormat(info.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// Lives on the audio thread: owns the output and the samples it plays.
class TAudioWorker : public QObject {
public:
    // Written on the audio thread and by Private::start, read by play's wait loop; true when
    // nothing is playing.
    std::atomic<bool> idle{true};

    void start(const QAudioDevice &device, const QAudioFormat &format, const QByteArray &samples)
    {
        stop();
        samples_ = samples;
        buffer_ = std::make_unique<QBuffer>(&samples_);
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        // The sink is the connection's context, so the connection ends when stop or the next start
        // destroys that sink.
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
            if (state == QAudio::IdleState || state == QAudio::StoppedState)
                idle = true;
        });
        idle = false;
        sink_->start(buffer_.get());
    }

    void stop()
    {
        if (sink_)
            sink_->stop();
        sink_.reset();
        buffer_.reset();
        samples_.clear();
        idle = true;
    }

private:
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
    QByteArray samples_;
};
} // namespace

bool PlayableWave(const TWaveInfo &info)
{
    // These tests match formatOf, which maps 8 bits to UInt8 and anything else to Int16; a zero
    // sample rate is refused as well.
    return info.formatTag == 1 && info.channels >= 1 && (info.bitsPerSample == 8 || info.bitsPerSample == 16)
        && info.sampleRate > 0;
}

TSoundPlayerHost DefaultSoundPlayerHost()
{
    return {OutputDebugString, Beep};
}

struct TQtSoundPlayer::Private {
    TSoundPlayerHost host;
    QThread thread;
    TAudioWorker *worker = nullptr;   // on the audio thread

    explicit Private(TSoundPlayerHost h) : host(h)
    {
        thread.setObjectName(QStringLiteral("audio"));
        worker = new TAudioWorker;
        worker->moveToThread(&thread);
        thread.start();
    }

    ~Private()
    {
        // The worker and its sink are deleted on the audio thread, where they live. The blocking
        // call returns only after that, and only then is the thread stopped.
        QMetaObject::invokeMethod(worker, [w = worker] { delete w; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    void stop()
    {
        // Blocking, so the previous sink is gone before play reads the next file or queues the
        // next start.
        QMetaObject::invokeMethod(worker, [w = worker] { w->stop(); }, Qt::BlockingQueuedConnection);
    }

    void start(const QAudioDevice &device, const QAudioFormat &format, const QByteArray &samples)
    {
        // Cleared on the caller's thread before the queued start runs, so the wait loop cannot
        // read the idle of the stopped previous sound and end at once.
        worker->idle = false;
        QMetaObject::invokeMethod(
            worker, [w = worker, device, format, samples] { w->start(device, format, samples); },
            Qt::QueuedConnection);
    }
};

TQtSoundPlayer::TQtSoundPlayer(TSoundPlayerHost host) : d(std::make_unique<Private>(host)) {}

TQtSoundPlayer::~TQtSoundPlayer() = default;

void TQtSoundPlayer::play(const TSoundRequest &request)
{
    d->stop();
    QByteArray wave = request.data;
    const bool fromFile = !request.file.isEmpty();
    if (fromFile) {
        QFile file(request.file);
        if (!file.open(QIODevice::ReadOnly)) {
            d->host.trace(QStringLiteral("Sound: cannot open %1").arg(request.file));
            return;
        }
        wave = file.readAll();
    }
    TWaveInfo info;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const bool readable = ReadWaveInfo(wave, info) && PlayableWave(info);
    // Without a device, a readable sound is not refused: it is not started, but it is still waited
    // for.
    if (!readable || (!device.isNull() && !device.isFormatSupported(formatOf(info)))) {
        // Nothing to hear: the desktop's beep for a file, nothing for the programs' own sounds;
        // never a silent wait.
        d->host.trace(QStringLiteral("Sound: cannot play %1%2")
                              .arg(fromFile ? request.file : QStringLiteral("built-in sound"),
                                   fromFile ? QStringLiteral(", default beep") : QString()));
        if (fromFile)
            d->host.beep();
        return;
    }
    if (!device.isNull())
        d->start(device, formatOf(info), wave.mid(info.dataOffset, info.dataSize));
    if (!request.wait)
        return;
    const int length = WaveDurationMs(wave);
    if (length <= 0)
        return;
    // The caller's thread stops here for the sound's own length (no events run), then gives the
    // device a moment to drain what it still holds.
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(static_cast<unsigned long>(length));
    // Polls every 5 ms until the worker reports idle, but at most until 300 ms past the length. A
    // 1000 ms sound sleeps 1000 ms, then waits at most 1300 ms in all. With no device nothing was
    // started, so the poll is skipped.
    while (!device.isNull() && !d->worker->idle && clock.elapsed() < length + 300)
        QThread::msleep(5);
    d->host.trace(QStringLiteral("Sound: waited %1 of %2 ms").arg(clock.elapsed()).arg(length));
}
