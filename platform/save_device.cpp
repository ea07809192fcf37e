#include "platform/save_device.h"

#include <QSaveFile>

#include <cerrno>

namespace vb {

bool isDiskFull(const SaveFault& fault)
{
    return fault.systemError == ENOSPC || fault.error == QFileDevice::ResourceError;
}

namespace {

class SafeSave final : public SaveDevice {
public:
    explicit SafeSave(const QString& path) : file_(path) {}

    bool open() { return file_.open(QIODevice::WriteOnly); }

    bool write(QByteArrayView bytes) override
    {
        // A write that runs out of space half-way returns short without an
        // error of Qt's; only the system's error tells that the disk is full.
        errno = 0;
        if (file_.write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        return giveUp(errno);
    }

    bool commit() override
    {
        // Qt renames even when flushing its last buffer ran out of space, which
        // would put a cut-off text in place of the old file: flush first and
        // give the save up on any fault.
        errno = 0;
        if (!file_.flush())
            return giveUp(errno);
        if (file_.commit())
            return true;
        fault_ = {errno, file_.error()};
        return false;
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

    QSaveFile file_;
    SaveFault fault_;
};

} // namespace

std::unique_ptr<SaveDevice> openSafeSave(const QString& path)
{
    auto save = std::make_unique<SafeSave>(path);
    if (!save->open())
        return nullptr;
    return save;
}

} // namespace vb
