/*
 * Writes a whole layout to file number 1, which the caller must have opened for output, as
 * speichern does. The header comes first, then each marker followed by its body, in the order in
 * which Anlage_Einlesen expects them. No section depends on FormatStufe here; the reader takes the
 * level from the header.
 */
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"

#include <algorithm>

namespace kvl {

void Anlage_Schreiben()
{
    Glob& g = G();
    int16_t nr = 1;
    vb::FileChannel& f = kanal(1);
    f.write(Kopfzeile());

    f.write(marker::Init);
    Init_Aus(nr);
    f.write(marker::Grafik);
    Grafik_Aus();

    struct Abschnitt {
        const QString& marker;
        void (*schreiben)(int16_t&);
    };
    const Abschnitt abschnitte[] = {
        {marker::Symbole, Sym_Aus},       {marker::Magnete, Magn_Aus},  {marker::Kontakte, Kont_Aus},
        {marker::Toene, Ton_Aus},         {marker::Fahrstrassen, FSt_Aus}, {marker::FstElemente, FStEl_Aus},
        {marker::Marker, Marker_Aus},     {marker::Loks, Lok_Aus},      {marker::Zugverfolgung, ZugV_Aus},
        {marker::Uhr, Uhr_Aus},
    };
    for (const Abschnitt& a : abschnitte) {
        f.write(a.marker);
        a.schreiben(nr);
    }

    f.write(marker::Fahrplaene);
    // One pair per slot, never past the end of the file list.
    const int letzter = std::min<int>(g.AnzFpl, g.Fpl_Dateien.ubound());
    // The reader puts the first pair in slot 1, the second in slot 2 and so on, whatever number is
    // stored, so a slot without a name still needs its pair.
    for (int i = 1; i <= letzter; ++i) {
        const QString name = g.Fpl_Dateien(i);
        f.write(i, name.trimmed().isEmpty() ? QString() : name);
    }
    f.write(Ende_Abschnitt);
}

} // namespace kvl
