// The frame tools of Button Properties without widgets.
#include "framelist.h"

#include <utility>

const char *const FrameLimitMessage = "Only 100 frames allowed for each button type.";
const char *const FrameAtStartMessage = "Image at beginning of list.";
const char *const FrameAtEndMessage = "Image at end of list.";

namespace {

// Frame 99 is the last that Next Frame reaches (the 100th); Last Frame and Set New reach 100.
constexpr int LastSteppedFrame = MaxFrame - 1;

TFrameStep Stay(int frame)
{
    return TFrameStep{frame, false, QString(), true};
}

// Refused with a beep; showState is false, so the dialog redraws nothing.
TFrameStep Beeped(int frame)
{
    return TFrameStep{frame, true, QString(), false};
}

TFrameStep Told(int frame, const char *message)
{
    return TFrameStep{frame, false, QString::fromLatin1(message), false};
}

// The first picture is set aside before its slot is overwritten, so neither picture is lost.
void Swap(TPictureSet &pictures, int state, int a, int b)
{
    QImage work = pictures.at(state, a);
    pictures.set(state, a, pictures.at(state, b));
    pictures.set(state, b, std::move(work));
}

} // namespace

namespace FrameList {

TFrameStep First()
{
    return Stay(0);
}

TFrameStep Previous(int frame)
{
    return frame >= 1 ? Stay(frame - 1) : Beeped(frame);
}

TFrameStep Next(const TPictureSet &pictures, int state, int frame)
{
    // A missing next frame beeps before the limit is checked, so only a present frame beyond
    // MaxFrame - 1 brings FrameLimitMessage.
    if (!pictures.present(state, frame + 1))
        return Beeped(frame);
    if (frame >= LastSteppedFrame)
        return Told(frame, FrameLimitMessage);
    return Stay(frame + 1);
}

TFrameStep Last(const TPictureSet &pictures, int state)
{
    const int run = pictures.runLength(state);
    // Frames 0..3 give runLength 4 and frame 3; an empty state gives frame 0.
    return Stay(run > 0 ? run - 1 : 0);
}

bool CanInsertAfter(const TPictureSet &pictures, int state, int frame)
{
    // An empty state always takes its first picture at frame 0.
    if (frame == 0 && !pictures.present(state, 0))
        return true;
    return frame < MaxFrame && !pictures.present(state, MaxFrame);
}

TFrameStep InsertAfter(TPictureSet &pictures, int state, int frame, const QImage &picture)
{
    if (!CanInsertAfter(pictures, state, frame))
        return Told(frame, FrameLimitMessage);
    // A null picture changes nothing and brings no message.
    if (picture.isNull())
        return Stay(frame);
    if (frame == 0 && !pictures.present(state, 0)) {
        pictures.set(state, 0, picture);
        return Stay(0);
    }
    // Copying from the top down moves each frame before it is overwritten, at most into slot
    // MaxFrame, which CanInsertAfter found free. With frames 0..3 and frame 1 current, 3 goes to
    // 4, 2 goes to 3, and the picture lands in 2.
    for (int i = MaxFrame - 1; i > frame; --i)
        if (pictures.present(state, i))
            pictures.set(state, i + 1, pictures.at(state, i));
    pictures.set(state, frame + 1, picture);
    return Stay(frame + 1);
}

TFrameStep Delete(TPictureSet &pictures, int state, int frame)
{
    // With frames 0..3, deleting 1 moves 2 to 1 and 3 to 2, clears 3 and keeps 1 current; the last
    // frame of the run is just cleared and the one before it becomes current.
    if (pictures.present(state, frame + 1)) {
        int i = frame;
        while (i < MaxFrame && pictures.present(state, i + 1)) {
            pictures.set(state, i, pictures.at(state, i + 1));
            ++i;
        }
        pictures.clear(state, i);
        return Stay(frame);
    }
    pictures.clear(state, frame);
    return Stay(frame > 0 ? frame - 1 : 0);
}

TFrameStep MoveBack(TPictureSet &pictures, int state, int frame)
{
    if (frame <= 0)
        return Told(frame, FrameAtStartMessage);
    Swap(pictures, state, frame, frame - 1);
    return Stay(frame - 1);
}

TFrameStep MoveForward(TPictureSet &pictures, int state, int frame)
{
    if (frame >= MaxFrame || !pictures.present(state, frame + 1))
        return Told(frame, FrameAtEndMessage);
    Swap(pictures, state, frame, frame + 1);
    return Stay(frame + 1);
}

} // namespace FrameList
