#pragma once
// The file numbers of the original's language: Open path For mode As #n,
// Close #n, Close (all), FreeFile, EOF(n), LOF(n), and the channel behind a
// number for Write #, Print #, Input # and Line Input #. The program has one
// table, files(); tests may build their own.
//
// Numbers run from 1 to 511 (FreeFile hands out 1 to 255); a number outside,
// or one that is not open, is error 52; opening an open number or a file that
// is already open for writing (or opening for writing a file that is open at
// all) is error 55.

#include "platform/file_channel.h"

#include <QChar>
#include <QString>
#include <map>
#include <memory>

namespace vb {

class FileTable {
public:
    FileTable();
    ~FileTable(); // Output files never closed are discarded, see FileChannel
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    void open(const QString& path, OpenMode mode, int number);
    // Open name For Input As #number, its text being bytes (a memory file,
    // for fuzzers); the same number rules as open().
    void openBytes(const QString& name, const QByteArray& bytes, int number);
    // Close #n: commits an Output file (57 when that fails; the number is
    // free afterwards either way). Closing a number that is not open does nothing.
    void close(int number);
    // Close: every number, in ascending order; the first error is raised
    // after all are closed.
    void closeAll();
    // Close #n after a failed save: an Output file's new text is thrown away
    // and the old file stays. Not open: nothing.
    void abandon(int number);
    // Every number abandoned (a fresh start for tests and re-initialisation).
    void abandonAll();

    int freeFile() const; // error 67 when 1 to 255 are all open
    bool isOpen(int number) const;
    bool eof(int number) const;
    qint64 lof(int number) const;
    FileChannel& channel(int number);

    // The decimal separator of the system's number settings for Print #;
    // the system locale's by default.
    void setPrintDecimalPoint(QChar point) { printDecimalPoint_ = point; }
    QChar printDecimalPoint() const { return printDecimalPoint_; }

    // The device that files opened For Output from now on are saved through;
    // empty gives the safe save. Tests put a failing disk here.
    void setSaveDevice(SaveDeviceFactory factory) { saveDevice_ = std::move(factory); }

private:
    const FileChannel& openChannel(int number) const;
    static QString identity(const QString& path);

    std::map<int, std::unique_ptr<FileChannel>> channels_;
    QChar printDecimalPoint_;
    SaveDeviceFactory saveDevice_;
};

// The program's file numbers.
FileTable& files();
// The channel open as number n: file(1).write(...), file(1).inputInt16().
inline FileChannel& file(int number) { return files().channel(number); }

} // namespace vb
