#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/load_error.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"

namespace kvl {

namespace {

// Reads one marker text into zeile; true when it is one of the expected ones.
bool markerLesen(QString& zeile, const QString& erwartet, const QString& auchErlaubt = {})
{
    zeile = kanal(1).inputText();
    return zeile == erwartet || (!auchErlaubt.isEmpty() && zeile == auchErlaubt);
}

// The GRAPHIC FILE body; false when its first item is neither 1 nor 9999.
bool grafikLesen()
{
    Glob& g = G();
    DateiDaten& d = FD();
    vb::FileChannel& f = kanal(1);
    const int16_t n = f.inputInt16();
    if (n == Ende_Abschnitt)
        return true;
    if (n != 1)
        return false;
    d.GrafikPfad = f.inputText();
    const auto gefunden = foundFile(d.GrafikPfad, g.Antwort);
    if (gefunden && vb::Exist(*gefunden) != 0) {
        d.GrafikPfad = *gefunden;
        GrafikDatei_Laden(1);
        g.Grafik_Flag = vb::True;
    } else if (!gefunden) {
        // Several pictures match: said so (53) and read without one.
        d.GrafikPfad.clear();
        g.Grafik_Flag = vb::False;
    } else {
        g.Antwort = static_cast<int16_t>(vb::MsgBox(g.FehlerTexte(14) + QStringLiteral("\r\n") + d.GrafikPfad,
                                                   vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal));
        d.GrafikPfad.clear();
        g.Grafik_Flag = vb::False;
    }
    f.inputInt16(); // the terminator, whatever its value
    return true;
}

// The SCHEDULES body: pairs of slot number and file name up to 9999.
void fahrplaeneLesen()
{
    Glob& g = G();
    vb::FileChannel& f = kanal(1);
    for (int i = 1; i <= g.AnzFpl; ++i) {
        const int16_t s = f.inputInt16();
        if (s == Ende_Abschnitt)
            break;
        const QString t = f.inputText();
        g.Fpl_Dateien_Anlage(i) = s != 0 ? t : QString();
    }
}

// The main window after a complete read: operation can start, the layout
// can be saved.
void hauptfensterNachLesen()
{
    FrmKVL& w = frmKVL();
    w.AblMen[0].setEnabled(true);
    w.chkpMen[2].setEnabled(true);
    w.AblMen[1].setEnabled(false);
    w.AblMen[2].setEnabled(false);
    w.DatMen[5].setVisible(true);
    w.DatMen[6].setEnabled(true);
    for (int b : {4, 5, 8})
        w.tbAllg.Buttons[b].setVisible(true);
}

} // namespace

void Anlage_Kopf_Lesen(int16_t& ergebnis, QString& zeile)
{
    Glob& g = G();
    ergebnis = 0;
    g.FormatStufe = 0;

    zeile = kanal(1).inputText();
    if (zeile.left(3) != u"###") {
        ergebnis = 1;
        return;
    }
    g.FormatStufe = FormatStufe_Ermitteln(zeile);

    if (!markerLesen(zeile, marker::Init))
        ergebnis = 2;
}

void Anlage_Einlesen(int16_t& ergebnis, int16_t& flag, QString& zeile)
{
    Glob& g = G();
    int16_t nr = 1;
    Anlage_Kopf_Lesen(ergebnis, zeile);
    if (ergebnis > 0)
        return;
    Init_Ein(nr, flag);

    if (!markerLesen(zeile, marker::Grafik, marker::GrafikAlt)) {
        ergebnis = 3;
        return;
    }
    if (!grafikLesen()) {
        ergebnis = 4;
        return;
    }

    struct Abschnitt {
        const QString& marker;
        int16_t code;
        void (*lesen)(int16_t&);
        bool ab31;
    };
    const Abschnitt abschnitte[] = {
        {marker::Symbole, 5, Sym_Ein, false},      {marker::Magnete, 6, Magn_Ein, false},
        {marker::Kontakte, 7, Kont_Ein, false},    {marker::Toene, 8, Ton_Ein, false},
        {marker::Fahrstrassen, 9, FSt_Ein, false}, {marker::FstElemente, 10, FStEl_Ein, false},
        {marker::Marker, 11, Marker_Ein, true},    {marker::Loks, 12, Lok_Ein, false},
        {marker::Zugverfolgung, 13, ZugV_Ein, false}, {marker::Uhr, 14, Uhr_Ein, false},
    };
    for (const Abschnitt& a : abschnitte) {
        // MARKER exists from level 31 on.
        if (a.ab31 && g.FormatStufe <= 30)
            continue;
        if (!markerLesen(zeile, a.marker)) {
            ergebnis = a.code;
            return;
        }
        try {
            a.lesen(nr);
        } catch (const KontaktAusserhalb& e) {
            // The fault line names the contact the tables cannot take.
            zeile += QStringLiteral("\r\n") + Kontakt_Zeile(e.nummer);
            throw;
        }
    }

    // SCHEDULES exists from level 35 on.
    if (g.FormatStufe > 34) {
        if (!markerLesen(zeile, marker::Fahrplaene)) {
            ergebnis = 15;
            return;
        }
        fahrplaeneLesen();
    }

    hauptfensterNachLesen();
}

} // namespace kvl
