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
#include <string>

namespace vb {

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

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
bool parseNumber(QStringView text, double* value)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
        s += c.toLatin1();
    }
    bool negative = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const size_t start = i;
    size_t mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        s[i] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;

    double v = 0;
    const auto res = std::from_chars(s.data() + start, s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large overflows; too small is simply 0.
        const auto expAt = s.find('e');
        if (expAt != std::string::npos && s[expAt + 1] == '-')
            v = 0;
        else
            raise(errOverflow);
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return false;
    }
    *value = negative ? -v : v;
    return true;
}

bool isFlagText(QStringView text, bool* set)
{
    if (text.compare(u"#TRUE#", Qt::CaseInsensitive) == 0) {
        *set = true;
        return true;
    }
    if (text.compare(u"#FALSE#", Qt::CaseInsensitive) == 0) {
        *set = false;
        return true;
    }
    return false;
}

} // namespace

FileChannel::FileChannel(const QString& path, OpenMode mode, QChar printDecimalPoint,
                         const SaveDeviceFactory& saveDevice)
    : path_(mode == OpenMode::Input ? inAnyCase(path) : path), mode_(mode), printDecimalPoint_(printDecimalPoint)
{
    if (path.trimmed().isEmpty() || path.contains(QChar(0)))
        raise(errBadFileNameOrNumber);
    const QFileInfo info(path_);
    if (info.isDir())
        raise(errPathFileAccess);

    switch (mode) {
    case OpenMode::Input: {
        if (!info.exists()) {
            if (!info.absoluteDir().exists())
                raise(errPathNotFound);
            raise(errFileNotFound);
        }
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            raiseOpenFault(info);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            raise(errDeviceIO);
        inputBytes_ = bytes.size();
        input_ = fromWin1252(bytes);
        break;
    }
    case OpenMode::Output:
        save_ = saveDevice ? saveDevice(path) : openSafeSave(path);
        if (!save_)
            raiseOpenFault(info);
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
    : path_(name), mode_(OpenMode::Input), printDecimalPoint_(u'.'), input_(fromWin1252(bytes)),
      inputBytes_(bytes.size())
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

void FileChannel::emitText(const QString& text)
{
    requireMode(false);
    const QByteArray bytes = toWin1252(text);
    if (save_) {
        if (!save_->write(bytes)) {
            writeFailed_ = true;
            raiseWriteFault(save_->fault());
        }
    } else {
        errno = 0;
        if (append_->write(bytes) != bytes.size()) {
            writeFailed_ = true;
            raiseWriteFault({errno, append_->error()});
        }
    }
    written_ += bytes.size();

    const qsizetype lastEnd = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
    if (lastEnd < 0) {
        column_ += int(bytes.size());
    } else {
        column_ = int(bytes.size() - lastEnd);
        // A trace must hold every finished line even if the program dies.
        errno = 0;
        if (append_ && !append_->flush()) {
            writeFailed_ = true;
            raiseWriteFault({errno, append_->error()});
        }
    }
}

void FileChannel::writeItems(std::initializer_list<FileItem> items, bool endLine)
{
    requireMode(false);
    QString line;
    bool first = true;
    for (const FileItem& item : items) {
        if (item.kind() == FileItem::Kind::Tab || item.kind() == FileItem::Kind::Spc
            || item.kind() == FileItem::Kind::Zone)
            continue; // positioning has no meaning between items
        if (!first)
            line += u',';
        first = false;
        switch (item.kind()) {
        case FileItem::Kind::Integer:
            line += QString::number(item.integer());
            break;
        case FileItem::Kind::Single:
            line += itemText(static_cast<float>(item.real()));
            break;
        case FileItem::Kind::Double:
            line += itemText(item.real());
            break;
        case FileItem::Kind::Flag:
            line += item.integer() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
            break;
        case FileItem::Kind::Text:
            line += u'"' + item.text() + u'"';
            break;
        case FileItem::Kind::Tab:
        case FileItem::Kind::Spc:
        case FileItem::Kind::Zone:
            break;
        }
    }
    if (endLine)
        line += CrLf;
    else if (!first)
        line += u',';
    emitText(line);
}

void FileChannel::printItems(std::initializer_list<FileItem> items, bool endLine)
{
    requireMode(false);
    QString out;
    int col = column_;
    auto add = [&](const QString& text) {
        out += text;
        const qsizetype lastEnd = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
        col = lastEnd < 0 ? col + int(text.size()) : int(text.size() - lastEnd);
    };
    auto newLine = [&] {
        out += CrLf;
        col = 1;
    };
    // A number as the language prints it: a blank in place of a plus sign,
    // no leading zero (" .5 "), and one blank after it.
    auto addNumber = [&](const QString& unsignedText, bool negative) {
        add((negative ? QString() : QStringLiteral(" ")) + unsignedText + u' ');
    };

    for (const FileItem& item : items) {
        switch (item.kind()) {
        case FileItem::Kind::Integer:
            addNumber(QString::number(item.integer()), item.integer() < 0);
            break;
        case FileItem::Kind::Single:
            addNumber(numberText(static_cast<float>(item.real()), SingleDigits, printDecimalPoint_, false), item.real() < 0);
            break;
        case FileItem::Kind::Double:
            addNumber(numberText(item.real(), DoubleDigits, printDecimalPoint_, false), item.real() < 0);
            break;
        case FileItem::Kind::Flag:
            add(item.integer() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        case FileItem::Kind::Text:
            add(item.text());
            break;
        case FileItem::Kind::Tab: {
            const int target = std::max<long long>(1, std::min<long long>(item.integer(), 32767));
            if (col > target) // the column is passed: it is reached on the next line
                newLine();
            add(QString(target - col, u' '));
            break;
        }
        case FileItem::Kind::Spc:
            add(QString(int(std::clamp<long long>(item.integer(), 0, 32767)), u' '));
            break;
        case FileItem::Kind::Zone: {
            const int next = ((col - 1) / PrintZoneWidth + 1) * PrintZoneWidth + 1;
            add(QString(next - col, u' '));
            break;
        }
        }
    }
    if (endLine)
        out += CrLf;
    emitText(out);
}

void FileChannel::skipToDelimiter()
{
    while (pos_ < input_.size() && input_[pos_] != u',' && !isLineEnd(input_[pos_]))
        ++pos_;
}

void FileChannel::consumeDelimiter()
{
    if (pos_ >= input_.size())
        return;
    const QChar c = input_[pos_];
    if (c == u',' || c == u'\n') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        if (pos_ < input_.size() && input_[pos_] == u'\n')
            ++pos_;
    }
}

FileChannel::RawItem FileChannel::nextItem()
{
    requireMode(true);
    while (pos_ < input_.size() && isBlank(input_[pos_]))
        ++pos_;
    if (pos_ >= input_.size())
        raise(errInputPastEnd);

    RawItem item;
    if (input_[pos_] == u'"') {
        // A text runs to the next quote, line ends included; the rest of the
        // item after it is skipped.
        const qsizetype close = input_.indexOf(u'"', pos_ + 1);
        if (close < 0) {
            item.text = input_.mid(pos_ + 1);
            pos_ = input_.size();
            return item;
        }
        item.text = input_.mid(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        skipToDelimiter();
    } else {
        const qsizetype start = pos_;
        skipToDelimiter();
        item.text = input_.mid(start, pos_ - start);
    }
    consumeDelimiter();
    return item;
}

double FileChannel::inputNumber()
{
    // A quoted item is converted by its text like any other.
    const RawItem item = nextItem();
    const QStringView text = QStringView(item.text).trimmed();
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
    return nextItem().text;
}

int16_t FileChannel::inputFlag()
{
    return inputNumber() != 0 ? True : False;
}

QString FileChannel::lineInput()
{
    requireMode(true);
    if (pos_ >= input_.size())
        raise(errInputPastEnd);
    const qsizetype start = pos_;
    while (pos_ < input_.size() && !isLineEnd(input_[pos_]))
        ++pos_;
    const QString line = input_.mid(start, pos_ - start);
    if (pos_ < input_.size()) {
        if (input_[pos_] == u'\r' && pos_ + 1 < input_.size() && input_[pos_ + 1] == u'\n')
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
    return mode_ == OpenMode::Input ? inputBytes_ : written_;
}

void FileChannel::commit()
{
    if (append_) {
        errno = 0;
        const bool flushed = append_->flush(); // an unfinished last line
        const SaveFault fault{errno, append_->error()};
        append_->close();
        append_.reset();
        if (!flushed && !writeFailed_)
            raiseWriteFault(fault);
        return;
    }
    if (!save_)
        return;
    // After a failed write the device has given the save up already, and
    // that fault has been reported.
    const std::unique_ptr<SaveDevice> save = std::move(save_);
    if (writeFailed_) {
        save->cancel();
        return;
    }
    if (!save->commit())
        raiseWriteFault(save->fault());
}

void FileChannel::abandon()
{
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
