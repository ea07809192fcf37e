#pragma once
// Run-time errors of the original's language, by number, with their standard
// description. Every routine that can meet an outside fault raises one of these;
// the error traps (error_trap.h) catch them and ask the user what to do.

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace vb {

// Numbers the system raises or reports by name.
enum ErrorNumber : int {
    errReturnWithoutGosub = 3,
    errIllegalCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errOutOfStringSpace = 14,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errTooManyFiles = 67,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectVariable = 91,
    errInvalidPicture = 481,
};

// The standard description of a run-time error number; "" for numbers
// without one (1, for instance, is not a run-time error of the language).
QString errorDescription(int number);

class VbError : public std::exception {
public:
    explicit VbError(int number, QString description = {});
    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

[[noreturn]] void raise(int number);

} // namespace vb
