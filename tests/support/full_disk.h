#pragma once
// A disk that fills up under a save. Output files are saved through the real
// safe save, but either a write fails once `room` bytes have gone out (the
// rest of that write is lost, as on a real disk), or every write goes
// through and the commit fails. The fault reported is the one given, so a
// test can also make a fault that is not a full disk.

#include "platform/save_device.h"

#include <algorithm>
#include <cerrno>

namespace testing_support {

enum class FailAt { Write, Commit };

class FillingDisk final : public vb::SaveDevice {
public:
    FillingDisk(std::unique_ptr<vb::SaveDevice> real, FailAt at, vb::SaveFault fault, qint64 room)
        : real_(std::move(real)), at_(at), fault_(fault), room_(room)
    {
    }

    bool write(QByteArrayView bytes) override
    {
        if (at_ != FailAt::Write)
            return real_->write(bytes);
        const qint64 fits = std::min(room_, bytes.size());
        room_ -= fits;
        if (fits > 0 && !real_->write(bytes.first(fits)))
            return false;
        return fits == bytes.size();
    }

    bool commit() override
    {
        if (at_ != FailAt::Commit)
            return real_->commit();
        real_->cancel(); // a failed commit renames nothing
        return false;
    }

    void cancel() override { real_->cancel(); }
    vb::SaveFault fault() const override { return fault_; }

private:
    std::unique_ptr<vb::SaveDevice> real_;
    FailAt at_;
    vb::SaveFault fault_;
    qint64 room_;
};

// The device factory for a file table: every Output file on a disk that
// fails as given.
inline vb::SaveDeviceFactory fillingDisk(FailAt at, vb::SaveFault fault = {ENOSPC, QFileDevice::WriteError},
                                         qint64 room = 8)
{
    return [=](const QString& path) -> std::unique_ptr<vb::SaveDevice> {
        auto real = vb::openSafeSave(path);
        if (!real)
            return nullptr;
        return std::make_unique<FillingDisk>(std::move(real), at, fault, room);
    };
}

} // namespace testing_support
