#include "platform/vb_error.h"

#include <QHash>

namespace vb {

QString errorDescription(int number)
{
    static const QHash<int, QString> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "Expression too complex"},
        {17, "Can't perform requested operation"},
        {18, "User interrupt occurred"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {47, "Too many DLL application clients"},
        {48, "Error in loading DLL"},
        {49, "Bad DLL calling convention"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {340, "Control array element doesn't exist"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {383, "Property is read-only"},
        {424, "Object required"},
        {438, "Object doesn't support this property or method"},
        {481, "Invalid picture"},
        // The serial control's own errors.
        {8000, "Operation not valid while the port is opened"},
        {8001, "Timeout value must be greater than zero"},
        {8002, "Invalid port number"},
        {8003, "Property available only at run time"},
        {8004, "Property is read only at run time"},
        {8005, "Port already open"},
        {8006, "The device identifier is invalid or unsupported"},
        {8007, "The device's baud rate is unsupported"},
        {8008, "The specified byte size is invalid"},
        {8009, "The default parameters are in error"},
        {8010, "The hardware is not available (locked by another device)"},
        {8011, "The function cannot allocate the queues"},
        {8012, "The device is not open"},
        {8013, "The device is already open"},
        {8014, "Could not enable comm notification"},
        {8015, "Could not set comm state"},
        {8016, "Could not set comm event mask"},
        {8018, "Operation valid only when the port is open"},
        {8019, "Device busy"},
        {8020, "Error reading comm device"},
        {8021, "Internal error retrieving device control block for the port"},
    };
    return texts.value(number);
}

VbError::VbError(int number, QString description)
    : number_(number),
      description_(description.isNull() ? errorDescription(number) : std::move(description)),
      what_(QStringLiteral("run-time error %1: %2").arg(number).arg(description_).toStdString())
{
}

void raise(int number)
{
    throw VbError(number);
}

} // namespace vb
