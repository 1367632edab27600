// The writing half of the core's file stream: the write buffer, the commit that puts the new
// content in the target's place (AtomicWrite.h), and SaveWholeFile.
#include "mdlfilebin.h"

#include "AtomicWrite.h"

#include <QFile>

#include <cstring>

#include <fcntl.h>

bool TFileStream::writeThrough(const char *data, qint64 count)
{
    while (count > 0) {
        const qint64 put = device_->write(data, count);
        if (put <= 0) {
            fail(device_->errorString());
            return false;
        }
        data += put;
        count -= put;
    }
    return true;
}

bool TFileStream::flushBuffer()
{
    const qint64 pending = buffered_;
    buffered_ = 0;
    return pending == 0 || writeThrough(buffer_.constData(), pending);
}

void TFileStream::startWriteBack()
{
    // A flushed writer waits at the commit until every byte is on the disc; telling the system
    // to start writing what is already in the file lets most of that happen while the rest is
    // still being made (a hint only: the commit's flush is what makes the file durable).
    if (unflushed_ || !device_)
        return;
    auto *file = static_cast<QFileDevice *>(device_.get());
    if (file->flush() && file->handle() >= 0)
        ::sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

char *TFileStream::appendSpace(qint64 count)
{
    if (!writer_ || done_ || !device_ || failed_ || count < 0 || count > WriteSpaceLimit) {
        if (writer_)
            fail(QStringLiteral("the file cannot be written"));
        return nullptr;
    }
    if (buffered_ + count > WriteBufferSize) {
        if (!flushBuffer())
            return nullptr;
        startWriteBack();
    }
    char *space = buffer_.data() + buffered_;
    buffered_ += count;
    return space;
}

bool TFileStream::write(const void *data, qint64 count)
{
    if (!writer_ || done_ || !device_ || failed_ || count < 0) {
        if (writer_)
            fail(QStringLiteral("the file cannot be written"));
        return false;
    }
    if (count == 0)
        return true;
    const char *bytes = static_cast<const char *>(data);
    if (buffered_ + count <= WriteBufferSize) {
        std::memcpy(buffer_.data() + buffered_, bytes, std::size_t(count));
        buffered_ += count;
        return true;
    }
    if (!flushBuffer())
        return false;
    if (count >= WriteBufferSize && !writeThrough(bytes, count))
        return false;
    startWriteBack();
    if (count < WriteBufferSize) {
        std::memcpy(buffer_.data(), bytes, std::size_t(count));
        buffered_ = count;
    }
    return true;
}

bool TFileStream::commitWriter()
{
    auto *file = static_cast<QFile *>(device_.get());
    file->close();   // the descriptor stays open: target_ names the file through it
    if (!failed_ && file->error() != QFileDevice::NoError)
        fail(file->errorString());
    if (failed_) {
        target_->discard();
        outcome_ = TWriteOutcome::failure(error_);
        return false;
    }
    outcome_ = target_->commit(!unflushed_);
    if (outcome_.failed())
        fail(outcome_.reason);
    return outcome_.replaced();
}

void TFileStream::dropWriter()
{
    device_->close();
    target_->discard();
}

bool TFileStream::makeExecutable()
{
    // Applied to the file that holds the target's content after the commit.
    return writer_ && !done_ && device_ && target_->makeExecutable();
}

TWriteOutcome SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    std::unique_ptr<TFileStream> stream;
    try {
        stream = TFileStream::createWrite(path, TWriteDurability::Flushed);
    } catch (const EFileStreamError &e) {
        return TWriteOutcome::failure(QString::fromUtf8(e.what()));
    }
    if (stream->write(bytes.constData(), bytes.size()))
        stream->commit();
    else
        stream->discard();
    if (!stream->outcome().failed())
        return stream->outcome();
    return TWriteOutcome::failure(WriteFailure(path, stream->errorString()));
}
