// The editor's settings file: the input is read as the file over a first run's values. Every
// value read lies in its range, and what the editor would write back reads as the same values
// and is written again byte for byte.
#include "editorsettings.h"

#include <QByteArray>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace {

bool InRanges(const TEditorSettings &s)
{
    for (TColor colour : s.CustomColours)
        if (colour < 0 || colour > MaxCustomColour)
            return false;
    for (int flag : s.TipFlags)
        if (flag != 0 && flag != 1)
            return false;
    auto breaks = [](const QString &folder) { return folder.isEmpty() || folder.contains('\n') || folder.contains('\r'); };
    if (breaks(s.MenuListFolder) || breaks(s.LastPictureFolder))
        return false;
    auto coordinate = [](int v) { return v >= MinWindowCoordinate && v <= MaxWindowCoordinate; };
    auto side = [](int v) { return v >= 1 && v <= MaxWindowSide; };
    return coordinate(s.BrowserLeft) && coordinate(s.BrowserTop) && side(s.BrowserWidth) && side(s.BrowserHeight)
           && s.GridSize >= MinGridSize && s.GridSize <= MaxGridSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TEditorSettings defaults = DefaultEditorSettings(QStringLiteral("/opt/vireldo/"), QSize(1280, 1024));
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));

    TEditorSettings first = defaults;
    ReadEditorSettings(text, first);
    if (!InRanges(first))
        __builtin_trap();
    const QByteArray saved = EditorSettingsText(first);

    TEditorSettings second = defaults;
    ReadEditorSettings(saved, second);
    if (!(second == first) || EditorSettingsText(second) != saved)
        __builtin_trap();
    return 0;
}
