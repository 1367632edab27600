/*
 * Defers loading the sound plugin until the first sound, and finds and loads that plugin,
 * including a copy carried in the program's memory. A player moves from Idle to Scheduled (play
 * posted startLoading), to Loading (the helper thread runs load_), to Loaded (finishLoading made
 * the player on the program's thread). Sounds queued meanwhile are handed over by playDue at their
 * asked times moved by shift_, re-arming the single-shot next_; a waited sound forces
 * finishLoading at once. InstallDeferredSoundPlayer makes one player for the run, released by a
 * post routine.
 */
#include "DeferredSound.h"

#include "Beep.h"
#include "DebugTrace.h"
#include "SoundPlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

TDeferredSoundPlayer::TDeferredSoundPlayer(TSoundPlayerLoad load) : load_(std::move(load))
{
    // Started here so that every askedAt and every later elapsed() share one base.
    clock_.start();
    next_.setSingleShot(true);
    // context_ is the receiver, so the lambda runs on context_'s thread and the connection ends
    // when that member is destroyed.
    QObject::connect(&next_, &QTimer::timeout, &context_, [this] { playDue(); });
}

TDeferredSoundPlayer::~TDeferredSoundPlayer()
{
    if (helper_.joinable())
        helper_.join();
}

void TDeferredSoundPlayer::play(const TSoundRequest &request)
{
    // Once loaded, a sound goes straight to the player when none waits before it, and is skipped
    // at once when there is no player.
    if (state_ == State::Loaded && (!player_ || queue_.empty())) {
        playNow(request);
        return;
    }
    if (request.wait) {
        // The caller stops here for the sound anyway: no waiting for the event loop.
        if (state_ != State::Loaded)
            finishLoading();
        next_.stop();
        while (!queue_.empty()) {
            const TSoundRequest earlier = std::move(queue_.front().request);
            queue_.pop_front();
            playNow(earlier);
        }
        playNow(request);
        return;
    }
    // askedAt is what lets playDue keep each sound's distance from the first.
    queue_.push_back({request, clock_.elapsed()});
    if (state_ == State::Idle) {
        state_ = State::Scheduled;
        // Queued, so loading begins only on the event loop's next turn, after the asking window
        // has shown.
        QMetaObject::invokeMethod(&context_, [this] { startLoading(); }, Qt::QueuedConnection);
    }
}

void TDeferredSoundPlayer::startLoading()
{
    if (state_ != State::Scheduled)
        return;   // a waited sound has finished the loading meanwhile
    state_ = State::Loading;
    // loaded_ is read on the program's thread only after finishLoading joins this thread.
    helper_ = std::thread([this] {
        loaded_ = load_();
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                // When a waited sound has already finished the loading and played the queue, this
                // posted call finds Loaded and returns.
                if (state_ != State::Loading)
                    return;
                finishLoading();
                playDue();
            },
            Qt::QueuedConnection);
    });
}

void TDeferredSoundPlayer::finishLoading()
{
    // Idle happens when the very first sound is a waited one; Scheduled when it follows queued
    // ones before the loading began.
    if (state_ == State::Idle || state_ == State::Scheduled)
        loaded_ = load_();   // not begun yet: loaded here and now
    else if (helper_.joinable())
        helper_.join();
    // make runs here, on the program's thread, as TSoundPlayerMaker requires.
    if (loaded_.make)
        player_ = loaded_.make();
    state_ = State::Loaded;
    if (player_) {
        OutputDebugString(QStringLiteral("Sound player: loaded from %1").arg(loaded_.source));
    } else {
        OutputDebugString(QStringLiteral("Sound player: none, sounds are skipped (%1)")
                              .arg(loaded_.error.isEmpty() ? QStringLiteral("the plugin made none") : loaded_.error));
    }
    // The first queued sound plays now and the rest keep their spacing: asked at 100 ms, loaded at
    // 900 ms, shift 800, so one asked at 250 ms plays at 1050 ms.
    shift_ = queue_.empty() ? 0 : clock_.elapsed() - queue_.front().askedAt;
}

void TDeferredSoundPlayer::playDue()
{
    while (!queue_.empty()) {
        const qint64 due = queue_.front().askedAt + shift_;
        const qint64 now = clock_.elapsed();
        // Leaves the rest queued; the single-shot next_ calls playDue again when this one is due.
        if (due > now) {
            next_.start(int(due - now));
            return;
        }
        const TSoundRequest request = std::move(queue_.front().request);
        queue_.pop_front();
        playNow(request);
    }
}

void TDeferredSoundPlayer::playNow(const TSoundRequest &request)
{
    if (player_)
        player_->play(request);
    else
        OutputDebugString(QStringLiteral("Sound: skipped %1, no player")
                              .arg(request.file.isEmpty() ? QStringLiteral("built-in sound") : request.file));
}

namespace {
const unsigned char *carriedData = nullptr;
std::size_t carriedSize = 0;

// Writes the carried copy into an anonymous in-memory file and gives the name under which the
// loader can open it, or an empty name with why not. The descriptor stays open for the rest of
// the run (the loaded library is mapped from it; one plugin is loaded once).
QString materialiseCarriedPlugin(QString &why)
{
    if (!carriedData) {
        why = QStringLiteral("the program carries no plugin");
        return {};
    }
    // MFD_CLOEXEC keeps the descriptor from passing into programs started later.
    const int fd = memfd_create("vireldo-sound", MFD_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("no in-memory file for the carried plugin: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    std::size_t written = 0;
    // Loops over partial writes, retrying when a signal interrupts the write.
    while (written < carriedSize) {
        const ssize_t n = ::write(fd, carriedData + written, carriedSize - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = QStringLiteral("the carried plugin could not be written: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return {};
        }
        written += std::size_t(n);
    }
    // This path lets QLibrary open the in-memory file by name through the descriptor.
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}
} // namespace

void SetCarriedSoundPlugin(const unsigned char *data, std::size_t size)
{
    // A null pointer or a zero size both mean no carried copy.
    carriedData = size ? data : nullptr;
    carriedSize = data ? size : 0;
}

QString CarriedSoundPluginCandidate()
{
    return QStringLiteral(":carried in the program");
}

QStringList SoundPluginCandidates()
{
    const QString named = qEnvironmentVariable("VIRELDO_SOUND_PLUGIN");
    // A set variable replaces every other place to look.
    if (!named.isEmpty())
        return {named};
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/" VIRELDO_SOUND_PLUGIN_FILE)};
    if (carriedData)
        candidates << CarriedSoundPluginCandidate();
#ifdef VIRELDO_SOUND_PLUGIN_BUILT
    candidates << QStringLiteral(VIRELDO_SOUND_PLUGIN_BUILT);
#endif
#ifdef VIRELDO_SOUND_PLUGIN_INSTALLED
    candidates << QStringLiteral(VIRELDO_SOUND_PLUGIN_INSTALLED);
#endif
    // The first occurrence stays, so the order of preference holds when two places coincide.
    candidates.removeDuplicates();
    return candidates;
}

namespace {
// Kept at namespace scope so the address given to the plugin's entry stays valid for the whole
// run.
const TSoundPluginHost programHost{1, OutputDebugString, Beep};
}

TSoundPlayerMaker LoadSoundPlugin(const QStringList &candidates)
{
    TSoundPlayerMaker result;
    QStringList tried;
    for (const QString &candidate : candidates) {
        const bool carried = candidate == CarriedSoundPluginCandidate();
        QString path = candidate;
        if (carried) {
            QString why;
            path = materialiseCarriedPlugin(why);
            if (path.isEmpty()) {
                tried << why;
                continue;
            }
        } else if (!QFileInfo(path).isFile()) {
            tried << path + QStringLiteral(": no such file");
            continue;
        }
        // The library stays loaded for the rest of the run (QLibrary does not unload it).
        QLibrary library(path);
        if (!library.load()) {
            tried << library.errorString();
            continue;
        }
        // A null result, when the library has no such entry, moves on to the next candidate.
        const auto entry = reinterpret_cast<TCreateSoundPlayer>(library.resolve(VIRELDO_SOUND_PLUGIN_ENTRY));
        if (!entry) {
            tried << path + QStringLiteral(": no entry " VIRELDO_SOUND_PLUGIN_ENTRY);
            continue;
        }
        result.source = carried ? QStringLiteral("the copy carried in the program") : path;
        // Only the entry pointer is captured, so the maker can be made on the helper thread and
        // called on the program's thread.
        result.make = [entry] { return std::unique_ptr<ISoundPlayer>(entry(&programHost)); };
        return result;
    }
    // Each candidate's failure is kept, in order, so the trace shows why every place was passed
    // over.
    result.error = tried.isEmpty() ? QStringLiteral("nowhere to look for the sound plugin") : tried.join(QStringLiteral("; "));
    return result;
}

namespace {
TDeferredSoundPlayer *installed = nullptr;

void releaseInstalledPlayer()
{
    // The audio output must go before the application object does.
    if (&SoundPlayer() == installed)
        SetSoundPlayer(nullptr);
    // Deleting waits, in the destructor, for a load still under way on the helper thread.
    delete installed;
    installed = nullptr;
}
} // namespace

void InstallDeferredSoundPlayer()
{
    // A second call only installs the same player again.
    if (!installed) {
        const QStringList candidates = SoundPluginCandidates();
        installed = new TDeferredSoundPlayer([candidates] { return LoadSoundPlugin(candidates); });
        // The post routine runs while the application object is destroyed.
        qAddPostRoutine(releaseInstalledPlayer);
    }
    SetSoundPlayer(installed);
}
