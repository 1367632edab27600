// Pixel blocks coded on several threads: the ordered job queue the codec uses, the bytes a
// parallel save writes (those of the one-core codec), the results a parallel read gives for
// whole and damaged files (those of the one-core codec), and failures on a worker.
#include "layout_expect.h"
#include "layout_fixtures.h"

#include "BlockCodec.h"
#include "CodecWorkers.h"
#include "mdlfilebin.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace layout_fixtures;

namespace {

// --- the ordered job queue ------------------------------------------------------------------

struct TNumber {
    int n = 0;
};

// Waits until released, failing the test after a generous time instead of hanging.
class TGate {
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitOpen()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

TEST(OrderedJobs, DeliversInTheOrderAddedWhateverFinishesFirst)
{
    TScopedCodecThreads threads(4);
    TGate secondDone;
    std::atomic<bool> firstWaited{false};
    std::vector<int> delivered;
    {
        TOrderedJobs<TNumber> jobs(
            3,
            [&](TNumber &job) {
                if (job.n == 1)
                    firstWaited = secondDone.waitOpen();   // the first finishes only after the second
                if (job.n == 2)
                    secondDone.open();
                return true;
            },
            [&](TNumber &job, bool worked) {
                EXPECT_TRUE(worked);
                delivered.push_back(job.n);
                return true;
            });
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(jobs.add(TNumber{n}));
        EXPECT_TRUE(jobs.finish());
    }
    EXPECT_TRUE(firstWaited) << "the second job ran while the first was waiting for it";
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
}

// Finished jobs wait for an earlier one that takes long, but no more than WaitingPerThread per
// thread and no more than WaitingBytes between them: the first job's work is held until the job
// that fills the queue is worked on.
TEST(OrderedJobs, KeepsABoundedNumberOfJobsUndelivered)
{
    using TJobs = TOrderedJobs<TNumber>;
    for (int count : {1, 2, 4})
        for (bool heavy : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << (heavy ? " threads, heavy jobs" : " threads"));
            TScopedCodecThreads threads(count);
            // Light jobs hold nothing: the count bounds them. Heavy ones hold a quarter of the
            // bytes: four finished ones, and those under work, at the most.
            const int limit = heavy ? 4 + TJobs::InFlightPerThread * count : TJobs::WaitingPerThread * count;
            const int trigger = heavy ? 5 : limit;
            TGate gate;
            std::atomic<bool> held{true}, firstStarted{false};
            int added = 0, delivered = 0, most = 0;
            std::atomic<int> working{0}, mostWorking{0};
            std::atomic<bool> otherThread{false};
            const std::thread::id adder = std::this_thread::get_id();
            TJobs jobs(
                10 * limit,
                [&](TNumber &job) {
                    const int now = ++working;
                    for (int seen = mostWorking; now > seen && !mostWorking.compare_exchange_weak(seen, now);) {
                    }
                    if (std::this_thread::get_id() != adder)
                        otherThread = true;
                    if (count > 1 && job.n == 1) {
                        firstStarted = true;
                        held = gate.waitOpen();
                    }
                    if (job.n == trigger)
                        gate.open();
                    --working;
                    return true;
                },
                [&](TNumber &job, bool) {
                    EXPECT_EQ(job.n, delivered + 1);
                    ++delivered;
                    return true;
                },
                [heavy](const TNumber &) { return heavy ? TJobs::WaitingBytes / 4 : 0; });
            for (int n = 1; n <= 10 * limit; ++n) {
                jobs.add(TNumber{n});
                ++added;
                most = std::max(most, added - delivered);
                // A worker, not this thread, holds the first job.
                for (int wait = 0; count > 1 && n == 1 && !firstStarted && wait < 20000; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            jobs.finish();
            EXPECT_TRUE(held) << "the first job was held until the queue was full";
            EXPECT_EQ(delivered, 10 * limit);
            EXPECT_LE(most, limit);
            if (count == 1)
                EXPECT_FALSE(otherThread) << "one thread: all inline";
            else
                EXPECT_LE(mostWorking.load(), count) << "the adding thread and count - 1 workers at the most";
        }
}

// A long first job (a menu's background) stays with the worker that took it: while the adding
// thread must wait for room it works on the newest jobs, not on the oldest that the workers take
// first, and so goes on adding while the long job is worked.
TEST(OrderedJobs, TheAddingThreadWorksOnTheNewestJobsWhileItWaitsForRoom)
{
    using TJobs = TOrderedJobs<TNumber>;
    TScopedCodecThreads threads(2);
    const int inFlight = TJobs::InFlightPerThread * 2;
    const int total = 4 * inFlight;
    const std::thread::id adder = std::this_thread::get_id();
    TGate firstMayEnd;
    std::atomic<bool> firstStarted{false}, firstHeld{true};
    std::vector<int> workedByAdder;   // the adding thread's jobs, in the order it took them
    int delivered = 0;
    TJobs jobs(
        total,
        [&](TNumber &job) {
            if (job.n == 1) {
                firstStarted = true;
                firstHeld = firstMayEnd.waitOpen();
            } else if (std::this_thread::get_id() == adder) {
                workedByAdder.push_back(job.n);
                if (job.n == total - 1)
                    firstMayEnd.open();
            }
            return true;
        },
        [&](TNumber &job, bool worked) {
            EXPECT_TRUE(worked);
            EXPECT_EQ(job.n, ++delivered);
            return true;
        });
    jobs.add(TNumber{1});
    for (int wait = 0; !firstStarted && wait < 20000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(firstStarted) << "a worker took the first job";
    for (int n = 2; n <= total; ++n)
        jobs.add(TNumber{n});
    firstMayEnd.open();
    jobs.finish();
    EXPECT_TRUE(firstHeld) << "the first job was still being worked while the others were added";
    EXPECT_EQ(delivered, total);
    // Jobs 1..inFlight are under way when the next one must wait: the newest of them is taken
    // first, then each job just added.
    ASSERT_GE(workedByAdder.size(), std::size_t(total - inFlight - 1));
    for (int k = 0; k < total - inFlight - 1; ++k)
        EXPECT_EQ(workedByAdder[std::size_t(k)], inFlight + k) << k;
}

// A single job (a menu of one picture) is never handed to a worker.
TEST(OrderedJobs, AJobAloneIsWorkedOnTheCallingThread)
{
    TScopedCodecThreads threads(8);
    std::thread::id worker;
    bool delivered = false;
    TOrderedJobs<TNumber> jobs(
        1, [&](TNumber &) { worker = std::this_thread::get_id(); return true; },
        [&](TNumber &, bool worked) { delivered = worked; return true; });
    jobs.add(TNumber{1});
    EXPECT_TRUE(delivered) << "delivered at once";
    EXPECT_EQ(worker, std::this_thread::get_id());
    EXPECT_TRUE(jobs.finish());
}

TEST(OrderedJobs, AFalseDeliveryStopsAndLaterJobsAreNotDelivered)
{
    for (int count : {1, 4}) {
        SCOPED_TRACE(count);
        TScopedCodecThreads threads(count);
        std::vector<int> delivered;
        std::atomic<int> worked{0};
        {
            TOrderedJobs<TNumber> jobs(
                30, [&](TNumber &) { ++worked; return true; },
                [&](TNumber &job, bool) {
                    delivered.push_back(job.n);
                    return job.n != 3;
                });
            for (int n = 1; n <= 30; ++n)
                jobs.add(TNumber{n});
            EXPECT_FALSE(jobs.finish());
            EXPECT_TRUE(jobs.stopped());
            EXPECT_FALSE(jobs.add(TNumber{31})) << "no job is taken once the queue has stopped";
        }
        // Leaving the scope waited for every job that was still being worked on.
        EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
        EXPECT_LE(worked.load(), 30);
    }
}

TEST(OrderedJobs, AJobWhoseWorkThrowsFailsAndTheOthersGoOn)
{
    for (int count : {1, 4}) {
        SCOPED_TRACE(count);
        TScopedCodecThreads threads(count);
        std::vector<std::pair<int, bool>> delivered;
        TOrderedJobs<TNumber> jobs(
            4,
            [](TNumber &job) {
                if (job.n == 2)
                    throw std::bad_alloc();
                return job.n != 3;
            },
            [&](TNumber &job, bool worked) {
                delivered.emplace_back(job.n, worked);
                return true;
            });
        for (int n = 1; n <= 4; ++n)
            jobs.add(TNumber{n});
        // A job without work is only delivered in its turn.
        jobs.add(TNumber{5}, false);
        EXPECT_TRUE(jobs.finish());
        EXPECT_EQ(delivered, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, true}, {5, true}}));
    }
}

// --- saving ---------------------------------------------------------------------------------

class ParallelCodec : public TMenuFileTest {};

// Many pictures of many sizes, formats and fourth bytes, so that blocks finish out of order.
void MakeMixedMenu(TAVMenu &menu, TMenuLook &look)
{
    menu.MenuCaption = "Mixed";
    menu.TransparentColour = 12;
    menu.Buttons[0].Pictures.set(psUp, 0, MakePicture(300, 200, 1));
    menu.ButtonCount = 12;
    for (int b = 1; b <= 12; ++b) {
        TAVButton &button = menu.Buttons[b];
        button.Command = "run" + QByteArray::number(b) + ".exe";
        look.ButtonPos[b] = QPoint(b * 10, b * 5);
        for (int state = psUp; state <= psAccessory; ++state)
            for (int frame = 0; frame < 1 + (b + state) % 3; ++frame)
                button.Pictures.set(state, frame, MakePicture(1 + (b * 37 + state * 11 + frame * 5) % 150,
                                                              1 + (b * 13 + frame * 7) % 60,
                                                              std::uint32_t(b * 100 + state * 10 + frame)));
    }
    menu.Buttons[3].Pictures.set(psUp, 0, MakePicture(40, 20, 7).convertToFormat(QImage::Format_RGB888));
    menu.Buttons[4].Pictures.set(psUp, 0, MakePicture(20, 20, 8).convertToFormat(QImage::Format_Indexed8));
    QImage translucent = MakePicture(30, 10, 9).convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(3, 3, qRgba(10, 20, 30, 40));
    menu.Buttons[5].Pictures.set(psDown, 0, translucent);
    menu.Buttons[6].Pictures.set(psUp, 0, MakePicture(2, 2, 10), QByteArray::fromHex("00ff0180"));
}

TEST_F(ParallelCodec, SavesTheOneCoreBytes)
{
    TAVMenu menu;
    TMenuLook look;
    MakeMixedMenu(menu, look);
    QByteArray oneCore;
    {
        TScopedCodecThreads threads(1);
        oneCore = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
    }
    ASSERT_EQ(FileError, 0);
    ASSERT_GT(CountMenuPictures(menu), 30);
    for (int count : {2, 3, 8}) {
        TScopedCodecThreads threads(count);
        const QByteArray parallel = WriteMenuBytes(dir, menu, look, TMenuWriteKind::MenuFile);
        EXPECT_EQ(FileError, 0);
        EXPECT_TRUE(SameBytes(parallel, oneCore)) << count << " threads";
    }
    // And what the parallel codec wrote reads back whole.
    TScopedCodecThreads threads(4);
    TAVMenu back;
    TMenuLook backLook;
    const TReadOutcome out = ReadMenuBytes(oneCore, back, backLook);
    ASSERT_EQ(out.error, 0);
    EXPECT_EQ(out.result.PicturesRead, CountMenuPictures(menu));
    ExpectSameMenu(menu, look, back, backLook);
    EXPECT_EQ(back.Buttons[6].Pictures.fourthBytes(psUp, 0), QByteArray::fromHex("00ff0180"));
}

// The benchmark's large menu: 601 pictures, one of them eight times the size of the others.
TEST_F(ParallelCodec, SavesTheLargeMenuAsOneCoreDoes)
{
    auto menu = std::make_unique<TAVMenu>();
    TMenuLook look;
    MakeLargeMenu(*menu, look);
    QByteArray oneCore;
    {
        TScopedCodecThreads threads(1);
        oneCore = WriteMenuBytes(dir, *menu, look, TMenuWriteKind::MenuFile);
    }
    ASSERT_EQ(FileError, 0);
    TScopedCodecThreads threads(8);
    const QByteArray parallel = WriteMenuBytes(dir, *menu, look, TMenuWriteKind::MenuFile);
    ASSERT_EQ(FileError, 0);
    EXPECT_TRUE(SameBytes(parallel, oneCore));
}

// A block that fails on a worker fails the save as one that fails on one core: FileError, the
// old file untouched, no file left beside it.
TEST_F(ParallelCodec, AFailedBlockFailsTheSaveAndKeepsTheOldFile)
{
    TAVMenu menu;
    TMenuLook look;
    MakeMixedMenu(menu, look);
    menu.Buttons[9].Pictures.set(psActive, 0, MakePicture(7, 5, 99));   // the one size that fails
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(WriteBytes(folder + "menu.mnu", "old contents"));
    TScopedBlockCodingFailure failing(7, 5);
    for (int count : {1, 4}) {
        SCOPED_TRACE(count);
        TScopedCodecThreads threads(count);
        FileError = 0;
        ASSERT_TRUE(OpenMenuFile("menu.mnu", folder, TMenuFileAccess::Write));
        WriteMenuBody(menu, look, TMenuWriteKind::MenuFile);
        EXPECT_EQ(FileError, 1);
        EXPECT_FALSE(MenuFileStream) << "the failed file is dropped at once";
        CloseMenuFile();
        EXPECT_EQ(FileBytes(folder + "menu.mnu"), "old contents");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"menu.mnu"});
    }
}

// --- reading --------------------------------------------------------------------------------

struct TReadRecord {
    TReadOutcome out;
    std::vector<std::tuple<int, int, int, QRgb>> stored;   // slot and first pixel, in order
};

TReadRecord ReadWith(int threads, const QByteArray &bytes, bool editorPolicy)
{
    TScopedCodecThreads scope(threads);
    TReadRecord r;
    TAVMenu menu;
    TMenuLook look;
    TMenuReadOptions options;
    options.StopAtFirstBadPicture = editorPolicy;
    options.StorePicture = [&r](int b, int s, int f, const QImage &p) { r.stored.emplace_back(b, s, f, p.pixel(0, 0)); };
    r.out = ReadMenuBytes(bytes, menu, look, options);
    return r;
}

void ExpectSameRead(const TReadRecord &a, const TReadRecord &b)
{
    EXPECT_EQ(a.out.error, b.out.error);
    EXPECT_EQ(a.out.result.PictureCount, b.out.result.PictureCount);
    EXPECT_EQ(a.out.result.PicturesRead, b.out.result.PicturesRead);
    EXPECT_EQ(a.out.result.FirstBadPicture, b.out.result.FirstBadPicture);
    EXPECT_EQ(a.stored, b.stored);
}

// Records damaged in every way a block can be, each among whole ones: the parallel reader reports
// the same first damaged record, reads on or stops as the one-core reader does and stores the
// same pictures.
TEST_F(ParallelCodec, DamagedRecordsAmongWholeOnesReadAsOnOneCore)
{
    const QByteArray stream16 = TMenuBytes::Deflate(QByteArray(16, '\x11'));
    QByteArray damagedStream = TMenuBytes::Deflate(QByteArray(64, '\x22'));
    for (qsizetype i = 2; i < damagedStream.size(); ++i)
        damagedStream[i] = char(damagedStream[i] ^ 0x5A);
    auto block = [](TMenuBytes &f, std::int32_t w, std::int32_t h, std::int32_t n, std::uint32_t u,
                    const QByteArray &s) { f.imageRecord(1, 1, 0).i32(w).i32(h).i32(n).u32(u).raw(s); };
    struct Case {
        const char *name;
        std::function<void(TMenuBytes &)> damaged;
    };
    const Case cases[] = {
        {"stream damaged", [&](TMenuBytes &f) { block(f, 4, 4, std::int32_t(4 + damagedStream.size()), 64, damagedStream); }},
        {"stream not zlib", [&](TMenuBytes &f) { block(f, 2, 2, 12, 16, QByteArray(8, '\x77')); }},
        {"unpacked length not the pixels", [&](TMenuBytes &f) { block(f, 3, 3, std::int32_t(4 + stream16.size()), 16, stream16); }},
        {"stream shorter than its length", [&](TMenuBytes &f) { block(f, 4, 4, std::int32_t(4 + stream16.size()), 64, stream16); }},
        {"width negative", [&](TMenuBytes &f) { block(f, -1, 2, std::int32_t(4 + stream16.size()), 16, stream16); }},
        {"length beyond the file", [&](TMenuBytes &f) { block(f, 2, 2, 0x7FFFFFF0, 16, stream16); }},
        {"length below four", [&](TMenuBytes &f) { block(f, 2, 2, 3, 16, stream16); }},
        {"frame 101", [](TMenuBytes &f) { f.picture(1, 0, 101, MakePicture(5, 5, 3), false); }},
        {"button 255", [](TMenuBytes &f) { f.picture(255, 0, 0, MakePicture(5, 5, 3), false); }},
        {"wrong tag", [](TMenuBytes &f) { f.u8(6).u8(0); }},
        {"cut in its head", [](TMenuBytes &f) { f.u8(TagImage).u8(1).u8(0); }},
    };
    for (const Case &c : cases)
        for (int damagedAt : {1, 3, 7}) {
            SCOPED_TRACE(testing::Message() << c.name << " as record " << damagedAt);
            TMenuBytes file;
            file.header(7, 1, 8).values(SampleMenuValues(false)).values(SampleButtonValues(1, false));
            for (int n = 1; n <= 8; ++n) {
                if (n == damagedAt)
                    c.damaged(file);
                else
                    file.picture(n % 3, n % 4, n, MakePicture(10 + n * 9, 6 + n, std::uint32_t(n)), false);
            }
            file.u8(0);
            for (bool editorPolicy : {true, false}) {
                SCOPED_TRACE(editorPolicy ? "editor" : "runtime");
                const TReadRecord oneCore = ReadWith(1, file.bytes, editorPolicy);
                EXPECT_EQ(oneCore.out.error, 1);
                EXPECT_EQ(oneCore.out.result.FirstBadPicture, damagedAt);
                ExpectSameRead(ReadWith(4, file.bytes, editorPolicy), oneCore);
            }
        }
}

// A block that fails to inflate on a worker is a damaged record as on one core.
TEST_F(ParallelCodec, AFailedInflateIsADamagedRecord)
{
    TMenuBytes file;
    file.header(7, 0, 6).values(SampleMenuValues(false));
    for (int n = 1; n <= 6; ++n)
        file.picture(n, 0, 0, MakePicture(n == 4 ? 7 : 20 + n, n == 4 ? 5 : 10, std::uint32_t(n)), false);
    file.u8(0);
    TScopedBlockCodingFailure failing(7, 5);
    for (int count : {1, 4}) {
        SCOPED_TRACE(count);
        const TReadRecord editor = ReadWith(count, file.bytes, true);
        EXPECT_EQ(editor.out.error, 1);
        EXPECT_EQ(editor.out.result.FirstBadPicture, 4);
        EXPECT_EQ(editor.out.result.PicturesRead, 3);
        const TReadRecord runtime = ReadWith(count, file.bytes, false);
        EXPECT_EQ(runtime.out.error, 1);
        EXPECT_EQ(runtime.out.result.FirstBadPicture, 4);
        EXPECT_EQ(runtime.out.result.PicturesRead, 5);
        ASSERT_EQ(runtime.stored.size(), 5u);
        EXPECT_EQ(std::get<0>(runtime.stored[3]), 5) << "the records after it are read and stored in order";
    }
}

} // namespace
