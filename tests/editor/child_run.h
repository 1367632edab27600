// Running a piece of a test in a child process, for work that would block for ever or take all
// the machine's memory if the fault it checks were back: the child is ended after a time, its
// address space can be capped, and it hands back what its work returned.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CHILD_RUN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHILD_RUN_ADDRESS_SANITIZER 1
#endif
#endif

namespace child_run {

// A number from /proc/self/<file>, on the line starting with key; -1 when there is none.
inline qint64 ProcValue(const char *file, const QByteArray &key)
{
    QFile proc(QStringLiteral("/proc/self/") + QLatin1String(file));
    if (!proc.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The bytes this process has read through read calls so far.
inline qint64 BytesReadSoFar()
{
    return ProcValue("io", "rchar:");
}

struct TChildResult {
    bool finished = false;   // the work returned (not ended by the time, a signal or a failed allocation)
    QByteArray output;       // what it returned
};

// Runs work in a child process, ended after seconds. With addressSpace > 0 the child's mappings
// may grow by that many bytes only (not under AddressSanitizer, whose shadow memory needs room).
inline TChildResult RunInChild(const std::function<QByteArray()> &work, unsigned seconds, qint64 addressSpace = 0)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {};
    }
    if (pid == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
#ifndef CHILD_RUN_ADDRESS_SANITIZER
        if (addressSpace > 0) {
            const rlim_t now = rlim_t(ProcValue("status", "VmSize:")) * 1024;
            const rlimit limit{now + rlim_t(addressSpace), now + rlim_t(addressSpace)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
#else
        (void)addressSpace;
#endif
        QByteArray output;
        try {
            output = work();
        } catch (...) {
            ::_exit(3);
        }
        for (qsizetype at = 0; at < output.size();) {
            const ssize_t n = ::write(channel[1], output.constData() + at, std::size_t(output.size() - at));
            if (n <= 0)
                ::_exit(4);
            at += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    TChildResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

} // namespace child_run
