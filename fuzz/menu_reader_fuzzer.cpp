// Fuzz target: a menu file read the way both programs read it (the editor stops at the first
// damaged picture, the runtime reads on), from memory.
#include "MsgBoxProvider.h"
#include "mdlfilebin.h"

#include <cstddef>
#include <cstdint>

namespace {

// Refused headers show a box; answer it without keeping a record of every one.
class TQuietBoxes : public IMsgBoxProvider {
public:
    int show(const TMsgBoxRequest &) override { return 1; }
};

void ReadOnce(const QByteArray &bytes, bool editorPolicy)
{
    FileError = 0;
    MenuFileStream = TFileStream::fromBytes(bytes);
    if (ReadMenuHeader()) {
        TAVMenu menu;
        TMenuLook look;
        TMenuReadOptions options;
        options.StopAtFirstBadPicture = editorPolicy;
        TMenuReadResult result;
        ReadMenuBody(menu, look, options, result);
        if (menu.ButtonCount < 0 || menu.ButtonCount > MaxButtons)
            __builtin_trap();
        if (result.PicturesRead < 0 || (result.PictureCount >= 0 && result.PicturesRead > result.PictureCount))
            __builtin_trap();
    }
    CloseMenuFile();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TQuietBoxes boxes;
    SetMsgBoxProvider(&boxes);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReadOnce(bytes, true);
    ReadOnce(bytes, false);
    return 0;
}
