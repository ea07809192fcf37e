#pragma once
// One open file of the original's language: a sequential text file opened
// For Input, Output or Append, with the statements that work on it:
// Write # and Input # (items), Print # (column rules), Line Input #, EOF, LOF.
// Every character is one byte of the Windows-1252 code page; lines are
// written with CR LF and read up to CR, LF or CR LF.
//
// A file opened For Output is gathered in one buffer and written at commit()
// (Close) to a temporary file beside the target, which is then renamed over
// it, so a save that fails half-way leaves the last good file as it was;
// abandon() throws the new text away. Append writes in place and flushes at
// every line end, so a trace survives a crash of the program up to its last
// line.
//
// An Input file is kept as its bytes: items are found in them and only a
// text item becomes a string, so reading a large file copies nothing per
// item.
//
// Faults raise VbError with the language's numbers (54 wrong mode, 57 device
// I/O, 61 disk full, 62 input past end of file, 6 overflow, 13 type mismatch).

#include "platform/byte_buffer.h"
#include "platform/file_number_text.h"
#include "platform/save_device.h"
#include "platform/vb_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <charconv>
#include <concepts>
#include <cstring>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>

class QFile;

namespace vb {

enum class OpenMode { Input, Output, Append };

// Print # positioning items.
struct Tab {
    int column; // Tab(n): columns count from 1
};
struct Spc {
    int count; // Spc(n): n blanks
};
struct Zone {}; // the comma of Print #: on to the next 14-column zone
inline constexpr Zone NextZone{};

constexpr int PrintZoneWidth = 14;

// One item of Write # or Print #; its C++ type decides its text form:
// integers plain, float a single, double a double, bool a flag,
// QString or a UTF-8 literal a text.
class FileItem {
public:
    enum class Kind { Integer, Single, Double, Flag, Text, Tab, Spc, Zone };

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FileItem(T v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
    FileItem(bool v) : kind_(Kind::Flag), integer_(v ? 1 : 0) {}
    FileItem(float v) : kind_(Kind::Single), real_(v) {}
    FileItem(double v) : kind_(Kind::Double), real_(v) {}
    FileItem(const QString& v) : kind_(Kind::Text), text_(v) {}
    FileItem(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v)) {}
    FileItem(Tab t) : kind_(Kind::Tab), integer_(t.column) {}
    FileItem(Spc s) : kind_(Kind::Spc), integer_(s.count) {}
    FileItem(Zone) : kind_(Kind::Zone) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return real_; }
    const QString& text() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    QString text_;
};

template <typename T>
inline constexpr bool isPositioning = std::is_same_v<T, Tab> || std::is_same_v<T, Spc> || std::is_same_v<T, Zone>;

class FileChannel {
public:
    // Opens the file; raises 53 (missing), 76 (folder missing), 75 (no access).
    // printDecimalPoint is the decimal separator of the system's number
    // settings, which Print # uses (Write # always uses "."). An Output file
    // goes through the device that saveDevice makes (the safe save when it
    // is empty).
    FileChannel(const QString& path, OpenMode mode, QChar printDecimalPoint = u'.',
                const SaveDeviceFactory& saveDevice = {});
    // An Input file whose bytes are given rather than read from disk (a
    // fuzzer feeds millions of files without touching the disk); name is
    // what path() reports.
    FileChannel(const QString& name, const QByteArray& bytes);
    ~FileChannel(); // an Output file never committed is discarded
    FileChannel(const FileChannel&) = delete;
    FileChannel& operator=(const FileChannel&) = delete;

    OpenMode mode() const { return mode_; }
    const QString& path() const { return path_; }

    // Write #n, a, b, c  -> a,b,c CR LF. Texts quoted, numbers with ".",
    // flags #TRUE#/#FALSE#. Write #n, (no items) writes an empty line.
    // A 16-bit flag is written as a flag when passed as bool (flag != 0).
    template <typename... Items>
    void write(const Items&... items)
    {
        static_assert((!isPositioning<Items> && ...), "Tab, Spc and zones belong to Print #");
        writeStatement(true, items...);
    }
    // Write #n, a, b,  -> a,b, and the line stays open for the next statement.
    template <typename... Items>
    void writePart(const Items&... items)
    {
        static_assert((!isPositioning<Items> && ...), "Tab, Spc and zones belong to Print #");
        writeStatement(false, items...);
    }

    // Print #n, a; b; Tab(20); c  -> items joined, line ended with CR LF.
    template <typename... Items>
    void print(const Items&... items) { printItems({FileItem(items)...}, true); }
    // Print #n, a; b;  -> the line stays open (end with NextZone for a trailing comma).
    template <typename... Items>
    void printPart(const Items&... items) { printItems({FileItem(items)...}, false); }

    void printItems(std::initializer_list<FileItem> items, bool endLine);

    // Input #n into a typed target. Line ends separate items like commas.
    int16_t inputInt16();  // 6 beyond -32768..32767 (after rounding half to even)
    int32_t inputInt32();  // 6 beyond the 32-bit range
    float inputSingle();   // 6 beyond the single range
    double inputDouble();
    QString inputText();
    int16_t inputFlag();   // -1 / 0: #TRUE#, #FALSE#, or a number (not 0 = set)

    // Line Input #n: the next line without its end; 62 at the end of the file.
    QString lineInput();

    bool eof() const;    // EOF(n); always true for a file being written
    qint64 lof() const;  // LOF(n): the length in bytes

    // The column the next printed character falls in (1 = first of the line).
    int column() const { return column_; }

    // Close: an Output file replaces its target now; raises 61 when the disk
    // is full and 57 for any other fault (the old file then stays). Input and
    // Append files just close.
    void commit();
    // Throw the new text of an Output file away and keep the old file.
    void abandon();

private:
    // Write #: each item formatted straight into the buffer, its C++ type
    // deciding the form as for FileItem. The statement takes room for the
    // longest form of all its items at once, so no item checks the buffer.
    template <typename... Items>
    void writeStatement(bool endLine, const Items&... items)
    {
        requireMode(false);
        const size_t start = out_.size();
        char* const begin = out_.room((itemRoom(items) + ... + size_t{0}) + sizeof...(Items) + 2);
        char* p = begin;
        bool first = true;
        ((p = putSeparator(p, first), p = putItem(p, items)), ...);
        if (endLine) {
            *p++ = '\r';
            *p++ = '\n';
        } else if (!first) {
            *p++ = ',';
        }
        out_.advance(size_t(p - begin));
        emitted(start);
    }
    static char* putSeparator(char* p, bool& first)
    {
        if (!first)
            *p++ = ',';
        first = false;
        return p;
    }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    static size_t itemRoom(T)
    {
        return 20; // "-9223372036854775808"
    }
    static size_t itemRoom(bool) { return 7; }
    static size_t itemRoom(float) { return NumberCharsMax; }
    static size_t itemRoom(double) { return NumberCharsMax; }
    static size_t itemRoom(const QString& v) { return size_t(v.size()) + 2; }
    static size_t itemRoom(const char* v) { return std::strlen(v) + 2; } // UTF-8 has no fewer bytes than characters

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    static char* putItem(char* p, T v)
    {
        return std::to_chars(p, p + 20, static_cast<long long>(v)).ptr;
    }
    static char* putItem(char* p, bool v);
    static char* putItem(char* p, float v) { return putNumber(p, v, SingleDigits); }
    static char* putItem(char* p, double v) { return putNumber(p, v, DoubleDigits); }
    static char* putItem(char* p, const QString& v);
    static char* putItem(char* p, const char* v);
    static char* putNumber(char* p, double v, int digits)
    {
        int pointAt = -1;
        return p + numberChars(v, digits, true, p, &pointAt);
    }

    QByteArrayView nextItem(); // a view into input_
    double inputNumber();
    void requireMode(bool reading) const;
    // Bookkeeping after a statement added out_[start..]: the column, the
    // length, and an Append file's finished lines go to disk.
    void emitted(size_t start);
    void writeAppended();

    QString path_;
    OpenMode mode_;
    QChar printDecimalPoint_;

    // Input: the bytes of the file and the read position.
    QByteArray input_;
    qsizetype pos_ = 0;

    // Output / Append: the bytes not yet written, in the file's code page.
    ByteBuffer out_;
    std::unique_ptr<SaveDevice> save_;
    std::unique_ptr<QFile> append_;
    qint64 written_ = 0;
    bool writeFailed_ = false;
    int column_ = 1;
};

} // namespace vb
