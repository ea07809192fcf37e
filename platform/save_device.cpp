#include "platform/save_device.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vb {

bool isDiskFull(const SaveFault& fault)
{
    return fault.systemError == ENOSPC || fault.systemError == EDQUOT
           || fault.error == QFileDevice::ResourceError;
}

SaveCalls systemSaveCalls()
{
    return {
        [](int fd, const char* data, qint64 size) -> qint64 { return ::write(fd, data, size_t(size)); },
        [](int fd) { return ::fdatasync(fd); },
        [](int fd) { return ::fsync(fd); },
    };
}

namespace {

class SafeSave final : public SaveDevice {
public:
    SafeSave(const QString& path, const SaveCalls& calls) : file_(path), calls_(calls) {}

    // Unbuffered: every byte goes out through calls_.write, so a fault of
    // the disk shows at the write that meets it, with its errno.
    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool write(QByteArrayView bytes) override
    {
        const char* at = bytes.data();
        qint64 left = bytes.size();
        while (left > 0) {
            errno = 0;
            const qint64 n = calls_.write(file_.handle(), at, left);
            if (n < 0 && errno == EINTR)
                continue;
            // A write that stops short without an error is a full disk.
            if (n <= 0)
                return giveUp(n < 0 ? errno : ENOSPC);
            at += n;
            left -= n;
        }
        return true;
    }

    bool commit() override
    {
        // Qt's commit syncs too but renames whatever the sync says, and a
        // disk that fails at write-back (or a quota filled by delayed
        // allocation) says so only here: the new text must be on the disk
        // before it may replace the last good file.
        errno = 0;
        if (calls_.dataSync(file_.handle()) != 0)
            return giveUp(errno);
        errno = 0;
        if (!file_.commit()) {
            fault_ = {errno, file_.error()};
            return false;
        }
        return syncFolder();
    }

    void cancel() override { file_.cancelWriting(); }

    SaveFault fault() const override { return fault_; }

private:
    bool giveUp(int systemError)
    {
        fault_ = {systemError, file_.error()};
        file_.cancelWriting(); // nothing of a failed save may reach the target
        return false;
    }

    // The rename lives in the folder: until the folder is on the disk, a
    // power cut can bring the old file back after the save was reported
    // done. A folder that cannot be opened for reading cannot be synced;
    // the rename then stands as the system keeps it.
    bool syncFolder()
    {
        const QByteArray folder = QFile::encodeName(QFileInfo(file_.fileName()).absolutePath());
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return true;
        errno = 0;
        const int synced = calls_.folderSync(fd);
        const int systemError = errno;
        ::close(fd);
        if (synced == 0)
            return true;
        fault_ = {systemError, QFileDevice::WriteError};
        return false;
    }

    QSaveFile file_;
    SaveCalls calls_;
    SaveFault fault_;
};

} // namespace

std::unique_ptr<SaveDevice> openSafeSave(const QString& path, const SaveCalls& calls)
{
    auto save = std::make_unique<SafeSave>(path, calls);
    if (!save->open())
        return nullptr;
    return save;
}

} // namespace vb
