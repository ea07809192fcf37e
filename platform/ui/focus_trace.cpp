/*
 * Appends one line per focus move to the file the environment variable names; without the
 * variable, or when the file won't open, the move goes unrecorded.
 */
#include "platform/ui/focus_trace.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace vb {

void traceFocusMove(const char* what, uint32_t xWindow, uint32_t time)
{
    const QByteArray trace = qgetenv("KVL_MODAL_TRACE");
    if (trace.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(trace));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    char line[100];
    std::snprintf(line, sizeof line, "program %s 0x%x t=%u\n", what, xWindow, time);
    f.write(line);
}

} // namespace vb
