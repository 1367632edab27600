// The menu file layout: the order of the values of a menu file, read by both programs and
// written by the editor. No value carries a name, so reader and writer are kept side by side
// here and walk the same list.
//
// Reading stops at the first damaged value: nothing in the file resynchronises, so every value
// after a wrong tag or a short read would be taken from the wrong place. Whatever was read
// before stays in the record; nothing is ever indexed with a number taken from the file
// without a range check.
#include "mdlfilebin.h"

#include "BlockCodec.h"
#include "CodecWorkers.h"
#include "ZindleUtils.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int MaxImageRecords = 32767;   // the header's image count is a signed 16-bit number
constexpr int MaxShapeSide = 9999;       // the shape string writes sizes as four digits

// --- reading ---------------------------------------------------------------------------------

// Each reader returns false, without reading, once the file is damaged, and false when the
// value it reads is itself damaged; the caller then keeps the field as it was.
bool readText(QByteArray &out)
{
    if (FileError)
        return false;
    QByteArray text;
    ReadTaggedString(text);
    if (FileError)
        return false;
    out = text;
    return true;
}

bool readInt(std::int32_t &out)
{
    if (FileError)
        return false;
    const std::int32_t value = ReadTaggedInt();
    if (FileError)
        return false;
    out = value;
    return true;
}

bool readLong(std::int32_t &out)
{
    if (FileError)
        return false;
    const std::int32_t value = ReadTaggedLong();
    if (FileError)
        return false;
    out = value;
    return true;
}

// A style flag of the file: only exactly -1 sets it.
bool readStyleFlag(bool &out)
{
    std::int32_t value = 0;
    if (!readInt(value))
        return false;
    out = value == -1;
    return true;
}

// A colour stored as red, green, blue; the low byte of each value counts.
bool readColour(TColor &out)
{
    std::int32_t red = 0, green = 0, blue = 0;
    if (!readInt(red) || !readInt(green) || !readInt(blue))
        return false;
    out = (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
    return true;
}

// Name (text), size (long), bold, italic, underline.
void readFont(TFontValues &font)
{
    readText(font.Name);
    readLong(font.Size);
    readStyleFlag(font.Bold);
    readStyleFlag(font.Italic);
    readStyleFlag(font.Underline);
}

// Visibility and caption animation: any value other than 0 is set.
bool readSwitch(bool &out)
{
    std::int32_t value = 0;
    if (!readInt(value))
        return false;
    out = value != 0;
    return true;
}

// The editor offers palette indexes 9..14; anything outside the palette's 1..15 means none.
std::int32_t normaliseTransparentIndex(std::int32_t index)
{
    return index >= 1 && index <= 15 ? index : -1;
}

void readMenuValues(TAVMenu &menu, TMenuLook &look)
{
    std::int32_t value = 0;
    bool flag = false;

    readText(menu.MenuCaption);                    // 1
    readInt(menu.Placement);                       // 2
    readText(menu.DefaultText);                    // 3
    readFont(look.AccessoryFont);                  // 4-8
    readColour(look.AccessoryColour);              // 9-11
    readInt(look.AccessoryLeft);                   // 12-15
    readInt(look.AccessoryTop);
    readInt(look.AccessoryWidth);
    readInt(look.AccessoryHeight);
    readInt(look.AccessoryAlignment);              // 16, as stored
    readSwitch(look.TimeVisible);                  // 17
    readSwitch(look.DateVisible);                  // 18
    readColour(look.ClockColour);                  // 19-21
    readInt(look.TimeLeft);                        // 22-25
    readInt(look.TimeTop);
    readInt(look.DateLeft);
    readInt(look.DateTop);
    readInt(menu.InitialButton);                   // 26
    if (readInt(value))                            // 27
        menu.TransparentColour = normaliseTransparentIndex(value);
    readInt(look.AccessoryImageLeft);              // 28-29
    readInt(look.AccessoryImageTop);
    readInt(menu.AnimationRate);                   // 30
    if (readSwitch(flag))                          // 31
        menu.AnimateCaption = flag ? 1 : 0;
    readText(look.ShapeString);                    // 32
    readFont(look.TimeFont);                       // 33-37
    readFont(look.DateFont);                       // 38-42
    readInt(menu.ShadowOffset);                    // 43
    readColour(look.ShadowColour);                 // 44-46
    if (FileMajor != 6) {                          // 47-50: reserved, read and ignored
        QByteArray reserved;
        for (int i = 0; i < 4; ++i)
            readText(reserved);
    }
}

void setStyleBit(std::uint8_t &style, std::uint8_t bit, bool set)
{
    style = set ? std::uint8_t(style | bit) : std::uint8_t(style & ~bit);
}

// What a version-6 file's buttons take for the values it does not carry.
void applyVersion6Defaults(TAVButton &button)
{
    button.FontName = "Arial";
    button.FontSize = 10;
    button.FontColour = 0;
    button.Alignment = taLeftJustify;
    button.FontStyle = 0;
    button.RequireViewer = 0;
    button.RequiredViewer.clear();
    button.RequiredVersion.clear();
    button.VersionOrLater = 0;
}

void readButtonValues(TAVButton &button, QPoint &position)
{
    std::int32_t value = 0;
    bool flag = false;

    readText(button.Command);                      // 1
    readText(button.Arguments);                    // 2
    readText(button.AccessoryText);                // 3
    if (readInt(value))                            // 4
        position.setX(value);
    if (readInt(value))                            // 5
        position.setY(value);
    readInt(button.MinimizeMenu);                  // 6
    readInt(button.ExitMenu);                      // 7
    readInt(button.AnimationMode);                 // 8
    readText(button.ShortcutKey);                  // 9
    readInt(button.MaximizeWindow);                // 10
    readInt(button.RestoreMenu);                   // 11
    readInt(button.ButtonType);                    // 12
    readText(button.Caption);                      // 13
    readInt(button.Width);                         // 14
    readInt(button.Height);                        // 15
    if (FileError)
        return;
    if (FileMajor == 6) {
        applyVersion6Defaults(button);
        return;
    }
    readText(button.FontName);                     // 16
    readInt(button.FontSize);                      // 17: a TagInt, unlike the menu's sizes
    readInt(button.FontColour);                    // 18: the whole colour value
    if (readInt(value) && value >= taLeftJustify && value <= taCenter)   // 19
        button.Alignment = std::uint8_t(value);
    if (readStyleFlag(flag))                       // 20-22
        setStyleBit(button.FontStyle, fsBold, flag);
    if (readStyleFlag(flag))
        setStyleBit(button.FontStyle, fsItalic, flag);
    if (readStyleFlag(flag))
        setStyleBit(button.FontStyle, fsUnderline, flag);
    readInt(button.RequireViewer);                 // 23
    readText(button.RequiredViewer);               // 24
    readText(button.RequiredVersion);              // 25
    readInt(button.VersionOrLater);                // 26
}

// One image record of a menu read. Its head and block are read in file order on the reading
// thread; a compressed block is inflated by a codec worker; the picture is stored in file order.
struct TPictureRecord {
    TImageRecordHead head;
    bool damaged = false;
    QImage picture;                          // a raw block's, read with the record
    QByteArray fourthBytes;
    std::unique_ptr<TBlockDecoder> decoder;  // a compressed block's, inflated by the work
};

// Reads record n's head and block; a damaged record is marked so. Every check of sizes, lengths
// and the budget is made here, before anything is inflated.
TPictureRecord readPictureRecord(bool raw, TPixelBudget &budget)
{
    TPictureRecord record;
    if (!ReadImageRecordHead(record.head)) {
        record.damaged = true;
        return record;
    }
    if (raw) {
        record.damaged = !ReadPixelBlock(*MenuFileStream, true, record.picture,
                                         TBlockReadExtras{&budget, &record.fourthBytes});
    } else {
        record.decoder = std::make_unique<TBlockDecoder>();
        record.damaged = !record.decoder->read(*MenuFileStream, &budget);
    }
    // A record without a picture slot is damage although its block was whole (and consumed).
    if (record.damaged || !record.head.validSlot()) {
        record.damaged = true;
        record.decoder.reset();
    }
    return record;
}

void readPictures(TAVMenu &menu, const TMenuReadOptions &options, TMenuReadResult &result,
                  bool &damaged)
{
    const int count = result.PictureCount;
    const bool raw = options.RawPictures || FileMajor == 6;
    const bool keepFourthBytes = !options.StorePicture;
    TPixelBudget budget;   // one for all the blocks of this read
    int delivered = 0;
    // Records are stored (or found damaged) strictly in file order, whichever block is inflated
    // first; the editor stops at the first damaged one, the runtime reads on past it.
    TOrderedJobs<TPictureRecord> records(
        raw ? 1 : count,
        [keepFourthBytes](TPictureRecord &record) { return record.decoder->decode(keepFourthBytes); },
        [&](TPictureRecord &record, bool worked) {
            const int n = ++delivered;
            if (record.decoder) {
                record.picture = record.decoder->picture;
                record.fourthBytes = record.decoder->fourthBytes;
                record.decoder.reset();
            }
            if (record.damaged || !worked || record.picture.isNull()) {
                damaged = true;
                if (result.FirstBadPicture == 0)
                    result.FirstBadPicture = n;
                return !options.StopAtFirstBadPicture;
            }
            ++result.PicturesRead;
            const TImageRecordHead &at = record.head;
            if (options.StorePicture)
                options.StorePicture(at.button, at.state, at.frame, record.picture);
            else
                menu.Buttons[at.button].Pictures.set(at.state, at.frame, record.picture, record.fourthBytes);
            return true;
        });
    for (int n = 1; n <= count && !records.stopped(); ++n) {
        TPictureRecord record = readPictureRecord(raw, budget);
        const bool framingLost = record.damaged
            && (options.StopAtFirstBadPicture || !MenuFileStream || MenuFileStream->atEnd());
        const bool needsWork = record.decoder != nullptr;
        records.add(std::move(record), needsWork);
        // After a damaged record the editor reads no further, and past the end of the file
        // nothing more can be read.
        if (framingLost)
            break;
    }
    records.finish();
}

// --- writing ---------------------------------------------------------------------------------

// Each of red, green and blue as (colour div 256^k) and 255; system colours resolve first.
void writeColour(TColor colour)
{
    const std::int32_t value = ColorToRGB(colour);
    WriteTagged(TagInt, value & 0xFF);
    WriteTagged(TagInt, (value / 256) & 0xFF);
    WriteTagged(TagInt, (value / 65536) & 0xFF);
}

void writeStyleFlag(bool set)
{
    WriteTagged(TagInt, set ? -1 : 0);
}

void writeFont(const TFontValues &font)
{
    WriteTagged(TagString, 0, font.Name);
    WriteTagged(TagLong, font.Size);
    writeStyleFlag(font.Bold);
    writeStyleFlag(font.Italic);
    writeStyleFlag(font.Underline);
}

int buttonCountOf(const TAVMenu &menu)
{
    return std::clamp(menu.ButtonCount, 0, MaxButtons);
}

void writeMenuValues(const TAVMenu &menu, const TMenuLook &look, TMenuWriteKind kind)
{
    const std::int32_t transparent = normaliseTransparentIndex(menu.TransparentColour);

    WriteTagged(TagString, 0, menu.MenuCaption);                   // 1
    WriteTagged(TagInt, menu.Placement);                           // 2
    WriteTagged(TagString, 0, menu.DefaultText);                   // 3
    writeFont(look.AccessoryFont);                                 // 4-8
    writeColour(look.AccessoryColour);                             // 9-11
    WriteTagged(TagInt, look.AccessoryLeft);                       // 12-15
    WriteTagged(TagInt, look.AccessoryTop);
    WriteTagged(TagInt, look.AccessoryWidth);
    WriteTagged(TagInt, look.AccessoryHeight);
    WriteTagged(TagInt, look.AccessoryAlignment);                  // 16
    WriteTagged(TagInt, look.TimeVisible ? 1 : 0);                 // 17
    WriteTagged(TagInt, look.DateVisible ? 1 : 0);                 // 18
    writeColour(look.ClockColour);                                 // 19-21
    WriteTagged(TagInt, look.TimeLeft);                            // 22-25
    WriteTagged(TagInt, look.TimeTop);
    WriteTagged(TagInt, look.DateLeft);
    WriteTagged(TagInt, look.DateTop);
    WriteTagged(TagInt, menu.InitialButton);                       // 26
    WriteTagged(TagInt, transparent);                              // 27
    WriteTagged(TagInt, look.AccessoryImageLeft);                  // 28-29
    WriteTagged(TagInt, look.AccessoryImageTop);
    WriteTagged(TagInt, menu.AnimationRate);                       // 30
    WriteTagged(TagInt, menu.AnimateCaption ? 1 : 0);              // 31
    QByteArray shape;                                              // 32
    if (kind == TMenuWriteKind::MenuFile)
        MakeShapeString(menu.background(), transparent, shape, menu.Buttons[0].Pictures.fourthBytes(psUp, 0));
    else
        shape = "null";
    WriteTagged(TagString, 0, shape);
    writeFont(look.TimeFont);                                      // 33-37
    writeFont(look.DateFont);                                      // 38-42
    WriteTagged(TagInt, menu.ShadowOffset);                        // 43
    writeColour(look.ShadowColour);                                // 44-46
    for (int i = 0; i < 4; ++i)                                    // 47-50
        WriteTagged(TagString, 0, QByteArray());
}

void writeButtonValues(const TAVButton &button, const QPoint &position)
{
    WriteTagged(TagString, 0, button.Command);                     // 1
    WriteTagged(TagString, 0, button.Arguments);                   // 2
    WriteTagged(TagString, 0, button.AccessoryText);               // 3
    WriteTagged(TagInt, position.x());                             // 4
    WriteTagged(TagInt, position.y());                             // 5
    WriteTagged(TagInt, button.MinimizeMenu);                      // 6
    WriteTagged(TagInt, button.ExitMenu);                          // 7
    WriteTagged(TagInt, button.AnimationMode);                     // 8
    WriteTagged(TagString, 0, button.ShortcutKey);                 // 9
    WriteTagged(TagInt, button.MaximizeWindow);                    // 10
    WriteTagged(TagInt, button.RestoreMenu);                       // 11
    WriteTagged(TagInt, button.ButtonType);                        // 12
    WriteTagged(TagString, 0, button.Caption);                     // 13
    WriteTagged(TagInt, button.Width);                             // 14
    WriteTagged(TagInt, button.Height);                            // 15
    WriteTagged(TagString, 0, button.FontName);                    // 16
    WriteTagged(TagInt, button.FontSize);                          // 17
    WriteTagged(TagInt, button.FontColour);                        // 18
    WriteTagged(TagInt, button.Alignment);                         // 19
    writeStyleFlag(button.FontStyle & fsBold);                     // 20-22
    writeStyleFlag(button.FontStyle & fsItalic);
    writeStyleFlag(button.FontStyle & fsUnderline);
    WriteTagged(TagInt, button.RequireViewer);                     // 23
    WriteTagged(TagString, 0, button.RequiredViewer);              // 24
    WriteTagged(TagString, 0, button.RequiredVersion);             // 25
    WriteTagged(TagInt, button.VersionOrLater);                    // 26
}

// The walk over the stored pictures: every record 0..100 that is not a standard push button,
// each state, frames 0, 1, ... up to the first gap.
template <typename Visit>
void walkPictures(const TAVMenu &menu, Visit visit)
{
    for (int b = 0; b <= MaxButtons; ++b) {
        const TAVButton &button = menu.Buttons[b];
        if (button.ButtonType == btWindows)
            continue;
        for (int state = 0; state < PictureStates; ++state) {
            const int frames = button.Pictures.runLength(state);
            for (int frame = 0; frame < frames; ++frame)
                visit(b, state, frame, button.Pictures.at(state, frame), button.Pictures.fourthBytes(state, frame));
        }
    }
}

// One image record of a menu save: its head, and its block compressed by a codec worker.
struct TPictureBlock {
    std::array<unsigned char, 8> head{};
    TBlockEncoder encoder;
};

// The image records of a menu file in the walk's order, their blocks compressed on every core:
// the same bytes as one WriteMenuImage after the other. The first failure (zlib, memory, the
// stream) sets FileError and ends the writing.
void writeCompressedPictures(const TAVMenu &menu, int pictureCount)
{
    TOrderedJobs<TPictureBlock> blocks(
        pictureCount, [](TPictureBlock &block) { return block.encoder.encode(); },
        [](TPictureBlock &block, bool worked) {
            if (!worked || !MenuFileStream || !MenuFileStream->write(block.head.data(), block.head.size())
                || !MenuFileStream->write(block.encoder.block().constData(), block.encoder.block().size())) {
                FileError = 1;
                return false;
            }
            return true;
        },
        [](const TPictureBlock &block) { return std::size_t(block.encoder.block().size()); });
    walkPictures(menu, [&blocks](int b, int state, int frame, const QImage &picture, const QByteArray &fourthBytes) {
        if (blocks.stopped())
            return;
        TPictureBlock block;
        block.head = ImageRecordHeadBytes(1, std::uint8_t(b), std::uint8_t(state), frame);
        block.encoder = TBlockEncoder(picture, fourthBytes);
        blocks.add(std::move(block));
    });
    blocks.finish();
}

} // namespace

void ReadMenuBody(TAVMenu &menu, TMenuLook &look, const TMenuReadOptions &options, TMenuReadResult &result)
{
    result = TMenuReadResult();
    result.PictureCount = FileImageCount;
    // This reader learns its own damage; an error the caller met before stays set afterwards.
    const std::uint8_t earlierError = FileError;
    FileError = 0;
    bool damaged = false;

    const int buttonCount = FileButtonCount;
    menu.ButtonCount = 0;
    if (buttonCount > MaxButtons || !MenuFileStream) {
        FileError = 1;
        FileError |= earlierError;
        return;
    }

    readMenuValues(menu, look);
    for (int b = 1; b <= buttonCount && !FileError; ++b) {
        if (options.BeforeButton)
            options.BeforeButton(b);
        // Only buttons whose controls were made count as buttons of the menu.
        menu.ButtonCount = b;
        readButtonValues(menu.Buttons[b], look.ButtonPos[b]);
    }
    damaged = FileError != 0;
    if (!damaged)
        readPictures(menu, options, result, damaged);

    FileError = (damaged || earlierError) ? 1 : 0;
}

int CountMenuPictures(const TAVMenu &menu)
{
    int count = 0;
    walkPictures(menu, [&count](int, int, int, const QImage &, const QByteArray &) { ++count; });
    return count;
}

QString MenuSaveRefusal(const TAVMenu &menu, TMenuWriteKind kind)
{
    if (kind != TMenuWriteKind::SnapshotWithoutPictures && CountMenuPictures(menu) > MaxImageRecords)
        return QStringLiteral("This menu holds more than 32,767 pictures and cannot be saved.");
    if (kind == TMenuWriteKind::MenuFile && normaliseTransparentIndex(menu.TransparentColour) > 0) {
        const QImage &background = menu.background();
        if (background.width() > MaxShapeSide || background.height() > MaxShapeSide)
            return QStringLiteral("The background picture is wider or higher than 9999 pixels, "
                                  "which a menu with a transparent colour cannot store.");
    }
    return QString();
}

void WriteMenuBody(const TAVMenu &menu, const TMenuLook &look, TMenuWriteKind kind)
{
    // Callers ask MenuSaveRefusal before opening the file; a menu that cannot be stored is never
    // written half-way, and the file it would have replaced stays as it was.
    if (!MenuSaveRefusal(menu, kind).isEmpty()) {
        FileError = 1;
        AbandonMenuFile();
        return;
    }
    // This writer learns its own failures; an error the caller met before stays set afterwards.
    const std::uint8_t earlierError = FileError;
    FileError = 0;
    const bool withPictures = kind != TMenuWriteKind::SnapshotWithoutPictures;
    const int buttonCount = buttonCountOf(menu);
    const int pictureCount = withPictures ? CountMenuPictures(menu) : -1;

    WriteMenuHeader(std::uint8_t(buttonCount), std::int16_t(pictureCount));
    writeMenuValues(menu, look, kind);
    for (int b = 1; b <= buttonCount; ++b)
        writeButtonValues(menu.Buttons[b], look.ButtonPos[b]);
    if (kind == TMenuWriteKind::MenuFile)
        writeCompressedPictures(menu, pictureCount);
    else if (withPictures)
        walkPictures(menu, [](int b, int state, int frame, const QImage &picture, const QByteArray &fourthBytes) {
            WriteMenuImage(1, std::uint8_t(b), std::uint8_t(state), true, picture, frame, fourthBytes);
        });
    if (!FileError)
        WriteEndByte();
    // A file that failed is dropped here, so that whatever the caller does next it never
    // replaces the old one.
    if (FileError)
        AbandonMenuFile();
    FileError |= earlierError;
}
