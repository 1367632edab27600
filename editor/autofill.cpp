// AutoFill's sibling search and loading.
#include "autofill.h"

#include "picturefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Example: "Buttonu.bmp" gives stem "Buttonu", base "Button" and ext ".bmp". The first dot is
// used, so "a.b.jpg" gives ext ".b.jpg".
TAutoFillNames AutoFillNames(const QString &pickedName)
{
    const qsizetype dot = pickedName.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? pickedName : pickedName.left(dot);
    TAutoFillNames names;
    names.base = stem.left(stem.size() - 1);
    names.ext = dot < 0 ? QString() : pickedName.mid(dot);
    return names;
}

TFolderNames::TFolderNames(const QString &folder)
{
    // Only names that reach a regular file: a pipe, device or socket is never opened as a
    // picture (a link is followed to what it names).
    QStringList entries;
    // The folder is read once with no sorting here, because the sort below sets the order that
    // decides between names differing only in case.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (entry.isFile())
            entries.append(entry.fileName());
    std::sort(entries.begin(), entries.end());   // by code points, the same on every machine
    exact_.reserve(entries.size());
    folded_.reserve(entries.size());
    for (const QString &name : entries) {
        exact_.insert(name, name);
        const QString folded = name.toCaseFolded();
        // The entries arrive in code point order, so the first name for each folded form is kept
        // and later case variants of it are ignored.
        if (!folded_.contains(folded))
            folded_.insert(folded, name);
    }
}

QString TFolderNames::find(const QString &name) const
{
    const auto exact = exact_.constFind(name);
    if (exact != exact_.constEnd())
        return exact.value();
    // The exact spelling wins; otherwise the case-folded form is looked up, which gives an empty
    // string when nothing matches.
    return folded_.value(name.toCaseFolded());
}

namespace {

const char *const StateLetters[3] = {"u", "a", "d"};
const char *const StateWords[3] = {"up", "active", "down"};

class TAutoFill {
public:
    TAutoFill(const QString &folder, TPictureSet &pictures, qint64 budget)
        : folder_(folder), names_(folder), pictures_(pictures), budget_(budget) {}

    // The entry's own name, empty when it is not in the folder.
    QString find(const QString &name) const { return names_.find(name); }

    // Reads entry into (state, frame) as 32-bit pixels; false (and the result stopped) when it
    // cannot be read or the pictures of this fill would pass the budget.
    bool load(const QString &entry, int state, int frame)
    {
        // Only the budget still unused by this fill is passed on, so the reader can refuse a
        // picture that would take the fill past its total.
        TPictureRead read = ReadPictureFile(folder_ + entry, budget_ - decodedBytes_);
        if (read.picture.isNull()) {
            result.completed = false;
            result.failedName = entry;
            result.error = read.reason;
            return false;
        }
        QImage picture = std::move(read.picture);
        if (picture.format() != QImage::Format_RGB32)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        // The size counted is that of the 32-bit picture actually stored, not the file's size.
        decodedBytes_ += picture.sizeInBytes();
        pictures_.set(state, frame, picture);
        return true;
    }

    void line(const QString &text) { result.summary += text + QLatin1Char('\r'); }

    TAutoFillResult result;

private:
    QString folder_;
    TFolderNames names_;
    TPictureSet &pictures_;
    qint64 budget_;
    qint64 decodedBytes_ = 0;
};

} // namespace

TAutoFillResult AutoFillFromFolder(const QString &folder, const QString &pickedName, TPictureSet &pictures,
                                   qint64 budget)
{
    const TAutoFillNames names = AutoFillNames(pickedName);
    TAutoFill fill(folder, pictures, budget);
    // The result starts as completed; load sets it to false at the first file that cannot be read,
    // and each caller below then returns at once.
    fill.result.completed = true;

    const QString up = names.base + QLatin1Char('u') + names.ext;
    if (const QString entry = fill.find(up); !entry.isEmpty()) {
        if (!fill.load(entry, psUp, 0))
            return fill.result;
        fill.line(QStringLiteral("Loaded default up image: ") + entry);
    } else if (const QString picked = fill.find(pickedName); !picked.isEmpty()) {
        if (!fill.load(picked, psUp, 0))
            return fill.result;
        fill.line(QStringLiteral("Default up image not found: ") + up);
        fill.line(QStringLiteral("Loaded -selected- up image: ") + pickedName);
    }
    for (int state : {psActive, psDown}) {
        // The letter and word are taken by indexing with the state value, so the state constants
        // must fall within the three-entry tables.
        const QString name = names.base + QLatin1String(StateLetters[state]) + names.ext;
        const QString word = QLatin1String(StateWords[state]);
        const QString entry = fill.find(name);
        if (entry.isEmpty()) {
            fill.line(QStringLiteral("Default %1 image not found: ").arg(word) + name);
            continue;
        }
        if (!fill.load(entry, state, 0))
            return fill.result;
        fill.line(QStringLiteral("Loaded default %1 image: ").arg(word) + entry);
    }

    fill.line(QStringLiteral("\r--- Looking for image animation frames ---"));
    for (int state : {psUp, psActive, psDown}) {
        // Frames are looked for in order and the search stops at the first missing number: with
        // u1, u2 and u4 present, only 1 and 2 are loaded.
        for (int n = 1; n <= MaxFrame; ++n) {
            const QString entry = fill.find(names.base + QLatin1String(StateLetters[state])
                                            + QString::number(n) + names.ext);
            if (entry.isEmpty())
                break;
            if (!fill.load(entry, state, n))
                return fill.result;
            ++fill.result.framesLoaded;
            fill.line(QStringLiteral("Loaded %1 animation frame %2: ")
                          .arg(QLatin1String(StateWords[state]))
                          .arg(n)
                          + entry);
        }
    }
    // This text is added without the trailing "\r" that line() would append.
    if (fill.result.framesLoaded == 0)
        fill.result.summary += QStringLiteral("(none found)");
    return fill.result;
}
