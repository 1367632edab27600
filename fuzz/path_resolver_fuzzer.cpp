// The path resolver on a medium laid out with symbolic links that would lead off it (to "..",
// to "/", to a folder beside the medium), loops of links, and a file outside to be found. The
// input's first byte picks the base folder (none: the current folder; the medium root; a
// folder on it; a folder off it; a folder reached through a link) and the rest is the stored
// path. Whatever it is, the place the system reaches through the answer lies on the medium
// (drive and root-relative paths, and relative ones from a base on the medium) or below the
// base folder (relative paths from a base off the medium). Only a loop of links may give no
// answer.
#include "PathResolver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

struct TMedium {
    QTemporaryDir dir;
    QString top, root, outside;
    QString bases[5];

    TMedium()
    {
        top = QFileInfo(dir.path()).canonicalFilePath();
        root = top + "/medium";
        outside = top + "/outside";
        for (const char *folder : {"medium/Docs/Old", "medium/sub/deeper", "outside/inner"})
            QDir(top).mkpath(QString::fromLatin1(folder));
        for (const char *file : {"outside/secret.txt", "outside/inner/secret.txt", "medium/Docs/Manual.PDF", "medium/Setup.exe"}) {
            QFile f(top + "/" + file);
            f.open(QIODevice::WriteOnly);
        }
        const struct {
            const char *link;
            QString target;
        } links[] = {
            {"medium/up", ".."}, {"medium/out", "../outside"}, {"medium/abs", "/"}, {"medium/absout", outside},
            {"medium/loop", "loop"}, {"medium/a", "b"}, {"medium/b", "a"}, {"medium/back", "."},
            {"medium/sub/upper", "../.."}, {"medium/sub/far", "../../../.."}, {"medium/papers", "Docs"},
            {"medium/dangle", "/nonexistent-vireldo/x"}, {"medium/Docs/Old/chain", "../../sub/upper/out"},
            {"outside/inner/up", ".."}, {"outside/inner/etc", "/etc"},
        };
        for (const auto &l : links)
            (void)::symlink(QFile::encodeName(l.target).constData(), QFile::encodeName(top + "/" + l.link).constData());
        SetMediumRoot(root);
        bases[0] = QString();
        bases[1] = root;
        bases[2] = root + "/sub/deeper";
        bases[3] = outside + "/inner";
        bases[4] = root + "/papers/Old";
    }
};

// Where the system gets to through path: the real form of its longest part that can be
// resolved, followed by the rest.
QString Reached(const QString &path)
{
    QString head = path, rest;
    for (;;) {
        if (char *real = ::realpath(QFile::encodeName(head).constData(), nullptr)) {
            const QString resolved = QFile::decodeName(real);
            std::free(real);
            return rest.isEmpty() ? resolved : resolved + "/" + rest;
        }
        const int slash = int(head.lastIndexOf('/'));
        if (slash < 0 || head == "/")
            return path;
        rest = head.mid(slash + 1) + (rest.isEmpty() ? QString() : "/" + rest);
        head = slash == 0 ? QStringLiteral("/") : head.left(slash);
    }
}

bool Inside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + "/");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TMedium medium;
    if (size == 0)
        return 0;
    const QString &base = medium.bases[data[0] % 5];
    // Bytes as Latin-1, except that NUL, which no stored path can hold, stands for a separator.
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    bytes.replace('\0', '\\');
    const QString stored = QString::fromLatin1(bytes);
    const QString resolved = ResolveStoredPath(stored, base);
    if (resolved.isEmpty())
        return 0;   // a loop of links names nothing
    if (!resolved.startsWith('/'))
        __builtin_trap();

    QString form = stored;
    form.replace('\\', '/');
    const bool fromRoot = (form.size() >= 2 && form[1] == ':' && form[0].unicode() < 128 && form[0].isLetter())
                          || form.startsWith('/');
    const QString baseReached = Reached(base.isEmpty() ? QDir::currentPath() : base);
    const QString floor = fromRoot || Inside(baseReached, medium.root) ? medium.root : baseReached;
    const QString reached = Reached(resolved);
    if (!Inside(reached, floor)) {
        fprintf(stderr, "%s (base %s) resolves to %s, reaching %s off %s\n", qPrintable(stored), qPrintable(base),
                qPrintable(resolved), qPrintable(reached), qPrintable(floor));
        __builtin_trap();
    }
    return 0;
}
