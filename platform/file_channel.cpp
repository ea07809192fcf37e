#include "platform/file_channel.h"

#include "platform/file_case.h"
#include "platform/file_number_text.h"
#include "platform/vb_convert.h"
#include "platform/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace vb {

namespace {

// The syntax of items is all ASCII, and no other byte of Windows-1252 is
// an ASCII character, so items are found in the bytes themselves.
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Why a file could not be opened, in the language's numbers.
[[noreturn]] void raiseOpenFault(const QFileInfo& info)
{
    if (!info.absoluteDir().exists())
        raise(errPathNotFound);
    raise(errPathFileAccess);
}

// A write or a commit that did not go through: a full disk is 61, anything
// else 57.
[[noreturn]] void raiseWriteFault(const SaveFault& fault)
{
    raise(isDiskFull(fault) ? errDiskFull : errDeviceIO);
}

// The text of a number item: sign, digits with an optional "." and an
// optional exponent (E or D). Anything else is not a number.
bool parseNumber(QByteArrayView text, double* value)
{
    const char* s = text.data();
    const qsizetype n = text.size();
    bool negative = false;
    qsizetype i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const qsizetype start = i;
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++mantissaDigits;
    }
    const bool point = i < n && s[i] == '.';
    if (point) {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    qsizetype marker = -1;
    bool exponentNegative = false;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        marker = i;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;

    if (marker < 0 && !point && mantissaDigits <= 15) {
        // A plain whole number, the most common item: exact as a double.
        long long whole = 0;
        for (qsizetype k = start; k < n; ++k)
            whole = whole * 10 + (s[k] - '0');
        *value = negative ? -double(whole) : double(whole);
        return true;
    }

    // from_chars knows only E for the exponent: a D exponent is converted
    // from a copy (on the stack unless the item is absurdly long).
    const char* first = s + start;
    const char* last = s + n;
    char local[64];
    std::string longCopy;
    if (marker >= 0 && (s[marker] == 'D' || s[marker] == 'd')) {
        char* copy = local;
        if (n - start > qsizetype(sizeof local)) {
            longCopy.assign(first, last);
            copy = longCopy.data();
        } else {
            std::memcpy(local, first, size_t(n - start));
        }
        copy[marker - start] = 'e';
        last = copy + (n - start);
        first = copy;
    }
    double v = 0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large overflows; too small is simply 0.
        if (marker >= 0 && exponentNegative)
            v = 0;
        else
            raise(errOverflow);
    } else if (res.ec != std::errc() || res.ptr != last) {
        return false;
    }
    *value = negative ? -v : v;
    return true;
}

// Upper and lower case as the same, in ASCII: no other character of the
// code page folds to an ASCII letter.
bool sameText(QByteArrayView text, const char* word)
{
    const size_t n = std::strlen(word);
    if (size_t(text.size()) != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[qsizetype(i)];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}

bool isFlagText(QByteArrayView text, bool* set)
{
    if (sameText(text, "#TRUE#")) {
        *set = true;
        return true;
    }
    if (sameText(text, "#FALSE#")) {
        *set = false;
        return true;
    }
    return false;
}

// The end of the item that starts at p: the next separator or line end.
qsizetype skipToDelimiter(const char* d, qsizetype n, qsizetype p)
{
    while (p < n && d[p] != ',' && !isLineEnd(d[p]))
        ++p;
    return p;
}

// Past the separator at p: a comma, or a line end of CR, LF or CR LF.
qsizetype afterDelimiter(const char* d, qsizetype n, qsizetype p)
{
    if (p >= n)
        return p;
    if (d[p] == ',' || d[p] == '\n')
        return p + 1;
    if (d[p] == '\r')
        return p + 1 < n && d[p + 1] == '\n' ? p + 2 : p + 1;
    return p;
}

// Visible ASCII is never white space; the code page decides the rest.
bool isSpace(unsigned char b) { return (b <= ' ' || b >= 0x7F) && win1252IsSpace(b); }

// An item without the white space around it, as QString::trimmed sees it.
QByteArrayView trimmed(QByteArrayView text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    qsizetype first = 0, last = text.size();
    while (first < last && isSpace(s[first]))
        ++first;
    while (last > first && isSpace(s[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

void appendText(ByteBuffer& out, const char* text) { out.append(text, std::strlen(text)); }

void appendInteger(ByteBuffer& out, long long value)
{
    constexpr size_t room = 24;
    char* at = out.room(room);
    out.advance(size_t(std::to_chars(at, at + room, value).ptr - at));
}

// A number's form with the given decimal point (already a byte of the
// code page).
void appendNumber(ByteBuffer& out, double value, int digits, char point, bool leadingZero)
{
    char* at = out.room(NumberCharsMax);
    int pointAt = -1;
    const int n = numberChars(value, digits, leadingZero, at, &pointAt);
    if (pointAt >= 0)
        at[pointAt] = point;
    out.advance(size_t(n));
}

void appendWin1252(ByteBuffer& out, QStringView text)
{
    char* at = out.room(size_t(text.size()));
    out.advance(size_t(encodeWin1252(text, at) - at));
}

void appendBlanks(ByteBuffer& out, size_t count)
{
    std::memset(out.room(count), ' ', count);
    out.advance(count);
}

} // namespace

FileChannel::FileChannel(const QString& path, OpenMode mode, QChar printDecimalPoint,
                         const SaveDeviceFactory& saveDevice)
    : path_(path), mode_(mode), printDecimalPoint_(printDecimalPoint)
{
    // Names to read are looked up in any case; a name matching several
    // entries in other cases is not found, whichever part of it is doubled.
    bool several = false;
    if (mode == OpenMode::Input)
        path_ = inAnyCase(path, &several);
    if (path.trimmed().isEmpty() || path.contains(QChar(0)))
        raise(errBadFileNameOrNumber);
    const QFileInfo info(path_);
    if (info.isDir())
        raise(errPathFileAccess);

    switch (mode) {
    case OpenMode::Input: {
        if (!info.exists()) {
            if (!several && !info.absoluteDir().exists())
                raise(errPathNotFound);
            raise(errFileNotFound);
        }
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            raiseOpenFault(info);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            raise(errDeviceIO);
        input_ = bytes;
        break;
    }
    case OpenMode::Output:
        save_ = saveDevice ? saveDevice(path) : openSafeSave(path);
        if (!save_)
            raiseOpenFault(info);
        // A save mostly replaces a file of about the same size: room for it
        // from the start spares the buffer its doublings.
        out_.reserve(size_t(info.size() + info.size() / 8));
        break;
    case OpenMode::Append:
        append_ = std::make_unique<QFile>(path);
        if (!append_->open(QIODevice::WriteOnly | QIODevice::Append))
            raiseOpenFault(info);
        written_ = append_->size();
        break;
    }
}

FileChannel::FileChannel(const QString& name, const QByteArray& bytes)
    : path_(name), mode_(OpenMode::Input), printDecimalPoint_(u'.'), input_(bytes)
{
}

FileChannel::~FileChannel()
{
    if (save_)
        save_->cancel(); // never committed: the old file stays
}

void FileChannel::requireMode(bool reading) const
{
    if (reading != (mode_ == OpenMode::Input))
        raise(errBadFileMode);
}

void FileChannel::emitted(size_t start)
{
    const size_t end = out_.size();
    written_ += qint64(end - start);
    size_t i = end;
    while (i > start && !isLineEnd(out_[i - 1]))
        --i;
    if (i == start) {
        column_ += int(end - start);
        return;
    }
    column_ = int(end - (i - 1));
    // A trace must hold every finished line even if the program dies.
    if (append_)
        writeAppended();
}

void FileChannel::writeAppended()
{
    errno = 0;
    const bool written = append_->write(out_.data(), qint64(out_.size())) == qint64(out_.size());
    const bool flushed = written && append_->flush();
    out_.clear(); // what did not go out is lost, as on the disk
    if (!flushed) {
        writeFailed_ = true;
        raiseWriteFault({errno, append_->error()});
    }
}

char* FileChannel::putItem(char* p, bool v)
{
    const char* text = v ? "#TRUE#" : "#FALSE#";
    const size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return p + n;
}

char* FileChannel::putItem(char* p, const QString& v)
{
    *p++ = '"';
    p = encodeWin1252(v, p);
    *p++ = '"';
    return p;
}

char* FileChannel::putItem(char* p, const char* v) { return putItem(p, QString::fromUtf8(v)); }

void FileChannel::printItems(std::initializer_list<FileItem> items, bool endLine)
{
    requireMode(false);
    const size_t start = out_.size();
    int col = column_;
    // The column after the bytes added since `from`.
    auto advance = [&](size_t from) {
        for (size_t i = out_.size(); i > from; --i) {
            if (isLineEnd(out_[i - 1])) {
                col = int(out_.size() - (i - 1));
                return;
            }
        }
        col += int(out_.size() - from);
    };
    auto blanks = [&](long long count) {
        appendBlanks(out_, size_t(std::max<long long>(count, 0)));
        col += int(std::max<long long>(count, 0));
    };
    auto newLine = [&] {
        appendText(out_, "\r\n");
        col = 1;
    };
    // A number as the language prints it: a blank in place of a plus sign,
    // no leading zero (" .5 "), and one blank after it.
    const char point = win1252Byte(printDecimalPoint_.unicode());
    auto number = [&](bool negative, auto append) {
        const size_t from = out_.size();
        if (!negative)
            out_.append(' ');
        append();
        out_.append(' ');
        advance(from);
    };

    for (const FileItem& item : items) {
        switch (item.kind()) {
        case FileItem::Kind::Integer:
            number(item.integer() < 0, [&] { appendInteger(out_, item.integer()); });
            break;
        case FileItem::Kind::Single:
            number(item.real() < 0,
                   [&] { appendNumber(out_, static_cast<float>(item.real()), SingleDigits, point, false); });
            break;
        case FileItem::Kind::Double:
            number(item.real() < 0, [&] { appendNumber(out_, item.real(), DoubleDigits, point, false); });
            break;
        case FileItem::Kind::Flag: {
            const size_t from = out_.size();
            appendText(out_, item.integer() ? "True" : "False");
            advance(from);
            break;
        }
        case FileItem::Kind::Text: {
            const size_t from = out_.size();
            appendWin1252(out_, item.text());
            advance(from);
            break;
        }
        case FileItem::Kind::Tab: {
            const int target = std::max<long long>(1, std::min<long long>(item.integer(), 32767));
            if (col > target) // the column is passed: it is reached on the next line
                newLine();
            blanks(target - col);
            break;
        }
        case FileItem::Kind::Spc:
            blanks(std::clamp<long long>(item.integer(), 0, 32767));
            break;
        case FileItem::Kind::Zone: {
            const int next = ((col - 1) / PrintZoneWidth + 1) * PrintZoneWidth + 1;
            blanks(next - col);
            break;
        }
        }
    }
    if (endLine)
        appendText(out_, "\r\n");
    emitted(start);
}

QByteArrayView FileChannel::nextItem()
{
    requireMode(true);
    const char* d = input_.constData();
    const qsizetype n = input_.size();
    qsizetype p = pos_;
    while (p < n && isBlank(d[p]))
        ++p;
    if (p >= n) {
        // The blanks are read: EOF is true after the 62.
        pos_ = n;
        raise(errInputPastEnd);
    }

    QByteArrayView item;
    if (d[p] == '"') {
        // A text runs to the next quote, line ends included; the rest of the
        // item after it is skipped.
        const auto* close = static_cast<const char*>(std::memchr(d + p + 1, '"', size_t(n - p - 1)));
        if (!close) {
            pos_ = n;
            return QByteArrayView(d + p + 1, n - p - 1);
        }
        item = QByteArrayView(d + p + 1, close - (d + p + 1));
        p = skipToDelimiter(d, n, close - d + 1);
    } else {
        const qsizetype start = p;
        p = skipToDelimiter(d, n, p);
        item = QByteArrayView(d + start, p - start);
    }
    pos_ = afterDelimiter(d, n, p);
    return item;
}

double FileChannel::inputNumber()
{
    requireMode(true);
    // Most items of a layout are plain whole numbers: they are read in one
    // pass, with the result the general way below gives them.
    const char* d = input_.constData();
    const qsizetype n = input_.size();
    qsizetype p = pos_;
    while (p < n && isBlank(d[p]))
        ++p;
    const bool negative = p < n && d[p] == '-';
    const qsizetype first = negative ? p + 1 : p;
    qsizetype q = first;
    long long whole = 0;
    while (q < n && q - first < 15 && isDigit(d[q]))
        whole = whole * 10 + (d[q++] - '0');
    if (q > first && (q == n || d[q] == ',' || isLineEnd(d[q]))) {
        pos_ = afterDelimiter(d, n, q);
        return negative ? -double(whole) : double(whole);
    }

    // A quoted item is converted by its text like any other.
    const QByteArrayView text = trimmed(nextItem());
    if (text.isEmpty())
        return 0;
    bool set = false;
    if (isFlagText(text, &set))
        return set ? -1 : 0;
    double value = 0;
    if (!parseNumber(text, &value))
        raise(errTypeMismatch);
    return value;
}

int16_t FileChannel::inputInt16() { return CInt(inputNumber()); }
int32_t FileChannel::inputInt32() { return CLng(inputNumber()); }
float FileChannel::inputSingle() { return CSng(inputNumber()); }
double FileChannel::inputDouble() { return inputNumber(); }

QString FileChannel::inputText()
{
    return fromWin1252(nextItem());
}

int16_t FileChannel::inputFlag()
{
    return inputNumber() != 0 ? True : False;
}

QString FileChannel::lineInput()
{
    requireMode(true);
    const char* d = input_.constData();
    const qsizetype n = input_.size();
    if (pos_ >= n)
        raise(errInputPastEnd);
    const qsizetype start = pos_;
    while (pos_ < n && !isLineEnd(d[pos_]))
        ++pos_;
    const QString line = fromWin1252(QByteArrayView(d + start, pos_ - start));
    if (pos_ < n) {
        if (d[pos_] == '\r' && pos_ + 1 < n && d[pos_ + 1] == '\n')
            pos_ += 2;
        else
            ++pos_;
    }
    return line;
}

bool FileChannel::eof() const
{
    return mode_ != OpenMode::Input || pos_ >= input_.size();
}

qint64 FileChannel::lof() const
{
    return mode_ == OpenMode::Input ? input_.size() : written_;
}

void FileChannel::commit()
{
    if (append_) {
        // An unfinished last line is still in the buffer.
        errno = 0;
        const bool written = out_.empty() || append_->write(out_.data(), qint64(out_.size())) == qint64(out_.size());
        const bool flushed = written && append_->flush();
        const SaveFault fault{errno, append_->error()};
        out_.clear();
        append_->close();
        append_.reset();
        if (!flushed && !writeFailed_)
            raiseWriteFault(fault);
        return;
    }
    if (!save_)
        return;
    // The whole text goes out in one write; a full disk shows here.
    const std::unique_ptr<SaveDevice> save = std::move(save_);
    const bool saved = save->write(QByteArrayView(out_.data(), qsizetype(out_.size()))) && save->commit();
    out_.release();
    if (!saved)
        raiseWriteFault(save->fault());
}

void FileChannel::abandon()
{
    out_.release();
    if (save_) {
        save_->cancel();
        save_.reset();
    }
    if (append_) {
        append_->close();
        append_.reset();
    }
}

} // namespace vb
