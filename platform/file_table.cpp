/*
 * Keeps the open channels in a map keyed by file number. Opening checks the number, then that the
 * file is not in use in a conflicting mode, and only then builds the channel. The calls that work
 * on an open file share one lookup, which raises for a number that is not open. Closing commits a
 * channel, abandoning drops its new text, and both take the entry out of the map.
 */
#include "platform/file_table.h"

#include "platform/file_case.h"

#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace vb {

namespace {

constexpr int MaxFileNumber = 511;
constexpr int MaxFreeFile = 255;

void checkNumber(int number)
{
    if (number < 1 || number > MaxFileNumber)
        raise(errBadFileNameOrNumber);
}

} // namespace

FileTable::FileTable() : printDecimalPoint_(QLocale::system().decimalPoint().at(0)) {}

FileTable::~FileTable() = default;

// Two spellings of one path, or a link and its target, give the same canonical path, so the
// comparison in open() catches them. A file still to be created has none, and its absolute path
// stands in.
QString FileTable::identity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath(); // empty for a file not yet there
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

void FileTable::open(const QString& path, OpenMode mode, int number)
{
    checkNumber(number);
    if (channels_.count(number))
        raise(errFileAlreadyOpen);
    // One file may be read on several numbers, but never written while it
    // is open elsewhere. A name read is the file found in any case.
    const QString id = identity(mode == OpenMode::Input ? inAnyCase(path) : path);
    for (const auto& [n, ch] : channels_) {
        if (identity(ch->path()) == id && (mode != OpenMode::Input || ch->mode() != OpenMode::Input))
            raise(errFileAlreadyOpen);
    }
    // The right side is evaluated before the map makes an entry, so a constructor that raises
    // leaves no null channel behind under the number.
    channels_[number] = std::make_unique<FileChannel>(path, mode, printDecimalPoint_, saveDevice_);
}

void FileTable::openBytes(const QString& name, const QByteArray& bytes, int number)
{
    checkNumber(number);
    if (channels_.count(number))
        raise(errFileAlreadyOpen);
    const QString id = identity(name);
    for (const auto& [n, ch] : channels_) {
        if (identity(ch->path()) == id && ch->mode() != OpenMode::Input)
            raise(errFileAlreadyOpen);
    }
    channels_[number] = std::make_unique<FileChannel>(name, bytes);
}

void FileTable::close(int number)
{
    checkNumber(number);
    const auto it = channels_.find(number);
    if (it == channels_.end())
        return;
    // The entry leaves the map before commit(), so the number is free even when that raises;
    // closeAll() relies on this to reach the end of its loop.
    std::unique_ptr<FileChannel> ch = std::move(it->second);
    channels_.erase(it);
    ch->commit();
}

void FileTable::closeAll()
{
    std::optional<VbError> first;
    while (!channels_.empty()) {
        const int number = channels_.begin()->first;
        try {
            close(number);
        } catch (const VbError& e) {
            if (!first)
                first = e;
        }
    }
    if (first)
        throw *first;
}

void FileTable::abandon(int number)
{
    checkNumber(number);
    const auto it = channels_.find(number);
    if (it == channels_.end())
        return;
    it->second->abandon();
    channels_.erase(it);
}

void FileTable::abandonAll()
{
    for (auto& [n, ch] : channels_)
        ch->abandon();
    channels_.clear();
}

int FileTable::freeFile() const
{
    // The lowest number not open wins. Nothing is reserved, so two calls without an open() between
    // them give the same number.
    for (int n = 1; n <= MaxFreeFile; ++n)
        if (!channels_.count(n))
            return n;
    raise(errTooManyFiles);
}

bool FileTable::isOpen(int number) const
{
    return channels_.count(number) != 0;
}

const FileChannel& FileTable::openChannel(int number) const
{
    checkNumber(number);
    const auto it = channels_.find(number);
    if (it == channels_.end())
        raise(errBadFileNameOrNumber);
    return *it->second;
}

bool FileTable::eof(int number) const { return openChannel(number).eof(); }
qint64 FileTable::lof(int number) const { return openChannel(number).lof(); }

FileChannel& FileTable::channel(int number)
{
    return const_cast<FileChannel&>(openChannel(number));
}

FileTable& files()
{
    static FileTable table;
    return table;
}

} // namespace vb
