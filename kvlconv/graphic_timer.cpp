#include "kvlconv/graphic_timer.h"

#include "kvlconv/conv_data.h"
#include "platform/file_case.h"
#include "platform/file_table.h"
#include "platform/vb_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kvlconv {

namespace {

// Copies the picture byte for byte through a temporary file beside the
// target, so a failed copy leaves an older picture of that name whole. A
// picture is never copied onto itself.
void bildKopieren(const QString& name, const QString& nach)
{
    const QString von = vb::inAnyCase(name);
    const QFileInfo quelle(von);
    if (!quelle.exists())
        vb::raise(vb::errFileNotFound);
    if (quelle.canonicalFilePath() == QFileInfo(nach).canonicalFilePath())
        return;
    QFile ein(von);
    if (!ein.open(QIODevice::ReadOnly))
        vb::raise(vb::errPathFileAccess);
    const QByteArray bytes = ein.readAll();
    if (ein.error() != QFileDevice::NoError)
        vb::raise(vb::errDeviceIO);
    QSaveFile aus(nach);
    if (!aus.open(QIODevice::WriteOnly))
        vb::raise(vb::errPathFileAccess);
    if (aus.write(bytes) != bytes.size())
        vb::raise(vb::errDiskFull);
    if (!aus.commit())
        vb::raise(vb::errDeviceIO);
}

} // namespace

void Grafik_Schreiben(int16_t Grafik)
{
    const ConvData& d = CD();
    vb::FileChannel& k = vb::file(Kanal_Neu);
    k.write("###  GRAPHIC FILE");
    if (Grafik == 1) {
        const QString neu = d.Ausgabe_Name + QStringLiteral(".bmp");
        k.write(1, neu);
        k.write(9999);
        bildKopieren(d.Grafik_Alt, neu);
    } else {
        k.write(9999);
    }
}

void Timer_Schreiben()
{
    vb::FileChannel& k = vb::file(Kanal_Neu);
    k.write("### TIMER CONTROL ###");
    k.write(9999);
}

} // namespace kvlconv
