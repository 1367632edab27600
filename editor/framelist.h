// The frame tools of Button Properties without widgets: stepping through the animation frames
// of one picture state, inserting, deleting and reordering them.
//
// The frames of a state are kept as one run from frame 0 (frames 0..100; slot 101 is never
// written). Every operation takes the state's current frame and answers with the frame that is
// current afterwards and what the dialog has to tell the author (a beep or an information box).
#pragma once

#include "MenuType.h"

#include <QString>

// The texts the frame tools show.
extern const char *const FrameLimitMessage;    // "Only 100 frames allowed for each button type."
extern const char *const FrameAtStartMessage;  // "Image at beginning of list."
extern const char *const FrameAtEndMessage;    // "Image at end of list."

struct TFrameStep {
    int frame = 0;          // the current frame afterwards
    bool beep = false;      // refused with a beep
    QString message;        // refused with this information box (empty: none)
    bool showState = true;  // the dialog redraws the state (false when it beeps or tells)
};

namespace FrameList {

TFrameStep First();
TFrameStep Previous(int frame);
TFrameStep Next(const TPictureSet &pictures, int state, int frame);
// The highest frame of the run from frame 0, or 0 when frame 0 is absent.
TFrameStep Last(const TPictureSet &pictures, int state);

// Set New Image, asked before the picture is picked: a message when one more frame has no
// room (the state already holds frame 100, or the current frame is 100).
bool CanInsertAfter(const TPictureSet &pictures, int state, int frame);
// Set New Image with the picked picture: into frame 0 of an empty state, otherwise after the
// current frame, the later frames moving up by one. Refused (FrameLimitMessage, nothing
// changed) when CanInsertAfter says so.
TFrameStep InsertAfter(TPictureSet &pictures, int state, int frame, const QImage &picture);

// Delete Current Image: the later frames of the run move down by one; the last frame of a run
// steps back one frame.
TFrameStep Delete(TPictureSet &pictures, int state, int frame);
// Move Image Back / Forward in Queue: swaps the current frame with its neighbour and follows it.
TFrameStep MoveBack(TPictureSet &pictures, int state, int frame);
TFrameStep MoveForward(TPictureSet &pictures, int state, int frame);

} // namespace FrameList
