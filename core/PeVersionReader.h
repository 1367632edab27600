// Reads the version resource of a Windows program file (PE format) on any platform: the DOS
// header leads to the PE header, its section table and resource directory; the version resource
// (type 16, its first name and first language) holds the version record block: the fixed file
// information and the string tables with their translation table.
//
// Every offset and size is checked against the file: a damaged or foreign file gives "no version
// information", never a read outside the data. Only the headers and the resource itself are read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Reads up to `length` bytes at `offset`; fewer (or none) where the data ends.
using TByteSource = std::function<QByteArray(std::uint64_t offset, std::uint32_t length)>;

// The raw version record block of a program file; empty when the file has none.
QByteArray ReadVersionResource(const TByteSource &source, std::uint64_t sourceSize);
QByteArray ReadVersionResourceFromFile(const QString &path);

// Queries on a version record block, in the manner of the system's version reader: the root's
// fixed file information, the first entry of "VarFileInfo\Translation", and a text value of
// "StringFileInfo\<table>\<name>" (table: language + code page as 8 hexadecimal digits).
// Names match without regard to case.
struct TFixedFileVersion {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
};
std::optional<TFixedFileVersion> QueryFixedFileInfo(const QByteArray &block);
// Low word: language; high word: code page.
std::optional<std::uint32_t> QueryFirstTranslation(const QByteArray &block);
std::optional<QString> QueryStringValue(const QByteArray &block, const QString &table, const QString &name);
