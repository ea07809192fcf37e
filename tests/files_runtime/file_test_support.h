#pragma once
// Small helpers of the file tests: a scratch folder, raw bytes in and out,
// and the number of the run-time error a statement raises.

#include "platform/vb_error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace filetest {

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// 0 when the statement raises nothing.
inline int errorOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

// Windows-1252 bytes written as a C string literal with \x escapes.
inline QByteArray cp(const char* bytes) { return QByteArray(bytes); }

} // namespace filetest
