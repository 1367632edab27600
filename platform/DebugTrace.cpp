/*
 * Keeps the last trace lines in memory and echoes each one to stderr when enabled, while callers
 * read or clear that record.
 */
#include "DebugTrace.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {
constexpr size_t KeptLines = 4000;

std::deque<QString> &lines()
{
    static std::deque<QString> kept;
    return kept;
}

bool toStderr()
{
    // The environment is read once, at the first trace line, so changing VIRELDO_TRACE later has
    // no effect.
    static const bool enabled = [] {
        const char *v = std::getenv("VIRELDO_TRACE");
        return v && *v && QByteArray(v) != "0";
    }();
    return enabled;
}
} // namespace

void OutputDebugString(const QString &line)
{
    auto &kept = lines();
    kept.push_back(line);
    // Once more than 4000 lines are held, the oldest is dropped, so the 4001st line leaves 4000.
    if (kept.size() > KeptLines)
        kept.pop_front();
    if (toStderr()) {
        const QByteArray bytes = line.toLocal8Bit();
        std::fprintf(stderr, "%s\n", bytes.constData());
    }
}

QStringList DebugTraceLines()
{
    return QStringList(lines().begin(), lines().end());
}

void ClearDebugTrace()
{
    lines().clear();
}
