/*
 * Saves the running state of the program as a text file of numbered blocks, so that a later start
 * can take it up again. Checkpoint_Schreiben opens the file under number 4, writes the opening
 * lines as block 11000, lets bloecke write blocks 11001 to 11013, and ends with the mark 10099.
 * The block counter is shared by reference between the steps, bloecke and the error trap, so a
 * fault is reported with the block it happened in. Lines are built item by item, and only the last
 * item closes a line.
 */
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/checkpoint_menu_state.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/user_data_folder.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

// The end mark lies below the first block number, so it cannot be taken for a further block.
constexpr int16_t Block_Erster = 11000;
constexpr int16_t Block_Ende = 10099;

// Items of one line: all but the last leave the line open.
template <class Folge, class Schreiben>
void zeile(vb::FileChannel& f, const Folge& folge, Schreiben schreiben)
{
    // The size is needed beforehand to recognise the last item. An empty sequence writes nothing
    // at all, not even a line end.
    const auto n = static_cast<long long>(std::size(folge));
    long long i = 0;
    for (const auto& e : folge)
        schreiben(f, e, ++i == n);
}

void startzeilen(vb::FileChannel& f)
{
    Glob& g = G();
    DateiDaten& d = FD();
    f.write(g.ProgName, g.Sprache.left(1), g.ProgPfad, g.PfadGB_Ein, g.PfadGB_Aus, g.PfadBmp, g.PfadFpl,
            g.PfadLoco);
    int16_t nr = 4;
    // The routines ending in _Aus get the file number while the lines here go through the channel.
    // Both must mean the file opened as 4, or the parts would not follow one another in order.
    Init_Aus(nr);
    f.write(flagItem(g.Grafik_Flag), d.GrafikPfad);
    f.write(flagItem(g.AnlageVorhanden), d.AnlagePfad);
    // One flag stands for all schedules and is repeated on each line; only the path differs.
    for (int n = 1; n <= g.AnzFpl; ++n)
        f.write(flagItem(g.FplVorhanden), g.Fpl_Dateien(n));
}

void menuezeilen(vb::FileChannel& f)
{
    for (const auto& z : Checkpoint_Menuezeilen())
        zeile(f, z, [](vb::FileChannel& k, vb::Control* c, bool letzter) {
            if (letzter)
                k.write(c->enabled(), c->visible());
            else
                k.writePart(c->enabled(), c->visible());
        });
}

void bild(vb::FileChannel& f, const QByteArray& b)
{
    zeile(f, b, [](vb::FileChannel& k, char c, bool letzter) {
        // The cast keeps bytes above 127 positive where char is signed: 0xFF is written as 255,
        // not as -1.
        const int code = static_cast<unsigned char>(c);
        if (letzter)
            k.write(code);
        else
            k.writePart(code);
    });
}

void fahrplanZeilen(vb::FileChannel& f)
{
    Glob& g = G();
    for (int n = 1; n <= g.AnzFpl; ++n) {
        const Fpl_Satz& s = g.Fpl_Tab(n);
        // A running slot comes back interrupted and is resumed at the next start.
        const int16_t status = s.Status == FplStatus_Laeuft ? FplStatus_Angehalten : s.Status;
        f.write(status, s.Kapazitaet, s.ErsteZeile, s.LetzteZeile, s.Reserve1, s.Reserve2, s.WarteZeile,
                s.LaufZeile, g.Fpl_WdhZahl(n), g.Fpl_WdhStart(n), g.Fpl_Ruecksprung(n), g.Fpl_WdhLauf(n),
                g.Fpl_SetVar(n), g.Fpl_Namen(n).trimmed());
    }
}

void adressenUndZeilen(vb::FileChannel& f)
{
    Glob& g = G();
    for (int k = 1; k <= g.AnzFpl; ++k) {
        // Counts the pairs on the current line and starts anew for each slot. A line closes after
        // 20 pairs or at the slot's last address, so with MaxFplAdr at 45 a slot takes lines of
        // 20, 20 and 5 pairs, and the next slot begins on a fresh line.
        int zahl = 0;
        for (int n = 1; n <= g.MaxFplAdr; ++n) {
            ++zahl;
            const int16_t z = g.Fpl_AdrZeile(n, k);
            const QString name = g.Fpl_AdrName(n, k).trimmed();
            if (zahl > 19 || n == g.MaxFplAdr) {
                f.write(z, name);
                zahl = 0;
            } else {
                f.writePart(z, name);
            }
        }
    }
    // The schedule lines are one table for all slots, so they follow once, after the loop over the
    // slots.
    for (int j = 1; j <= g.MaxFplBef; ++j) {
        const FplZeile_Satz& z = g.FplZeilen(j);
        f.write(z.Kenn, z.Befehl, z.Modus, z.Wert1, z.Wert2, z.Verkn, z.Quelltext, z.Anzeige, z.Bemerkung);
    }
}

void warteschlangen(vb::FileChannel& f)
{
    Glob& g = G();
    for (int a = 1; a <= g.Fpl_QueueAnzahl; ++a)
        for (int b = 0; b <= g.Fpl_QueueLaenge; ++b)
            for (int c = 1; c <= g.AnzFpl; ++c) {
                // The whole table goes on a single line with the slot running fastest. The middle
                // index starts at 0, so 2 queues of length 3 with 4 slots give 2 * 4 * 4 = 32
                // values. Only the very last element ends the line.
                const int16_t e = g.Fpl_Queue(a, b, c);
                if (a == g.Fpl_QueueAnzahl && b == g.Fpl_QueueLaenge && c == g.AnzFpl)
                    f.write(e);
                else
                    f.writePart(e);
            }
}

// Every block after the first, the counter naming the one being written.
void bloecke(vb::FileChannel& f, int16_t& block)
{
    Glob& g = G();
    int16_t nr = 4;
    // Counts up before the block's first write, so a fault while writing symbols is reported as
    // section 11002. Call it once per block and keep the order, since the numbers come from the
    // sequence alone.
    const auto naechster = [&block] { return ++block; };

    f.write(naechster());
    menuezeilen(f);

    f.write(naechster(), flagItem(g.AnlageVorhanden), g.Sym_Anzahl);
    Sym_Aus(nr);

    f.write(naechster(), g.MaxMag);
    Magn_Aus(nr);

    f.write(naechster(), g.Max_KontNr);
    Kont_Aus(nr);

    f.write(naechster(), g.MaxWav);
    Ton_Aus(nr);

    const QByteArray* bilder[] = {&g.BufRM, &g.BufRMa, &g.BufTrn, &g.BufTra};
    // The four sizes come first because an empty picture leaves no line behind; the data lines
    // alone would not show which picture is absent.
    f.write(naechster(), static_cast<int32_t>(g.BufRM.size()), static_cast<int32_t>(g.BufRMa.size()),
            static_cast<int32_t>(g.BufTrn.size()), static_cast<int32_t>(g.BufTra.size()));
    for (const QByteArray* b : bilder)
        bild(f, *b);

    f.write(naechster(), g.MaxFst, g.FStEl_Gesamt);
    FSt_Aus(nr);
    FStEl_Aus(nr);

    f.write(naechster(), g.MaxLok);
    Lok_Aus(nr);
    if (g.MaxLok > 0) {
        // Collected first because zeile needs a sequence with a known size.
        std::vector<int16_t> werte;
        for (int i = 1; i <= g.MaxLok; ++i)
            werte.push_back(g.Lok_Wert(i));
        zeile(f, werte, [](vb::FileChannel& k, int16_t w, bool letzter) {
            if (letzter)
                k.write(w);
            else
                k.writePart(w);
        });
    }

    f.write(naechster(), g.Max_KontNr, g.LokV_Max, g.LokV_MaxBed);
    ZugV_Aus(nr);

    // Taken before the hook is called, so that a fault inside the hook is already reported under
    // this block.
    const int16_t fahrplanBlock = naechster();
    int16_t aktZeile = 0;
    int16_t aktNr = 0;
    if (auto& stand = filesHooks().Fpl_Stand)
        stand(aktZeile, aktNr);
    f.write(fahrplanBlock, aktZeile, aktNr);
    fahrplanZeilen(f);

    f.write(naechster(), g.MaxFplAdr, g.MaxFplBef);
    adressenUndZeilen(f);

    f.write(naechster(), g.Fpl_QueueAnzahl, g.Fpl_QueueLaenge);
    warteschlangen(f);

    // The 6 equals the number of items on the next line; the two must change together.
    f.write(naechster(), int16_t{6});
    f.write(g.Aufbau_Art, FD().DDs_MagNr, g.Sym_Richtung, g.Uhr_Stunden, g.Uhr_Minuten, flagItem(g.LNV));
}

} // namespace

QString Checkpoint_Datei()
{
    return Benutzerdaten_Datei(QStringLiteral("KVL2001.CHK"));
}

void Checkpoint_Schreiben()
{
    // Lives outside the steps, because the trap reads it after a step has failed.
    int16_t block = Block_Erster;
    const QString datei = Checkpoint_Datei();
    const auto ende = [] {
        // The unfinished file never replaces the last complete one.
        vb::files().abandon(4);
        frmKVL().setMousePointer(vbDefault);
    };
    const vb::Trap trap{
        [&](const vb::VbError& fehler, int) {
            const Texte& t = Txt();
            int16_t antwort = 0;
            Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbRetryCancel,
                          G().FehlerTexte(1) + QStringLiteral("\r\n") + t.Datei + QLatin1Char(' ') + t.Ausgabe
                              + QStringLiteral(" Section:") + vb::Str(block) + QStringLiteral("\r\n") + datei,
                          antwort);
            return static_cast<int>(antwort);
        },
        ende,
        vb::RetryFrom::FirstStep,
    };
    vb::runSteps(trap, {
        [&] {
            frmKVL().setMousePointer(vbHourglass);
            // Retry begins again at this step, so the counter must return to the first block;
            // otherwise the second attempt would number on from where the first one stopped.
            block = Block_Erster;
        },
        [&] {
            // Written beside the old file and put in its place only when complete.
            vb::files().abandon(4);
            // After a Retry the number can still be held by the failed attempt, hence the abandon
            // ahead of this open.
            vb::files().open(datei, vb::OpenMode::Output, 4);
        },
        [&] {
            vb::FileChannel& f = kanal(4);
            f.write(block, G().VersionText);
            startzeilen(f);
            bloecke(f, block);
            f.write(Block_Ende);
        },
        [] {
            // A fault while closing also reaches the trap, reported under the last block, 11013,
            // and Retry then writes the whole file anew.
            vb::files().close(4);
            frmKVL().setMousePointer(vbDefault);
        },
    });
}

} // namespace kvl
