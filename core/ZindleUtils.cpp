#include "ZindleUtils.h"

#include "DebugTrace.h"
#include "FolderBrowser.h"
#include "MsgBoxProvider.h"

#include <array>
#include <cstdint>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Message box
// ---------------------------------------------------------------------------------------------

namespace {
std::function<bool()> boxesSilenced;

// The answer of a box nobody saw: the button that starts nothing.
int unseenAnswer(int buttons)
{
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

QString StandardCaption(int kind)
{
    switch (kind) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    default: return QString();
    }
}
} // namespace

QString MessageText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString StoredLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

int MsgBox(const QString &text, int kind, int buttons, const QString &caption, int defaultButton,
           int helpContext)
{
    TMsgBoxRequest request;
    request.text = MessageText(text);
    request.kind = kind;
    request.buttons = buttons;
    request.caption = caption.isEmpty() ? StandardCaption(kind) : caption;
    request.defaultButton = defaultButton;
    request.helpContext = helpContext;
    if (boxesSilenced && boxesSilenced()) {
        OutputDebugString(QStringLiteral("MsgBox not shown (the run is ending): ") + request.caption
                          + QStringLiteral(": ") + request.text);
        return unseenAnswer(buttons);
    }
    OutputDebugString(QStringLiteral("MsgBox: ") + request.caption + QStringLiteral(": ") + request.text);
    const int result = MsgBoxProvider().show(request);
    OutputDebugString(QStringLiteral("MsgBox answer: ") + QString::number(result));
    return result;
}

void SetMsgBoxSilenced(std::function<bool()> silenced)
{
    boxesSilenced = std::move(silenced);
}

int MsgBox(const QByteArray &text, int kind, int buttons, const QString &caption, int defaultButton,
           int helpContext)
{
    return MsgBox(FromAnsi(text), kind, buttons, caption, defaultButton, helpContext);
}

// ---------------------------------------------------------------------------------------------
// Palette and colours
// ---------------------------------------------------------------------------------------------

namespace {
constexpr TColor Rgb(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

// The 16-colour palette, $00BBGGRR.
constexpr std::array<TColor, 16> Palette = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),     Rgb(0, 255, 0),     Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),   Rgb(255, 255, 255),
};

// System colours by their index (a colour value $800000nn names index nn). There is no system
// to ask on every platform, so the programs use the default colours of the standard Windows
// scheme (Windows 7 and later): button faces and menus 240,240,240, window background white,
// highlight 51,153,255 and so on. Indices past the table answer black, as the system does.
constexpr std::array<TColor, 31> SystemColours = {
    Rgb(200, 200, 200), // 0 scroll bar
    Rgb(0, 0, 0),       // 1 desktop background
    Rgb(153, 180, 209), // 2 active caption
    Rgb(191, 205, 219), // 3 inactive caption
    Rgb(240, 240, 240), // 4 menu
    Rgb(255, 255, 255), // 5 window
    Rgb(100, 100, 100), // 6 window frame
    Rgb(0, 0, 0),       // 7 menu text
    Rgb(0, 0, 0),       // 8 window text
    Rgb(0, 0, 0),       // 9 caption text
    Rgb(180, 180, 180), // 10 active border
    Rgb(244, 247, 252), // 11 inactive border
    Rgb(171, 171, 171), // 12 application workspace
    Rgb(51, 153, 255),  // 13 highlight
    Rgb(255, 255, 255), // 14 highlight text
    Rgb(240, 240, 240), // 15 button face
    Rgb(160, 160, 160), // 16 button shadow
    Rgb(109, 109, 109), // 17 grey text
    Rgb(0, 0, 0),       // 18 button text
    Rgb(0, 0, 0),       // 19 inactive caption text
    Rgb(255, 255, 255), // 20 button highlight
    Rgb(105, 105, 105), // 21 3-D dark shadow
    Rgb(227, 227, 227), // 22 3-D light
    Rgb(0, 0, 0),       // 23 tooltip text
    Rgb(255, 255, 225), // 24 tooltip background
    Rgb(0, 0, 0),       // 25 (unused)
    Rgb(0, 102, 204),   // 26 hot-tracked item
    Rgb(185, 209, 234), // 27 active caption gradient
    Rgb(215, 228, 242), // 28 inactive caption gradient
    Rgb(51, 153, 255),  // 29 menu highlight
    Rgb(240, 240, 240), // 30 menu bar
};
} // namespace

TColor QBColor(int index)
{
    DebugLog(QStringLiteral("QBColor Called for: ") + QString::number(index));
    if (index < 1 || index > 15)
        return 0;
    return Palette[size_t(index)];
}

std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    return ((colour >> 16) & 0xFF) | (((colour >> 8) & 0xFF) << 8) | ((colour & 0xFF) << 16);
}

TColor ColorToRGB(TColor colour)
{
    const auto value = std::uint32_t(colour);
    // The top bit marks a system colour: older files have the top byte $80, newer ones $FF.
    if (value & 0x80000000u) {
        const std::uint32_t index = value & 0xFF;
        return index < SystemColours.size() ? SystemColours[index] : 0;
    }
    return TColor(value & 0x00FFFFFFu);
}

// ---------------------------------------------------------------------------------------------
// Integer text and trace
// ---------------------------------------------------------------------------------------------

bool IsNumeric(const QString &text)
{
    std::int32_t value = 0;
    return NumericValue(text, value);
}

bool NumericValue(const QString &text, std::int32_t &result)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;   // no digits
    // Hexadecimal texts may use all 32 bits ($FFFFFFFF is -1); decimal ones must fit the signed range.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + std::uint64_t(digit);
        if (value > limit)
            return false;
    }
    // Hexadecimal texts fill the 32 bits as they stand; the sign then negates what they give.
    const std::int64_t magnitude = hex ? std::int64_t(std::int32_t(std::uint32_t(value))) : std::int64_t(value);
    result = std::int32_t(std::uint32_t(negative ? -magnitude : magnitude));
    return true;
}

void DebugLog(const QString &text, int number)
{
    const QString body = text.isEmpty() ? QString::number(number) : text;
    OutputDebugString(QStringLiteral("**** ") + body + QStringLiteral(" **** "));
}

// ---------------------------------------------------------------------------------------------
// Folder picker
// ---------------------------------------------------------------------------------------------

bool BrowseForFolder(void * /*owner: the browser belongs to the active window*/, const QString &title,
                     QString &path)
{
    TFolderBrowseRequest request;
    request.title = title;
    request.initialPath = path;
    QString chosen;
    if (!FolderBrowser().browse(request, chosen) || chosen.isEmpty())
        return false;
    // The chosen folder without a trailing separator, except for a root such as 'C:\' or '/'.
    while (chosen.size() > 1 && (chosen.endsWith(QLatin1Char('\\')) || chosen.endsWith(QLatin1Char('/')))) {
        if (chosen.size() == 3 && chosen[1] == QLatin1Char(':'))
            break;
        chosen.chop(1);
    }
    path = chosen.left(260);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Windows-1252 text
// ---------------------------------------------------------------------------------------------

namespace {
// Bytes 0x80..0x9F. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the control characters of the same value, as the system's converter does, so that
// every byte survives a round trip.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ToAnsiChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

QString FromAnsi(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? HighTable[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray ToAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one unmappable character, not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(c.isSurrogate() ? '?' : ToAnsiChar(c.unicode()));
    }
    return out;
}

bool SpelledInAnsi(const QString &text)
{
    return FromAnsi(ToAnsi(text)) == text;
}
