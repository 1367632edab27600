/*
 * Turns any font name a menu gives into a family that is installed. It tries the name itself, then
 * the metric twin listed in the table, then the plain faces of the name's kind, then the desktop's
 * own face. Installed families are read once into a hash keyed by lower-case name, so every lookup
 * ignores case and returns the family as the database spells it. The table serves both the twin
 * lookup and the kind guess, so a listed name always takes its kind from the table and never from
 * its words.
 */
#include "FontSubstitution.h"

#include <QFontDatabase>
#include <QHash>

#include <iterator>

namespace {

using K = TFontKind;

// Windows faces a menu may name. Symbol and script faces are listed so that they are known:
// their kind is the plain face that replaces them.
constexpr TFontSubstitute Table[] = {
    {"Arial", "Liberation Sans", K::Sans},
    {"Arial Narrow", "Liberation Sans Narrow", K::Sans},
    {"Helvetica", "Liberation Sans", K::Sans},
    {"Times New Roman", "Liberation Serif", K::Serif},
    {"Times", "Liberation Serif", K::Serif},
    {"Courier New", "Liberation Mono", K::Mono},
    {"Courier", "Liberation Mono", K::Mono},
    {"Calibri", "Carlito", K::Sans},
    {"Cambria", "Caladea", K::Serif},
    {"Arial Black", nullptr, K::Sans},
    {"Century Gothic", nullptr, K::Sans},
    {"Comic Sans MS", nullptr, K::Sans},
    {"Franklin Gothic Medium", nullptr, K::Sans},
    {"Gill Sans MT", nullptr, K::Sans},
    {"Impact", nullptr, K::Sans},
    {"Lucida Sans", nullptr, K::Sans},
    {"Lucida Sans Unicode", nullptr, K::Sans},
    {"Microsoft Sans Serif", nullptr, K::Sans},
    {"MS Sans Serif", nullptr, K::Sans},
    {"Segoe UI", nullptr, K::Sans},
    {"System", nullptr, K::Sans},
    {"Tahoma", nullptr, K::Sans},
    {"Trebuchet MS", nullptr, K::Sans},
    {"Verdana", nullptr, K::Sans},
    {"Book Antiqua", nullptr, K::Serif},
    {"Bookman Old Style", nullptr, K::Serif},
    {"Century Schoolbook", nullptr, K::Serif},
    {"Garamond", nullptr, K::Serif},
    {"Georgia", nullptr, K::Serif},
    {"MS Serif", nullptr, K::Serif},
    {"Palatino Linotype", nullptr, K::Serif},
    {"Consolas", nullptr, K::Mono},
    {"Fixedsys", nullptr, K::Mono},
    {"Lucida Console", nullptr, K::Mono},
    {"Terminal", nullptr, K::Mono},
    // Symbol and script faces: never drawn with a stand-in of their own kind.
    {"Symbol", nullptr, K::Sans},
    {"Wingdings", nullptr, K::Sans},
    {"Wingdings 2", nullptr, K::Sans},
    {"Wingdings 3", nullptr, K::Sans},
    {"Webdings", nullptr, K::Sans},
    {"Marlett", nullptr, K::Sans},
    {"Monotype Corsiva", nullptr, K::Sans},
    {"Brush Script MT", nullptr, K::Sans},
    {"Lucida Handwriting", nullptr, K::Sans},
    {"Mistral", nullptr, K::Sans},
};

// A straight scan that compares whole names without regard to case, so "arial" finds "Arial" but
// never "Arial Narrow". The pointer goes into the static table and stays valid for the program's
// life; an unknown name gives nullptr.
const TFontSubstitute *tableEntry(const QString &name)
{
    for (const TFontSubstitute &entry : Table)
        if (name.compare(QLatin1String(entry.windowsName), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The installed families by their lower-case name; read once (fonts do not come and go while
// a program runs).
const QHash<QString, QString> &installedFamilies()
{
    // The function-local static is built on the first call only, so that call must come after the
    // application object exists. Two families that differ only in case share one key, and the one
    // inserted later wins.
    static const QHash<QString, QString> families = [] {
        QHash<QString, QString> byName;
        for (const QString &family : QFontDatabase::families())
            byName.insert(family.toLower(), family);
        return byName;
    }();
    return families;
}

// Gives the installed spelling, or an empty string when the name is not installed; every caller
// tests isEmpty.
QString installed(const QString &name)
{
    return installedFamilies().value(name.toLower());
}

// Rule 1 uses this to reject symbol faces that happen to be installed.
bool drawsLatin(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

// Matches substrings without regard to case, so "Lucida Sans Typewriter" holds both "sans" and
// "typewriter".
bool hasWord(const QString &name, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

const TFontSubstitute *FontSubstitutes(int &count)
{
    // The count comes from the array's size at compile time, so table entries can be added without
    // touching this.
    count = int(std::size(Table));
    return Table;
}

QStringList PlainFontFamilies(TFontKind kind)
{
    // Sans breaks out to the final return, so a value outside the three kinds also gets the sans
    // list.
    switch (kind) {
    case TFontKind::Serif:
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif"),
                QStringLiteral("Tinos"), QStringLiteral("FreeSerif"), QStringLiteral("Nimbus Roman")};
    case TFontKind::Mono:
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
                QStringLiteral("Cousine"), QStringLiteral("FreeMono"), QStringLiteral("Nimbus Mono PS")};
    case TFontKind::Sans:
        break;
    }
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Arimo"), QStringLiteral("FreeSans"), QStringLiteral("Nimbus Sans")};
}

TFontKind FontKindOfName(const QString &windowsName)
{
    if (const TFontSubstitute *entry = tableEntry(windowsName))
        return entry->kind;
    // The order of tests decides mixed names: "Lucida Sans Typewriter" and "DejaVu Sans Mono" are
    // mono, because mono is tested first, and "Noto Sans Serif" is sans, because sans is tested
    // before serif.
    if (hasWord(windowsName, {"mono", "courier", "console", "typewriter", "fixed", "terminal"}))
        return TFontKind::Mono;
    if (hasWord(windowsName, {"sans"}))
        return TFontKind::Sans;
    if (hasWord(windowsName, {"serif", "roman", "times", "georgia", "garamond", "antiqua", "bookman", "palatino",
                              "schoolbook", "baskerville", "bodoni", "century"}))
        return TFontKind::Serif;
    // Empty names and names with none of the words, such as "Futura", end here as sans.
    return TFontKind::Sans;
}

QString SubstituteFontFamily(const QString &windowsName)
{
    // Trimming lets " Arial " match. An empty or blank name skips rules 1 and 2 and goes straight
    // to the sans plain faces.
    const QString name = windowsName.trimmed();
    if (!name.isEmpty()) {
        const QString exact = installed(name);
        if (!exact.isEmpty() && drawsLatin(exact))
            return exact;
        // Unlike the exact name, the twin is not tested for Latin letters.
        if (const TFontSubstitute *entry = tableEntry(name); entry && entry->metricTwin) {
            const QString twin = installed(QLatin1String(entry->metricTwin));
            if (!twin.isEmpty())
                return twin;
        }
    }
    // The kind comes from the trimmed name, so rule 3 sees the same text as rules 1 and 2.
    const TFontKind kind = FontKindOfName(name);
    for (const QString &plain : PlainFontFamilies(kind)) {
        const QString family = installed(plain);
        if (!family.isEmpty())
            return family;
    }
    // None of the plain faces is installed: the desktop's own general or fixed face.
    return QFontDatabase::systemFont(kind == TFontKind::Mono ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
        .family();
}
