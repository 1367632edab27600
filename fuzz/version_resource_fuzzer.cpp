// The version resource reader on arbitrary bytes: read as a whole program file, and read as a
// version record block by itself.
#include "PeVersionReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TByteSource source = [&bytes](std::uint64_t offset, std::uint32_t length) {
        return offset >= std::uint64_t(bytes.size()) ? QByteArray() : bytes.mid(qsizetype(offset), length);
    };
    for (const QByteArray &block : {ReadVersionResource(source, std::uint64_t(bytes.size())), bytes}) {
        (void)QueryFixedFileInfo(block);
        if (const auto translation = QueryFirstTranslation(block)) {
            const QString table = QString::number(*translation & 0xFFFF, 16).rightJustified(4, u'0')
                + QString::number(*translation >> 16, 16).rightJustified(4, u'0');
            (void)QueryStringValue(block, table, QStringLiteral("ProductName"));
        }
        (void)QueryStringValue(block, QStringLiteral("040904E4"), QStringLiteral("CompanyName"));
    }
    return 0;
}
