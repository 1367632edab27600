// Building an autorun program from 20 menus of 2 MB each, against copying the same bytes with
// one read and one write per file. Target: the build takes at most 1.3 times the copy.
//
// The built program is rebuilt from the saved menus whenever needed, so the builder replaces
// its output through a temporary file and a rename but without a flush to the disc; the copy
// writes a new file in the same folder without a flush either. Before every round the previous
// output is removed, untimed, for both, so both write new files. Repetitions run interleaved
// and the ratio of the median times is printed after the runs.
#include "bench_support.h"
#include "mdlfilebin.h"
#include "MsgBoxProvider.h"

#include <QDir>
#include <QFile>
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
        state.PauseTiming();
        QFile::remove(f.out() + "Autorun.exe");
        state.ResumeTiming();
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
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(f.out() + "copy.bin");
        state.ResumeTiming();
        QFile out(f.out() + "copy.bin");
        out.open(QIODevice::WriteOnly);
        QFile editor(f.dir.path() + '/' + EditorProgramFileName);
        editor.open(QIODevice::ReadOnly);
        editor.seek(4096 + 4);
        ok = out.write(editor.read(f.runtime.size())) == f.runtime.size() && ok;
        for (const QString &menu : f.menus) {
            QFile in(menu);
            in.open(QIODevice::ReadOnly);
            ok = out.write(in.readAll()) == MenuSize && ok;
        }
        out.close();
    }
    if (!ok)
        state.SkipWithError("copy failed");
    state.SetBytesProcessed(state.iterations() * (qint64(MenuCount) * MenuSize + f.runtime.size()));
}

} // namespace

BENCHMARK(BM_BuildAutorun)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()->Repetitions(7);

int main(int argc, char **argv)
{
    bench_support::TRatioReporter reporter;
    if (!bench_support::RunInterleaved(argc, argv, reporter))
        return 1;
    bench_support::PrintRatio(reporter, "BM_BuildAutorun", "BM_PlainCopy", 1.30);
    return 0;
}
