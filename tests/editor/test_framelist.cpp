// The frame tools of Button Properties on a state's pictures: stepping, inserting, deleting and
// reordering over states with 0, 1, 5, 100 and 101 frames; the frame run afterwards, the current
// frame, and the beep or message the author gets.
#include "framelist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every case works on this one state; the psUp state holds a single guard frame, checked after
// each case to show that only this state's slots move.
constexpr int State = psDown;
// Kept apart from the identities 0..100 used for existing frames and from 900 in psUp, so an
// inserted frame can be told from a shifted one in the expected slot lists.
constexpr int Picked = 500;   // the identity of a newly picked picture

// A 1 x 1 picture whose pixel carries its identity.
QImage Frame(int id)
{
    // The identity goes in the low 24 bits with an opaque alpha; for example, id 500 gives the
    // pixel 0xFF0001F4, which Identity masks back to 500.
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFF000000u | std::uint32_t(id));
    return picture;
}

int Identity(const QImage &picture)
{
    // A null picture reads as -1, so an empty slot is never confused with the frame of identity 0.
    return picture.isNull() ? -1 : int(picture.pixel(0, 0) & 0x00FFFFFF);
}

// Slots 0..101 of the state as identities (-1 empty), trailing empty slots dropped.
std::vector<int> Slots(const TPictureSet &pictures)
{
    // All FrameSlots slots are read, and only trailing empties are dropped, so an inner gap stays
    // visible: {1, -1, 2, 3} keeps its -1, while a set holding just frames 0 and 1 reads as {0,
    // 1}.
    std::vector<int> ids;
    for (int f = 0; f < FrameSlots; ++f)
        ids.push_back(Identity(pictures.at(State, f)));
    while (!ids.empty() && ids.back() == -1)
        ids.pop_back();
    return ids;
}

// Both ends are included: Ids(0, 4) gives five frames, Ids(0, 99) a hundred, and Ids(0, 100) a
// hundred and one.
std::vector<int> Ids(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// The left vector is taken by value, so joining never alters the named constants; for example,
// Ids(0, 97) + {99, 98} builds the expected run after 99 and 98 swap.
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// frames in slots 0..count-1 (identities 0..count-1), or the given slots.
TPictureSet StateWith(const std::vector<int> &content)
{
    // A negative entry leaves its slot empty, which is how the gap state gets an empty frame 0 in
    // front of frames 1..3.
    TPictureSet pictures;
    for (size_t f = 0; f < content.size(); ++f)
        if (content[f] >= 0)
            pictures.set(State, int(f), Frame(content[f]));
    // Another state's pictures never move.
    pictures.set(psUp, 0, Frame(900));
    return pictures;
}

// One value per frame tool; InsertCancelled stands for the picker returning nothing and passes a
// null QImage to InsertAfter.
enum class Op { First, Previous, Next, Last, InsertPicked, InsertCancelled, Delete, MoveBack, MoveForward };

// before and after are slot lists in the form Slots returns; frame is the current frame going in
// and frameAfter the frame the step must report.
struct Case {
    const char *name;
    std::vector<int> before;
    int frame;
    Op op;
    std::vector<int> after;
    int frameAfter;
    bool beep;
    const char *message;   // null: none
};

// First and Previous get no pictures, so their result can depend only on the frame passed in; the
// final return is reached only for a value outside the enumerators.
TFrameStep Apply(Op op, TPictureSet &pictures, int frame)
{
    switch (op) {
    case Op::First: return FrameList::First();
    case Op::Previous: return FrameList::Previous(frame);
    case Op::Next: return FrameList::Next(pictures, State, frame);
    case Op::Last: return FrameList::Last(pictures, State);
    case Op::InsertPicked: return FrameList::InsertAfter(pictures, State, frame, Frame(Picked));
    case Op::InsertCancelled: return FrameList::InsertAfter(pictures, State, frame, QImage());
    case Op::Delete: return FrameList::Delete(pictures, State, frame);
    case Op::MoveBack: return FrameList::MoveBack(pictures, State, frame);
    case Op::MoveForward: return FrameList::MoveForward(pictures, State, frame);
    }
    return {};
}

// Compared as Latin-1 text with the step's message; a case with no message expects a null QString.
const char *const Limit = "Only 100 frames allowed for each button type.";
const char *const AtStart = "Image at beginning of list.";
const char *const AtEnd = "Image at end of list.";

} // namespace

TEST(FrameList, ToolsOverStatesOfEveryLength)
{
    // none gives an empty state; hundred fills slots 0..99, and full fills slots 0..100.
    const std::vector<int> none;
    const std::vector<int> one = Ids(0, 0);
    const std::vector<int> five = Ids(0, 4);
    const std::vector<int> hundred = Ids(0, 99);
    const std::vector<int> full = Ids(0, 100);
    // AutoFill can leave frame 0 empty in front of frames 1..3.
    const std::vector<int> gap = std::vector<int>{-1} + Ids(1, 3);

    // Cases run by starting length. For example, "five set new" at frame 2 puts Picked in slot 3,
    // shifts frames 3 and 4 to slots 4 and 5, and reports frame 3. "five delete last" at frame 4
    // leaves {0, 1, 2, 3} and steps back to frame 3, the last one left.
    const Case cases[] = {
        {"empty first", none, 0, Op::First, none, 0, false, nullptr},
        {"empty previous", none, 0, Op::Previous, none, 0, true, nullptr},
        {"empty next", none, 0, Op::Next, none, 0, true, nullptr},
        {"empty last", none, 0, Op::Last, none, 0, false, nullptr},
        {"empty set new", none, 0, Op::InsertPicked, {Picked}, 0, false, nullptr},
        {"empty set new cancelled", none, 0, Op::InsertCancelled, none, 0, false, nullptr},
        {"empty delete", none, 0, Op::Delete, none, 0, false, nullptr},
        {"empty back", none, 0, Op::MoveBack, none, 0, false, AtStart},
        {"empty forward", none, 0, Op::MoveForward, none, 0, false, AtEnd},

        {"one first", one, 0, Op::First, one, 0, false, nullptr},
        {"one previous", one, 0, Op::Previous, one, 0, true, nullptr},
        {"one next", one, 0, Op::Next, one, 0, true, nullptr},
        {"one last", one, 0, Op::Last, one, 0, false, nullptr},
        {"one set new", one, 0, Op::InsertPicked, {0, Picked}, 1, false, nullptr},
        {"one set new cancelled", one, 0, Op::InsertCancelled, one, 0, false, nullptr},
        {"one delete", one, 0, Op::Delete, none, 0, false, nullptr},
        {"one back", one, 0, Op::MoveBack, one, 0, false, AtStart},
        {"one forward", one, 0, Op::MoveForward, one, 0, false, AtEnd},

        {"five first", five, 2, Op::First, five, 0, false, nullptr},
        {"five previous", five, 2, Op::Previous, five, 1, false, nullptr},
        {"five next", five, 2, Op::Next, five, 3, false, nullptr},
        {"five next at end", five, 4, Op::Next, five, 4, true, nullptr},
        {"five last", five, 2, Op::Last, five, 4, false, nullptr},
        {"five set new", five, 2, Op::InsertPicked, {0, 1, 2, Picked, 3, 4}, 3, false, nullptr},
        {"five set new at end", five, 4, Op::InsertPicked, {0, 1, 2, 3, 4, Picked}, 5, false, nullptr},
        {"five set new cancelled", five, 2, Op::InsertCancelled, five, 2, false, nullptr},
        {"five delete", five, 2, Op::Delete, {0, 1, 3, 4}, 2, false, nullptr},
        {"five delete first", five, 0, Op::Delete, {1, 2, 3, 4}, 0, false, nullptr},
        {"five delete last", five, 4, Op::Delete, {0, 1, 2, 3}, 3, false, nullptr},
        {"five back", five, 2, Op::MoveBack, {0, 2, 1, 3, 4}, 1, false, nullptr},
        {"five forward", five, 2, Op::MoveForward, {0, 1, 3, 2, 4}, 3, false, nullptr},
        {"five forward at end", five, 4, Op::MoveForward, five, 4, false, AtEnd},

        {"hundred first", hundred, 57, Op::First, hundred, 0, false, nullptr},
        {"hundred previous", hundred, 99, Op::Previous, hundred, 98, false, nullptr},
        {"hundred previous at 0", hundred, 0, Op::Previous, hundred, 0, true, nullptr},
        {"hundred next from 98", hundred, 98, Op::Next, hundred, 99, false, nullptr},
        {"hundred next from 99", hundred, 99, Op::Next, hundred, 99, true, nullptr},
        {"hundred last", hundred, 0, Op::Last, hundred, 99, false, nullptr},
        {"hundred set new at 99", hundred, 99, Op::InsertPicked, hundred + std::vector<int>{Picked}, 100, false,
         nullptr},
        {"hundred set new at 0", hundred, 0, Op::InsertPicked, std::vector<int>{0, Picked} + Ids(1, 99), 1, false,
         nullptr},
        {"hundred set new cancelled", hundred, 99, Op::InsertCancelled, hundred, 99, false, nullptr},
        {"hundred set new cancelled at 40", hundred, 40, Op::InsertCancelled, hundred, 40, false, nullptr},
        {"hundred delete", hundred, 99, Op::Delete, Ids(0, 98), 98, false, nullptr},
        {"hundred back", hundred, 99, Op::MoveBack, Ids(0, 97) + std::vector<int>{99, 98}, 98, false, nullptr},
        {"hundred back at 0", hundred, 0, Op::MoveBack, hundred, 0, false, AtStart},
        {"hundred forward", hundred, 40, Op::MoveForward, Ids(0, 39) + std::vector<int>{41, 40} + Ids(42, 99), 41,
         false, nullptr},
        {"hundred forward at 99", hundred, 99, Op::MoveForward, hundred, 99, false, AtEnd},

        {"full next from 99", full, 99, Op::Next, full, 99, false, Limit},
        {"full next from 100", full, 100, Op::Next, full, 100, true, nullptr},
        {"full last", full, 0, Op::Last, full, 100, false, nullptr},
        {"full set new", full, 50, Op::InsertPicked, full, 50, false, Limit},
        {"full set new at 100", full, 100, Op::InsertPicked, full, 100, false, Limit},
        {"full delete first", full, 0, Op::Delete, Ids(1, 100), 0, false, nullptr},
        {"full forward at 100", full, 100, Op::MoveForward, full, 100, false, AtEnd},
        {"full back at 100", full, 100, Op::MoveBack, Ids(0, 98) + std::vector<int>{100, 99}, 99, false, nullptr},

        {"gap last", gap, 0, Op::Last, gap, 0, false, nullptr},
        {"gap set new", gap, 0, Op::InsertPicked, std::vector<int>{Picked} + Ids(1, 3), 0, false, nullptr},
        {"gap forward onto nothing", gap, 0, Op::MoveForward, {1, -1, 2, 3}, 1, false, nullptr},
        {"gap back onto nothing", gap, 1, Op::MoveBack, {1, -1, 2, 3}, 0, false, nullptr},
        {"gap delete", gap, 0, Op::Delete, {1, 2, 3}, 0, false, nullptr},
    };
    // Each case builds a fresh set, so no case sees what another changed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPictureSet pictures = StateWith(c.before);
        const TFrameStep step = Apply(c.op, pictures, c.frame);
        EXPECT_EQ(Slots(pictures), c.after);
        EXPECT_EQ(step.frame, c.frameAfter);
        EXPECT_EQ(step.beep, c.beep);
        // The expected message is built from Latin-1 only when one is given, so a case without a
        // message must report an empty step.message.
        EXPECT_EQ(step.message, c.message ? QString::fromLatin1(c.message) : QString());
        // The dialog redraws only when nothing was refused.
        EXPECT_EQ(step.showState, !c.beep && !c.message);
        // Slot 101 is never written, and the other states never change.
        EXPECT_TRUE(pictures.at(State, 101).isNull());
        // The guard frame 900 must still sit alone in psUp, with a run length of 1.
        EXPECT_EQ(Identity(pictures.at(psUp, 0)), 900);
        EXPECT_EQ(pictures.runLength(psUp), 1);
    }
}

// CanInsertAfter answers before the picker opens, so a full state refuses before the author picks
// a picture instead of after.
TEST(FrameList, SetNewIsRefusedBeforePickingOnlyWhenThereIsNoRoom)
{
    // An empty state has room at frame 0.
    const TPictureSet empty = StateWith({});
    EXPECT_TRUE(FrameList::CanInsertAfter(empty, State, 0));
    const TPictureSet hundred = StateWith(Ids(0, 99));
    // A hundred frames still leave room, even after the last one at frame 99.
    EXPECT_TRUE(FrameList::CanInsertAfter(hundred, State, 99));
    const TPictureSet full = StateWith(Ids(0, 100));
    // With slots 0..100 filled there is no room, whichever frame is current.
    EXPECT_FALSE(FrameList::CanInsertAfter(full, State, 0));
    EXPECT_FALSE(FrameList::CanInsertAfter(full, State, 100));
    // An empty frame 0 takes the picture even when frame 100 is filled behind a gap.
    const TPictureSet gapFull = StateWith(std::vector<int>{-1} + Ids(1, 100));
    // Frames 1..100 are filled, but empty frame 0 can take the picture without shifting, as "gap
    // set new" shows when it fills slot 0 and keeps frame 0.
    EXPECT_TRUE(FrameList::CanInsertAfter(gapFull, State, 0));
}
