/*
 * Holds the editor's caption lists and the picture store of a button record. TPictureSet keeps one
 * vector of slots per state; set grows a vector only when a real picture lands past its end.
 * Absent or out-of-range slots are answered with references to shared empty objects. CopyButton
 * builds a deep copy from these calls alone: it empties each destination state, sets frame by
 * frame, then assigns the values.
 */
#include "MenuType.h"

const char *const AnimationModeCaptions[6] = {
    "Do Not Animate Images", "Random Frames", "Scroll Up Once", "Scroll Up Continuously",
    "Cycle Up and Down Once", "Cycle Up and Down Continuously",
};

const char *const PlacementCaptions[11] = {
    "Middle of Screen", "Top Left Corner", "Top Right Corner", "Bottom Left Corner",
    "Bottom Right Corner", "Middle Top Left", "Middle Top Right", "Middle Bottom Left",
    "Middle Bottom Right", "Upper Middle Left", "Upper Middle Right",
};

namespace {
// These give at and fourthBytes a valid reference to return for any slot that does not exist.
const QImage NoPicture;
const QByteArray NoFourthBytes;

bool validSlot(int state, int frame)
{
    // Frame 101 passes this test, so set can store it, but runLength never counts it.
    return state >= 0 && state < PictureStates && frame >= 0 && frame < FrameSlots;
}
} // namespace

const QImage &TPictureSet::at(int state, int frame) const
{
    if (!validSlot(state, frame))
        return NoPicture;
    const auto &frames = frames_[state];
    return size_t(frame) < frames.size() ? frames[frame].picture : NoPicture;
}

const QByteArray &TPictureSet::fourthBytes(int state, int frame) const
{
    if (!validSlot(state, frame))
        return NoFourthBytes;
    const auto &frames = frames_[state];
    return size_t(frame) < frames.size() ? frames[frame].fourthBytes : NoFourthBytes;
}

void TPictureSet::set(int state, int frame, const QImage &picture, const QByteArray &fourthBytes)
{
    if (!validSlot(state, frame))
        return;
    auto &frames = frames_[state];
    // Clearing a frame past the end returns without growing the vector. Setting frame 5 of an
    // empty state resizes it to 6 and leaves frames 0 to 4 null.
    if (size_t(frame) >= frames.size()) {
        if (picture.isNull())
            return;
        frames.resize(frame + 1);
    }
    TSlot &slot = frames[frame];
    // The product is taken in qsizetype so that large pictures do not overflow int. A 40 x 30
    // picture keeps its fourth bytes only if exactly 1200 are given.
    const qsizetype pixels = qsizetype(picture.width()) * picture.height();
    if (!fourthBytes.isEmpty())
        slot.fourthBytes = fourthBytes.size() == pixels ? fourthBytes : QByteArray();
    else if (picture.isNull() || picture.cacheKey() != slot.picture.cacheKey())
        slot.fourthBytes.clear();
    slot.picture = picture;
}

void TPictureSet::clear(int state, int frame)
{
    set(state, frame, QImage());
}

void TPictureSet::clearState(int state)
{
    // Swapping with an empty vector frees the storage; clear() would keep the capacity.
    if (state >= 0 && state < PictureStates)
        std::vector<TSlot>().swap(frames_[state]);
}

void TPictureSet::clearAll()
{
    for (int s = 0; s < PictureStates; ++s)
        clearState(s);
}

int TPictureSet::runLength(int state) const
{
    int n = 0;
    while (n <= MaxFrame && present(state, n))
        ++n;
    return n;
}

// Every slot is checked, gaps included: a picture only at frame 3 makes the set not empty even
// though runLength gives 0.
bool TPictureSet::empty() const
{
    for (const auto &frames : frames_)
        for (const auto &slot : frames)
            if (!slot.picture.isNull())
                return false;
    return true;
}

void TAVButton::clearValues()
{
    Pictures.clearAll();
    values() = TButtonValues();
}

void CopyButton(const TAVButton &source, TAVButton &destination, bool withControls)
{
    // Without this guard, clearState would erase the source's frames before they are read.
    if (&source == &destination)
        return;
    for (int state = 0; state < PictureStates; ++state) {
        destination.Pictures.clearState(state);
        // copy() makes a new picture with a new cache key, so the fourth bytes have to be passed
        // along or set would drop them.
        for (int frame = 0; frame <= MaxFrame && source.Pictures.present(state, frame); ++frame)
            destination.Pictures.set(state, frame, source.Pictures.at(state, frame).copy(),
                                     source.Pictures.fourthBytes(state, frame));
    }
    if (withControls) {
        destination.WinBtn = source.WinBtn;
        destination.ImgBtn = source.ImgBtn;
    }
    destination.values() = source.values();
}
