#pragma once
// A disk that fails under a save. The save is the program's own safe save
// with the real temporary file, rename and folder; only the system calls
// under it are replaced: writes go through until `room` bytes have gone
// out and then fail with the given errno (a write that meets the limit
// writes what fits and reports that much, as the system does), or the sync
// of the new text or of the folder fails.

#include "platform/save_device.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace testing_support {

enum class FailAt { Write, DataSync, FolderSync };

inline vb::SaveCalls failingDisk(FailAt at, int error, qint64 room = 8)
{
    const vb::SaveCalls real = vb::systemSaveCalls();
    auto left = std::make_shared<qint64>(at == FailAt::Write ? room : qint64(1) << 62);
    vb::SaveCalls calls = real;
    calls.write = [real, left, error](int fd, const char* data, qint64 size) -> qint64 {
        const qint64 fits = std::min(*left, size);
        if (fits <= 0) {
            errno = error;
            return -1;
        }
        const qint64 n = real.write(fd, data, fits);
        if (n > 0)
            *left -= n;
        return n;
    };
    const auto failing = [error](int) {
        errno = error;
        return -1;
    };
    if (at == FailAt::DataSync)
        calls.dataSync = failing;
    if (at == FailAt::FolderSync)
        calls.folderSync = failing;
    return calls;
}

// The device factory for a file table: every Output file on such a disk,
// each with the room given.
inline vb::SaveDeviceFactory fillingDisk(FailAt at, int error = ENOSPC, qint64 room = 8)
{
    return [=](const QString& path) { return vb::openSafeSave(path, failingDisk(at, error, room)); };
}

} // namespace testing_support
