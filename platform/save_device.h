#pragma once
// Where the text of a file opened For Output goes. The program's device is a
// safe save: a temporary file beside the target that commit() forces to the
// disk and then renames over it, so a failed save leaves the last good file
// as it was, and a save that was reported done survives a power cut.

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <memory>

namespace vb {

// Why a write or a commit failed, as the operating system and Qt tell it.
struct SaveFault {
    int systemError = 0; // errno of the failing call, 0 when unknown
    QFileDevice::FileError error = QFileDevice::NoError;
};

// A full disk shows as ENOSPC (EDQUOT when the user's quota is used up) from
// the system or as Qt's resource error.
bool isDiskFull(const SaveFault& fault);

class SaveDevice {
public:
    virtual ~SaveDevice() = default;
    // Writes every byte, or returns false with fault() telling why.
    virtual bool write(QByteArrayView bytes) = 0;
    // Puts the new text in place of the old file; false (fault() telling
    // why) when it did not, and the old file then stays.
    virtual bool commit() = 0;
    // Throws the new text away; the old file stays.
    virtual void cancel() = 0;
    virtual SaveFault fault() const = 0;
};

// The system calls under the safe save, as the system has them: the number
// of bytes written or -1, and 0 or -1, with errno telling why. A test hands
// in calls that fail where a real disk fails, while the save above them
// stays the program's own.
struct SaveCalls {
    std::function<qint64(int fd, const char* data, qint64 size)> write;
    std::function<int(int fd)> dataSync;   // the new text, before the rename
    std::function<int(int fd)> folderSync; // the folder, after the rename
};
SaveCalls systemSaveCalls();

// Makes the device for one target path; nullptr when it cannot be opened.
using SaveDeviceFactory = std::function<std::unique_ptr<SaveDevice>(const QString& path)>;

// The safe save of the program, or nullptr when the temporary file cannot
// be made.
std::unique_ptr<SaveDevice> openSafeSave(const QString& path, const SaveCalls& calls = systemSaveCalls());

} // namespace vb
