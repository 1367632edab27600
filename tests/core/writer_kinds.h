// The kinds of the one file writer every save goes through, and a whole write through one of
// them, for the writer's tests.
#pragma once

#include "AtomicWrite.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace fixtures {

// One of the writers every save goes through, with a name for the messages.
struct TWriterKind {
    const char *name;
    TWriteDurability durability;
    bool namedTemporary;   // as on a file system without unnamed files
};

inline const TWriterKind WriterKinds[] = {
    {"flushed", TWriteDurability::Flushed, false},
    {"unflushed", TWriteDurability::Unflushed, false},
    {"flushed, named temporary file", TWriteDurability::Flushed, true},
};

// Writes bytes through a writer of kind to path; empty on success, else why not.
// refusedAttribute: an extended attribute the system refuses to set or remove on the new file.
inline QString WriteThrough(const TWriterKind &kind, const QString &path, const QByteArray &bytes,
                            const char *refusedAttribute = nullptr)
{
    TWriterSeams seams;
    seams.noUnnamedFiles = kind.namedTemporary;
    if (refusedAttribute)
        seams.changeAttribute = [&](const char *name) { return std::strcmp(name, refusedAttribute) == 0 ? EPERM : 0; };
    const TScopedWriterSeams scope(seams);
    try {
        auto stream = TFileStream::createWrite(path, kind.durability);
        if (stream->write(bytes.constData(), bytes.size()) && stream->commit())
            return QString();
        return stream->errorString();
    } catch (const EFileStreamError &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace fixtures
