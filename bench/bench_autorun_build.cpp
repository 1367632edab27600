// Building an autorun program from 20 menus of 2 MB each, against copying the same bytes with
// one read and one write per file. Target: the build takes at most 1.3 times the copy. The build
// replaces its output safely (temporary file flushed to the disc, then renamed), so the copy is
// also measured made durable in the same way.
#include "mdlfilebin.h"
#include "MsgBoxProvider.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr int MenuCount = 20;
constexpr int MenuSize = 2 * 1024 * 1024;

struct TFixture {
    QTemporaryDir dir;
    QStringList menus;
    QByteArray runtime;

    TFixture()
    {
        const QString base = dir.path() + '/';
        runtime = QByteArray(1024 * 1024, 'R');
        QByteArray editor = QByteArray(4096, 'E');
        const quint32 offset = quint32(editor.size());
        editor += "ApEX" + runtime;
        uchar trailer[4];
        qToLittleEndian(offset, trailer);
        editor.append(reinterpret_cast<const char *>(trailer), 4);
        QFile e(base + EditorProgramFileName);
        e.open(QIODevice::WriteOnly);
        e.write(editor);
        QDir(base).mkdir("menus");
        QDir(base).mkdir("out");
        for (int i = 0; i < MenuCount; ++i) {
            const QString path = base + QStringLiteral("menus/menu%1.mnu").arg(i);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            QByteArray bytes(MenuSize, char('a' + i));
            f.write(bytes);
            menus << path;
        }
    }
    QString out() const { return dir.path() + "/out/"; }
};

TFixture &fixture()
{
    static TFixture f;
    return f;
}

void BM_BuildAutorun(benchmark::State &state)
{
    TFixture &f = fixture();
    TScopedMsgBoxRecorder boxes;
    AppDir = f.dir.path() + '/';
    for (auto &p : PackFiles)
        p.clear();
    for (int i = 0; i < MenuCount; ++i)
        PackFiles[i + 1] = f.menus[i];
    for (auto _ : state) {
        QFile::remove(f.out() + "Autorun.exe");
        FileError = 0;
        BuildAutorunExe(f.out(), "Autorun.exe");
        CloseMenuFile();
        if (FileError)
            state.SkipWithError("build failed");
    }
    state.SetBytesProcessed(state.iterations() * (qint64(MenuCount) * MenuSize + f.runtime.size()));
}

// The same bytes: the runtime image and each file read once and written with one write.
void BM_PlainCopy(benchmark::State &state)
{
    TFixture &f = fixture();
    for (auto _ : state) {
        QFile::remove(f.out() + "copy.bin");
        QFile out(f.out() + "copy.bin");
        out.open(QIODevice::WriteOnly);
        QFile editor(f.dir.path() + '/' + EditorProgramFileName);
        editor.open(QIODevice::ReadOnly);
        editor.seek(4096 + 4);
        out.write(editor.read(f.runtime.size()));
        for (const QString &menu : f.menus) {
            QFile in(menu);
            in.open(QIODevice::ReadOnly);
            out.write(in.readAll());
        }
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * (qint64(MenuCount) * MenuSize + f.runtime.size()));
}

// The same copy made durable the way every writer of the system replaces a file: a temporary
// file flushed to the disc and renamed over the target (QSaveFile).
void BM_PlainCopyDurable(benchmark::State &state)
{
    TFixture &f = fixture();
    for (auto _ : state) {
        QFile::remove(f.out() + "copy.bin");
        QSaveFile out(f.out() + "copy.bin");
        out.open(QIODevice::WriteOnly);
        QFile editor(f.dir.path() + '/' + EditorProgramFileName);
        editor.open(QIODevice::ReadOnly);
        editor.seek(4096 + 4);
        out.write(editor.read(f.runtime.size()));
        for (const QString &menu : f.menus) {
            QFile in(menu);
            in.open(QIODevice::ReadOnly);
            out.write(in.readAll());
        }
        out.commit();
    }
    state.SetBytesProcessed(state.iterations() * (qint64(MenuCount) * MenuSize + f.runtime.size()));
}

} // namespace

BENCHMARK(BM_PlainCopyDurable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildAutorun)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
