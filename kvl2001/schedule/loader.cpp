/*
 * Turns a schedule text file into the compiled lines of one slot. Fahrplan_Datei_Laden finds the
 * file, takes a snapshot of the slot, opens the file as number 1 and hands over to laden, which
 * cleans each line, splits it with FplZeile_Zerlegen and passes the fields to the compile function
 * for its command letter. Fpl_AktZeile[0] is the write position in FplZeilen and moves on only
 * when an entry is kept. A cancelled load comes back as Ausgang::Abgebrochen and a run-time error
 * as vb::VbError; in both cases Fahrplan_Datei_Laden writes the snapshot back.
 */
#include "kvl2001/schedule/loader.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_paths.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <QCoreApplication>

#include <vector>

namespace kvl {

namespace {

const QString crlf = QStringLiteral("\r\n");

// What a failed or cancelled load must give back to the slot.
struct SlotSicherung {
    int16_t slot = 0;
    Fpl_Satz satz;
    std::vector<FplZeile_Satz> zeilen;
    std::vector<QString> namen;
    std::vector<int16_t> adressZeilen;
    QHash<int, FplLadeZiel> ladeZiele;
    QString name;
    QString datei;

    // The range includes both ends, so a slot with ErsteZeile 101 and Kapazitaet 50 owns the 51
    // entries 101 to 151. The snapshot must be taken before Fpl_Dateien is set to the new file, or
    // the old path is lost.
    static SlotSicherung nehmen(int16_t slot)
    {
        const Glob& g = G();
        SlotSicherung s;
        s.slot = slot;
        s.satz = g.Fpl_Tab(slot);
        for (int z = s.satz.ErsteZeile; z <= s.satz.ErsteZeile + s.satz.Kapazitaet; ++z) {
            s.zeilen.push_back(g.FplZeilen(z));
            if (FL().LadeZiele.contains(z))
                s.ladeZiele.insert(z, FL().LadeZiele.value(z));
        }
        for (int a = 0; a <= g.MaxFplAdr; ++a) {
            s.namen.push_back(g.Fpl_AdrName(a, slot));
            s.adressZeilen.push_back(g.Fpl_AdrZeile(a, slot));
        }
        s.name = g.Fpl_Namen(slot);
        s.datei = g.Fpl_Dateien(slot);
        return s;
    }

    // Entry i of zeilen belongs to line ErsteZeile + i. Load targets that the failed load left in
    // the range are removed first, so that only the saved ones remain. The snapshot itself does
    // not change and can be written back again after each failed retry.
    void zurueck() const
    {
        Glob& g = G();
        g.Fpl_Tab(slot) = satz;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const int z = satz.ErsteZeile + static_cast<int>(i);
            g.FplZeilen(z) = zeilen[i];
            FL().LadeZiele.remove(z);
        }
        for (auto it = ladeZiele.begin(); it != ladeZiele.end(); ++it)
            FL().LadeZiele.insert(it.key(), it.value());
        for (size_t a = 0; a < namen.size(); ++a) {
            g.Fpl_AdrName(static_cast<int>(a), slot) = namen[a];
            g.Fpl_AdrZeile(static_cast<int>(a), slot) = adressZeilen[a];
        }
        g.Fpl_Namen(slot) = name;
        g.Fpl_Dateien(slot) = datei;
    }
};

enum class Ausgang { Vollstaendig, Abgebrochen };

// Replaces character for character, so the length stays the same. A tab becomes a blank, and a *
// behind a tab therefore starts a remark just as one behind a blank does.
QString reinigen(const QString& roh)
{
    QString s = roh;
    for (QChar& c : s) {
        if (c.unicode() < 32)
            c = u' ';
        else if (c == u'"')
            c = u'\'';
    }
    return s;
}

// Only the first character of the command field decides, so L2 goes the same way as L. An empty
// command field, as in a line that begins with a comma, gives 13 like an unknown letter.
int16_t uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    switch (f.Bef.isEmpty() ? char16_t(0) : f.Bef[0].unicode()) {
    case u'!': case u'G': case u'R': case u'U': case u'E': case u'W': case u'V':
        return Fpl_Ablauf_Uebersetzen(z, f);
    case u'L': case u'C':
        return Fpl_Lok_Uebersetzen(z, f);
    case u'Z': case u'P':
        return Fpl_Verzoegerung_Uebersetzen(z, f);
    case u'B': case u'K': case u'H':
        return Fpl_Kontakt_Uebersetzen(z, f);
    case u'F':
        return Fpl_Bedingung_Uebersetzen(z, f);
    case u'M': case u'S': case u'A': case u'D':
        return Fpl_Magnet_Uebersetzen(z, f);
    case u'X': case u'Y':
        return Fpl_FSt_Uebersetzen(z, f);
    case u'I': case u'Q':
        return Fpl_Zufall_Uebersetzen(z, f);
    case u'T':
        return Fpl_Uhr_Uebersetzen(z, f);
    case u'N':
        return Fpl_Laden_Uebersetzen(z, f);
    case u'/':
        return Fpl_Bedienung_Uebersetzen(z, f);
    default:
        return 13;
    }
}

// The command field and the fields joined by ", ", up to the last field that
// holds something (an empty field between two others is kept, so no operand
// is lost when the slot is saved).
QString neuAufbauen(const FplFelder& f)
{
    const QString felder[] = {f.F1, f.F2, f.F3, f.F4, f.F5};
    int letztes = -1;
    for (int i = 0; i < 4; ++i)
        if (!vb::Trim(felder[i]).isEmpty())
            letztes = i;
    // The slot digit after the letter comes back by itself when the line is
    // read again; it is written as a field only behind four others.
    const bool ausZiffer = f.Bef.size() >= 2 && f.F5 == f.Bef.mid(1, 1);
    if (!vb::Trim(f.F5).isEmpty() && (!ausZiffer || letztes == 3))
        letztes = 4;
    QString text = vb::Trim(f.Bef);
    for (int i = 0; i <= letztes; ++i)
        text += QStringLiteral(", ") + vb::Trim(felder[i]);
    return text;
}

void labelZeigen(int16_t slot, const QString& name)
{
    FrmKVL& k = frmKVL();
    // The scroll bar holds the slots as negative numbers. Its value is read back so that the label
    // changes only when the bar really stands on this slot.
    k.vsbFplName.setValue(-slot);
    if (k.vsbFplName.value() == -slot)
        k.lblFplName.setCaption(vb::Str(slot) + QStringLiteral(": ") + Fpl_Name_Kurz(name));
}

void adressenPruefen(int16_t slot)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const Fpl_Satz& s = g.Fpl_Tab(slot);
    // laden has already added 2 to LetzteZeile, so in a full slot it points past the range: 51
    // lines from 101 on give 153, and the limit brings it back to 151.
    const int ende = std::min<int>(s.LetzteZeile, s.ErsteZeile + s.Kapazitaet);
    for (int i = s.ErsteZeile; i <= ende; ++i) {
        const FplZeile_Satz& z = g.FplZeilen(i);
        if ((z.Befehl != 'G' && z.Befehl != 'R') || g.Fpl_AdrZeile(z.Modus, slot) != 0)
            continue;
        const QString text = g.DateiFehler_Texte(1) + QStringLiteral(" ") + t.Fahrplan_laden + QStringLiteral(": \"") +
                             g.Fpl_Namen(slot) + QStringLiteral("\"\n") + g.FehlerTexte(15) + QStringLiteral("\n<") +
                             QString::number(slot) + u':' + QString::number(i - s.ErsteZeile + 1) +
                             QStringLiteral(">: ") + z.Quelltext + u'\n' + t.Bitte_vor_Start_korrigieren;
        vb::MsgBox(text, vb::vbCritical | vb::vbSystemModal, QStringLiteral(" 26015 ") + g.FehlerTexte(15));
    }
}

QString laufzeitText(const QString& datei)
{
    const Texte& t = Txt();
    return t.Einlesen + QStringLiteral(" ") + t.Datei + QStringLiteral(" ") + datei + crlf + FD().Fehler_Zeile;
}

// Asks what to do about a run-time error of the load: true = try again.
bool laufzeitFehler(int16_t ergebnis, const QString& datei)
{
    int16_t antwort = 0;
    Fehler_Melden(26013, static_cast<int16_t>(80 + ergebnis), vb::vbRetryCancel, laufzeitText(datei), antwort);
    return antwort == vb::vbRetry;
}

// Needs file 1 open and Fpl_Dateien(slot) set. Each cancelled exit closes the file and sets the
// write position to 0, while a complete load leaves the file open for the caller to close.
// Restoring the slot is left to the caller too.
Ausgang laden(int16_t slot, int16_t& ergebnis)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    Fpl_Satz& s = g.Fpl_Tab(slot);

    for (int z = s.ErsteZeile; z <= s.ErsteZeile + s.Kapazitaet; ++z)
        FplZeile_Leeren(z);
    s.Reserve1 = 0;
    s.Reserve2 = 0;

    // This covers the contacts of the whole layout, not only those this schedule names; entries
    // with Art 0 are passed over.
    for (int k = 1; k <= highestContact(); ++k) {
        Kont_Satz& kont = g.Kont_Tab(k);
        if (kont.Art != 0)
            kont.Stat = kont.I_St;
    }
    for (int a = 1; a <= g.MaxFplAdr; ++a) {
        g.Fpl_AdrName(a, slot) = QStringLiteral(" ");
        g.Fpl_AdrZeile(a, slot) = 0;
    }

    l.Fpl_AktZeile[0] = s.ErsteZeile;
    s.LetzteZeile = static_cast<int16_t>(s.ErsteZeile - 1);
    vb::FileChannel& datei = vb::file(1);
    const QString dateiName = g.Fpl_Dateien(slot);

    while (!datei.eof()) {
        // Starts again for each line read, so after the loop ergebnis speaks for the last line
        // alone and not for a faulty line accepted before it.
        ergebnis = 0;
        if (l.Fpl_AktZeile[0] > s.ErsteZeile + s.Kapazitaet) {
            ergebnis = 7;
            int16_t antwort = 0;
            Fehler_Melden(26007, 0, vb::vbRetryCancel, QString(), antwort);
            vb::files().close(1);
            l.Fpl_AktZeile[0] = 0;
            return Ausgang::Abgebrochen;
        }
        const QString roh = datei.lineInput();
        if (vb::Trim(roh).isEmpty())
            continue;
        const QString sauber = reinigen(roh);
        const int index = l.Fpl_AktZeile[0];
        FplZeile_Satz& z = g.FplZeilen(index);

        QString zeile = sauber;
        long long p = 0;
        if (!sauber.startsWith(u'*') && !sauber.startsWith(u'/')) {
            // "G, 5 *Halt" gives p = 5: the remark is "*Halt" and the command part "G, 5". With p
            // = 1 the whole line is a remark behind one blank, so it stays whole and is recognised
            // after trimming.
            p = vb::InStr(sauber, QStringLiteral(" *"));
            if (p > 1) {
                z.Bemerkung = vb::Trim(vb::Mid(sauber, p + 1));
                zeile = vb::Left(sauber, p - 1);
            } else {
                p = 0;
            }
        }

        FplFelder f;
        f.Slot = slot;
        f.Index = index;
        int16_t egal = 0;
        FplZeile_Zerlegen(zeile, f.Bef, f.F1, f.F2, f.F3, f.F4, f.F5, egal);
        f.Zeile = zeile;

        if (zeile.startsWith(u'*')) {
            z.Quelltext = zeile;
            s.LetzteZeile = static_cast<int16_t>(s.LetzteZeile + 1);
            z.Befehl = '*';
            z.Anzeige = zeile;
            l.Fpl_AktZeile[0] = static_cast<int16_t>(index + 1);
            continue;
        }
        // ENDE splits into E and NDE and ends the reading here; what follows in the file is
        // ignored and the line takes no entry.
        if (f.Bef.startsWith(u'E') && f.F1.startsWith(u'N')) {
            z.Bemerkung.clear();
            break;
        }
        s.LetzteZeile = static_cast<int16_t>(s.LetzteZeile + 1);
        z.Quelltext = neuAufbauen(f);
        // Without a remark p is 0 and the rebuilt text stands. "G, 5 *Halt" has p = 5 but rebuilds
        // to 4 characters, so the cleaned line with its remark is kept; "G5 *Halt" has p = 3 and
        // becomes "G, 5".
        if (z.Quelltext.size() < p)
            z.Quelltext = sauber;

        // Copies, because a retry clears the whole entry so that a half-finished compile leaves no
        // values in it.
        const QString quelltext = z.Quelltext;
        const QString bemerkung = z.Bemerkung;
        for (;;) {
            try {
                ergebnis = uebersetzen(z, f);
                break;
            } catch (const vb::VbError&) {
                if (!laufzeitFehler(ergebnis, dateiName)) {
                    vb::files().close(1);
                    l.Fpl_AktZeile[0] = 0;
                    return Ausgang::Abgebrochen;
                }
                FplZeile_Leeren(index);
                g.FplZeilen(index).Quelltext = quelltext;
                g.FplZeilen(index).Bemerkung = bemerkung;
                f.AdressenVoll = false;
            }
        }
        if (ergebnis == 0) {
            l.Fpl_AktZeile[0] = static_cast<int16_t>(index + 1);
            continue;
        }

        QString text = QStringLiteral("FPL(") + QString::number(slot) + QStringLiteral("): ") + f.Zeile;
        if (f.AdressenVoll)
            text += QStringLiteral("\n\r") + t.Wert + QStringLiteral(": ") + t.Max_Adressen_je_Fahrplan +
                    QStringLiteral(" ") + t.zu_klein + QStringLiteral("!");
        int16_t antwort = 0;
        Fehler_Melden(26013, 0, vb::vbOKCancel, text, antwort);
        if (antwort != vb::vbOK) {
            vb::files().close(1);
            l.Fpl_AktZeile[0] = 0;
            return Ausgang::Abgebrochen;
        }
        // A faulty condition stays in the schedule (it compares with nothing);
        // any other faulty line leaves its entry to the next line.
        if (z.Befehl == 'F')
            l.Fpl_AktZeile[0] = static_cast<int16_t>(index + 1);
        else
            FplZeile_Leeren(index);
    }

    frmKVL().picFpl.setEnabled(true);
    g.Fpl_Namen(slot) = Fpl_Name_Aus_Datei(D().LadeDatei);
    labelZeigen(slot, g.Fpl_Namen(slot));
    s.LetzteZeile = static_cast<int16_t>(s.LetzteZeile + 2);
    s.Status = FplStatus_Geladen;
    adressenPruefen(slot);
    return Ausgang::Vollstaendig;
}

void ereignisse()
{
    if (QCoreApplication::instance())
        vb::letEventsRun();
}

} // namespace

void FplZeile_Leeren(int Zeile)
{
    FplZeile_Satz& z = G().FplZeilen(Zeile);
    z.Befehl = 0;
    z.Modus = 0;
    z.Wert1 = 0.0f;
    z.Wert2 = 0.0f;
    z.Verkn = 0;
    z.Quelltext.clear();
    z.Anzeige.clear();
    z.Bemerkung.clear();
    // The target is keyed by line number and would otherwise attach to the next command stored in
    // this entry.
    FL().LadeZiele.remove(Zeile);
}

// Both kinds of slash end the folder part. "C:\fpl\Nord.alt.sfp" gives "Nord.alt", and ".sfp"
// stays as it is because its dot is at position 0.
QString Fpl_Name_Aus_Datei(const QString& Datei)
{
    QString name = vb::Trim(Datei);
    const qsizetype schraeg = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    name = name.mid(schraeg + 1);
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt > 0)
        name = name.left(punkt);
    return name;
}

QString Fpl_Name_Kurz(const QString& Name)
{
    return Name.size() > 22 ? Name.left(20) + QStringLiteral("..") : Name;
}

// "L2, 5, 60" gives Bef L2, F1 5, F2 60 and, from the digit behind the letter, F5 2; a fifth field
// in the line overwrites that digit. Without a comma only the first character is the command, so
// "G12" gives G and 12.
void FplZeile_Zerlegen(QString& Zeile, QString& Bef, QString& F1, QString& F2, QString& F3, QString& F4,
                       QString& F5, int16_t& Ergebnis)
{
    Ergebnis = 0;
    Bef.clear();
    F1.clear();
    F2.clear();
    F3.clear();
    F4.clear();
    // A line without a comma has no slot digit of its own and inherits none.
    F5.clear();
    Zeile = vb::Trim(Zeile);
    if (!Zeile.startsWith(u'*') && !Zeile.startsWith(u'/'))
        Zeile = vb::UCase(Zeile);
    if (Zeile.startsWith(u'*')) {
        Bef = QStringLiteral("*");
        F1 = vb::Mid(Zeile, 2);
        return;
    }
    QString teil = Zeile;
    const long long p = vb::InStr(teil, QStringLiteral(","));
    if (p == 0) {
        Bef = vb::Left(Zeile, 1);
        F1 = vb::Trim(vb::Mid(teil, 2));
        return;
    }
    Bef = vb::Trim(vb::Left(teil, p - 1));
    const QString zweites = vb::Mid(Zeile, 2, 1);
    if (zweites.size() == 1 && zweites[0] >= u'1' && zweites[0] <= u'9')
        F5 = zweites;
    // The comma and the blanks after it are skipped either way.
    teil = vb::Trim(vb::Mid(teil, p + 1));
    QString* felder[] = {&F1, &F2, &F3, &F4};
    for (QString* feld : felder) {
        const long long q = vb::InStr(teil, QStringLiteral(","));
        if (q == 0) {
            *feld = vb::Trim(teil);
            return;
        }
        *feld = vb::Trim(vb::Left(teil, q - 1));
        teil = vb::Mid(teil, q + 1);
    }
    F5 = vb::Trim(teil);
}

// Takes no snapshot and drops the Ausgang, so the slot is not restored after a cancel. The
// schedule name comes from D().LadeDatei, which must be set beforehand.
void Fahrplan_Laden(int16_t, int16_t& Slot, int16_t& Ergebnis)
{
    laden(Slot, Ergebnis);
}

void Fahrplan_Datei_Laden(int16_t& Slot, int16_t& Antwort)
{
    Glob& g = G();
    FrmKVL& k = frmKVL();
    Antwort = 0;
    // Each way out below has to set the pointer back to vbDefault.
    k.setMousePointer(vbHourglass);
    vb::files().close(1);
    // The slot and the recent list keep the name the file really has.
    const auto gefunden = foundFile(vb::Trim(D().LadeDatei), Antwort);
    if (!gefunden) {
        k.setMousePointer(vbDefault);
        return;
    }
    D().LadeDatei = *gefunden;
    const QString ladeDatei = D().LadeDatei;
    const QString pfad = Fpl_Pfad(ladeDatei);
    if (pfad.isEmpty() || vb::Exist(pfad) == 0) {
        Antwort = static_cast<int16_t>(vb::MsgBox(g.FehlerTexte(14) + crlf + ladeDatei,
                                                  vb::vbExclamation | vb::vbSystemModal));
        k.setMousePointer(vbDefault);
        return;
    }
    const SlotSicherung sicherung = SlotSicherung::nehmen(Slot);
    int16_t ergebnis = 0;
    for (;;) {
        try {
            vb::files().close(1);
            vb::files().open(pfad, vb::OpenMode::Input, 1);
            // Must precede laden, which reads the path from here for its error box.
            g.Fpl_Dateien(Slot) = vb::Trim(ladeDatei);
            k.vsbFplName.setValue(-Slot);
            if (laden(Slot, ergebnis) == Ausgang::Abgebrochen || ergebnis == 7) {
                sicherung.zurueck();
                vb::files().close(1);
                k.setMousePointer(vbDefault);
                return;
            }
            break;
        } catch (const vb::VbError&) {
            // The slot is restored before the question, so both answers start from the old state;
            // Retry opens the file again from its first line.
            vb::files().close(1);
            sicherung.zurueck();
            if (!laufzeitFehler(ergebnis, ladeDatei)) {
                k.setMousePointer(vbDefault);
                return;
            }
        }
    }
    // Only .SFP is cut here, while Fpl_Namen has lost any extension: "Nord.txt" shows as Nord.txt
    // but is named Nord. This caption replaces the one from labelZeigen.
    QString name = g.Fpl_Dateien(Slot);
    name = name.mid(std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1);
    if (vb::UCase(vb::Right(name, 4)) == QStringLiteral(".SFP"))
        name.chop(4);
    k.lblFplName.setCaption(QString::number(Slot) + QStringLiteral(": ") + Fpl_Name_Kurz(name));
    ereignisse();
    vb::files().close(1);
    // Set only when the last line read gave no error; it is not cleared here otherwise.
    if (ergebnis == 0)
        g.FplVorhanden = vb::True;
    k.setMousePointer(vbDefault);
}

} // namespace kvl
