#include "fuzz/harness/converter.h"

#include "kvlconv/conv_data.h"
#include "kvlconv/conv_run.h"
#include "kvlconv/frm_conv.h"
#include "kvlconv/graphic_timer.h"
#include "kvlconv/ini_file.h"
#include "kvlconv/layout_sections.h"
#include "kvlconv/old_files.h"
#include "kvlconv/sgb_reader.h"
#include "platform/file_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvl::fuzz {

namespace {

struct Art {
    const char* fixture;
    void (*leser)();
};

const Art arten[] = {
    {"KVLWIN.ini", kvlconv::Ini_Lesen}, {"anlage.sgb", kvlconv::SGB_Lesen}, {"anlage.sst", kvlconv::SST_Lesen},
    {"anlage.slk", kvlconv::SLK_Lesen}, {"anlage.snv", kvlconv::SNV_Lesen},
};

QByteArray fixtures[std::size(arten)];

// Reads bytes as the file of kind i; false when the reader raised an error
// (the run reports it and stops).
bool lesen(size_t i, const QByteArray& bytes)
{
    vb::files().openBytes(QString::fromLatin1(arten[i].fixture), bytes, kvlconv::Kanal_Alt);
    try {
        arten[i].leser();
    } catch (const vb::VbError&) {
        vb::files().close(kvlconv::Kanal_Alt);
        return false;
    }
    vb::files().close(kvlconv::Kanal_Alt);
    return true;
}

} // namespace

Konverterziel::Konverterziel(Altdatei art) : art_(art) {}
Konverterziel::~Konverterziel() = default;

void Konverterziel::einrichten()
{
    static QTemporaryDir ordner(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kvlconv-fuzz-XXXXXX")
                                                           : QDir::tempPath() + QStringLiteral("/kvlconv-fuzz-XXXXXX"));
    neu_ = ordner.path() + QStringLiteral("/neu.kvl");
    kvlconv::Programm_Ende() = [] {};
    for (size_t i = 0; i < std::size(arten); ++i) {
        QFile f(QStringLiteral(KVL_SOURCE_DIR "/tests/kvlconv/fixtures/") + QString::fromLatin1(arten[i].fixture));
        if (!f.open(QIODevice::ReadOnly))
            Befund(QStringLiteral("fixture missing: ") + f.fileName());
        fixtures[i] = f.readAll();
    }
    // The converter as started, with the files before this kind read: put
    // back before every input.
    vb::files().abandonAll();
    kvlconv::resetConv();
    kvlconv::resetFrmConv();
    kvlconv::Form_Load();
    for (size_t i = 0; i < static_cast<size_t>(art_); ++i)
        if (!lesen(i, fixtures[i]))
            Befund(QStringLiteral("the fixture %1 was not read").arg(QLatin1String(arten[i].fixture)));
    vorlage_ = std::make_unique<kvlconv::ConvData>(kvlconv::CD());
}

void Konverterziel::ruecksetzen()
{
    vb::files().abandonAll();
    kvlconv::CD() = *vorlage_;
}

void Konverterziel::lauf(Eingabe& e)
{
    const size_t ziel = static_cast<size_t>(art_);
    if (!lesen(ziel, e.rest()))
        return;
    // The new file as the run writes it; never put in place.
    vb::files().open(neu_, vb::OpenMode::Output, kvlconv::Kanal_Neu);
    try {
        vb::file(kvlconv::Kanal_Neu).write("### 10.00.1001 ###");
        kvlconv::Init_Schreiben();
        kvlconv::Grafik_Schreiben(0);
        kvlconv::Sym_Magn_Kont_Schreiben();
        kvlconv::FSt_Schreiben();
        kvlconv::Lok_Schreiben();
        kvlconv::Verfolgung_Schreiben();
        kvlconv::Timer_Schreiben();
    } catch (const vb::VbError&) {
        // Reported by the run; the new file is not kept.
    }
    vb::files().abandon(kvlconv::Kanal_Neu);
}

} // namespace kvl::fuzz
