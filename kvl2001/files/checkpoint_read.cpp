/*
 * Restores a saved operating state from one text file, read strictly from front to back as
 * numbered blocks. The start lines come first because their settings give the tables the sizes
 * that later blocks are compared with. Section readers shared with the layout file fill most
 * tables; the local helpers read the menu states, feedback images, schedules and queues. A wrong
 * block number or program version ends the program through Checkpoint_Fehler, while a value out of
 * range is raised as an error for the caller. Tables are filled as reading goes on, so an error
 * leaves the earlier blocks in place.
 */
#include "kvl2001/files/checkpoint_file.h"
#include "kvl2001/files/checkpoint_menu_state.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/load_error.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/defaults/tracking_defaults.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/found_file.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

constexpr int16_t Block_Erster = 11000;
constexpr int16_t Block_Ende = 10099;
constexpr int16_t Mixed_Anzahl = 6;

QString zahl(long long n) { return QString::number(n); }

// A block's first number against the one expected.
void vergleichen(int16_t erwartet, int16_t gelesen, const char* label)
{
    if (gelesen != erwartet)
        Checkpoint_Fehler(zahl(erwartet), zahl(gelesen), QString::fromLatin1(label));
}

// A value of the file that sizes or indexes a table must be the one the
// settings just read gave that table; anything else is a damaged file.
void passt(long long gelesen, long long tabelle)
{
    // Unlike a wrong block number, this does not end the program; the subscript error goes up to
    // the caller's trap.
    if (gelesen != tabelle)
        vb::raise(vb::errSubscript);
}

// A block that names a contact above the layout's highest is the load
// error naming the block and the number, as a layout's section is.
template <class Lesen>
void kontakteGeprueft(const char* label, Lesen lesen)
{
    // Only the contact error is turned into a load error; other errors pass through unchanged.
    try {
        lesen();
    } catch (const KontaktAusserhalb& e) {
        throw vb::VbError(Fehlerhafte_Eingabedaten,
                          Ladefehler_Text(Checkpoint_Datei(), QString::fromLatin1(label) + QStringLiteral("\r\n")
                                                                  + Kontakt_Zeile(e.nummer)));
    }
}

// Reads the unnumbered lines of the first block. The order is fixed by the file: version, program
// name, language, paths, settings, picture, and then the layout and schedule names. The version
// must match exactly, as nothing here converts the contents of another one.
void startzeilen(vb::FileChannel& f, int16_t block)
{
    Glob& g = G();
    DateiDaten& d = FD();
    const QString version = f.inputText();
    if (version != g.VersionText)
        Checkpoint_Fehler(zahl(Block_Erster), zahl(block), QStringLiteral("Version # ") + version);
    if (f.inputText() != g.ProgName)
        Checkpoint_Fehler(zahl(Block_Erster), zahl(block), QStringLiteral("Progname"));
    // Only the first letter counts: "D" selects the German texts, anything else the English ones.
    g.Sprache = f.inputText().left(1);
    // The program folder is never taken from the file: traces and the next
    // check point stay where this program keeps them.
    f.inputText();
    g.PfadGB_Ein = f.inputText();
    g.PfadGB_Aus = f.inputText();
    g.PfadBmp = f.inputText();
    g.PfadFpl = f.inputText();
    g.PfadLoco = f.inputText();
    if (g.Sprache == QLatin1String("D"))
        Texte_Deutsch();
    else
        Texte_Englisch();

    // Init_Ein goes on reading from channel 4 at this point, so it cannot be moved away from
    // between the paths and the picture flag.
    int16_t nr = 4;
    int16_t frisch = -1;
    Init_Ein(nr, frisch);
    // The fresh tables hold zeros; the records the file leaves out get the
    // cleared values the running program had in them.
    ZugV_Init();
    int16_t von = 0;
    int16_t bis = highestContact();
    KontSatz_Init(von, bis);

    g.Grafik_Flag = f.inputFlag();
    d.GrafikPfad = f.inputText();
    const bool mitBild = !d.GrafikPfad.isEmpty() && g.Grafik_Flag == vb::True;
    // foundFile gives no name when it cannot settle on one file; the picture is then dropped
    // without the message below. Without a picture to load, the stored name is passed on
    // unchecked.
    const auto bild = mitBild ? foundFile(d.GrafikPfad, g.Antwort) : std::optional<QString>(d.GrafikPfad);
    if (mitBild && bild && vb::Exist(*bild) != 0) {
        d.GrafikPfad = *bild;
        GrafikDatei_Laden(4);
    } else {
        if (mitBild && bild)
            // The picture is gone: warned and forgotten, as the layout reader does.
            g.Antwort = static_cast<int16_t>(vb::MsgBox(g.FehlerTexte(14) + QStringLiteral("\r\n") + d.GrafikPfad,
                                                       vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal));
        g.Grafik_Flag = 0;
        d.GrafikPfad.clear();
    }

    // The names are kept in the files' own spelling, as when they were
    // opened. A layout name matching several files is forgotten: a save
    // could not tell which of them to replace.
    g.AnlageVorhanden = f.inputFlag();
    const QString anlage = f.inputText();
    d.AnlagePfad = foundFile(anlage, g.Antwort).value_or(QString());
    for (int n = 1; n <= g.AnzFpl; ++n) {
        g.FplVorhanden = f.inputFlag();
        const QString fahrplan = f.inputText();
        // A schedule whose file is not settled keeps the name as written, whereas the layout name
        // above becomes empty.
        g.Fpl_Dateien(n) = foundFile(fahrplan, g.Antwort).value_or(fahrplan);
    }
}

// The file holds no count for these rows. Each control takes exactly two flags, enabled and then
// visible, so a control added to or removed from the list would shift everything read after it.
void menuezeilen(vb::FileChannel& f)
{
    for (const auto& z : Checkpoint_Menuezeilen())
        for (vb::Control* c : z) {
            const int16_t an = f.inputFlag();
            const int16_t sichtbar = f.inputFlag();
            c->setEnabled(an != 0);
            c->setVisible(sichtbar != 0);
        }
}

// The image stands in the file as one decimal number per byte. A number such as 256 does not fit a
// byte and is raised as an overflow instead of being cut to 0.
QByteArray bild(vb::FileChannel& f, int32_t laenge)
{
    QByteArray b;
    for (int32_t i = 0; i < laenge; ++i) {
        const int16_t code = f.inputInt16();
        if (code < 0 || code > 255)
            vb::raise(vb::errOverflow);
        b.append(static_cast<char>(code));
    }
    return b;
}

void fahrplaene(vb::FileChannel& f)
{
    Glob& g = G();
    // The line comes before the schedule number in the file. Both are checked before the hook
    // receives them, and 0 is allowed for either.
    const int16_t aktZeile = f.inputInt16();
    const int16_t aktNr = f.inputInt16();
    imBereich(aktNr, 0, g.AnzFpl);
    imBereich(aktZeile, 0, g.MaxFplBef);
    if (auto& setzen = filesHooks().Fpl_Stand_Setzen)
        setzen(aktZeile, aktNr);
    for (int n = 1; n <= g.AnzFpl; ++n) {
        Fpl_Satz s;
        s.Status = f.inputInt16();
        s.Kapazitaet = f.inputInt16();
        s.ErsteZeile = f.inputInt16();
        s.LetzteZeile = f.inputInt16();
        s.Reserve1 = f.inputInt16();
        s.Reserve2 = f.inputInt16();
        s.WarteZeile = f.inputInt16();
        s.LaufZeile = f.inputInt16();
        // Line numbers index FplZeilen.
        for (int16_t z : {s.ErsteZeile, s.LetzteZeile, s.WarteZeile, s.LaufZeile})
            imBereich(z, 0, g.MaxFplBef);
        // The capacity may also be -1, which the line numbers above may not.
        imBereich(s.Kapazitaet, -1, g.MaxFplBef);
        // Not read from the file: tracing of a schedule is off after a restore.
        s.TraceAn = 0;
        // Stored only when the whole record has been read and checked, so a bad value leaves the
        // old record standing.
        g.Fpl_Tab(n) = s;
        g.Fpl_WdhZahl(n) = f.inputInt16();
        g.Fpl_WdhStart(n) = f.inputInt16();
        g.Fpl_Ruecksprung(n) = f.inputInt16();
        g.Fpl_WdhLauf(n) = f.inputInt16();
        g.Fpl_SetVar(n) = f.inputInt16();
        // These two are line numbers as well; the repeat counts and Fpl_SetVar are taken without a
        // range check.
        for (int16_t z : {g.Fpl_WdhStart(n), g.Fpl_Ruecksprung(n)})
            imBereich(z, 0, g.MaxFplBef);
        g.Fpl_Namen(n) = f.inputText();
    }
}

void adressenUndZeilen(vb::FileChannel& f)
{
    Glob& g = G();
    // Both sizes are compared before the loops, which would otherwise run out of step with a file
    // written for other sizes.
    passt(f.inputInt16(), g.Fpl_AdrZeile.ubound(1));
    passt(f.inputInt16(), g.FplZeilen.ubound());
    // The file runs schedule by schedule, while the tables have the address as their first index.
    for (int k = 1; k <= g.AnzFpl; ++k)
        for (int n = 1; n <= g.MaxFplAdr; ++n) {
            const int16_t z = f.inputInt16();
            imBereich(z, 0, g.MaxFplBef);
            g.Fpl_AdrZeile(n, k) = z;
            g.Fpl_AdrName(n, k) = f.inputText();
        }
    for (int j = 1; j <= g.MaxFplBef; ++j) {
        FplZeile_Satz z;
        z.Kenn = f.inputInt16();
        z.Befehl = f.inputInt16();
        z.Modus = f.inputInt16();
        z.Wert1 = f.inputSingle();
        z.Wert2 = f.inputSingle();
        z.Verkn = f.inputInt16();
        z.Quelltext = f.inputText();
        z.Anzeige = f.inputText();
        z.Bemerkung = f.inputText();
        g.FplZeilen(j) = z;
    }
}

// The second index starts at 0, so each queue has one more place than Fpl_QueueLaenge. With 2
// queues of length 10 and 4 schedules, 2 * 11 * 4 = 88 numbers are read.
void warteschlangen(vb::FileChannel& f)
{
    Glob& g = G();
    passt(f.inputInt16(), g.Fpl_Queue.ubound(1));
    passt(f.inputInt16(), g.Fpl_Queue.ubound(2));
    for (int a = 1; a <= g.Fpl_QueueAnzahl; ++a)
        for (int b = 0; b <= g.Fpl_QueueLaenge; ++b)
            for (int c = 1; c <= g.AnzFpl; ++c)
                g.Fpl_Queue(a, b, c) = f.inputInt16();
}

} // namespace

[[noreturn]] void Checkpoint_Fehler(const QString& erwartet, const QString& gefunden, const QString& detail)
{
    const Texte& t = Txt();
    const QString text = t.Einlesen + QStringLiteral(": Section ") + erwartet + QStringLiteral("  \r\n1= ")
                         + gefunden + QStringLiteral("\r\n2= ") + detail + QStringLiteral("\r\n")
                         + t.Nur_Programm_Neustart_ohne + QStringLiteral("!");
    int16_t antwort = 0;
    Fehler_Melden(26002, 0, vb::vbOKOnly, text, antwort);
    frmKVL().setMousePointer(vbDefault);
    // No end dialog and nothing saved.
    Programm_Beenden();
    // Keeps the promise of [[noreturn]] should Programm_Beenden come back.
    vb::exitRoutine();
}

void Checkpoint_Lesen()
{
    Glob& g = G();
    frmKVL().setMousePointer(vbHourglass);
    // Written by this program: the section bodies are of the current level.
    g.FormatStufe = FormatStufe_Aktuell;
    // Number 4 is freed first, as a number still in use could not be opened again.
    vb::files().abandon(4);
    vb::files().open(Checkpoint_Datei(), vb::OpenMode::Input, 4);
    vb::FileChannel& f = kanal(4);
    int16_t nr = 4;
    int16_t erwartet = Block_Erster;
    int16_t block = f.inputInt16();
    if (block != Block_Erster)
        Checkpoint_Fehler(zahl(Block_Erster), zahl(block), QStringLiteral("Section # ") + zahl(Block_Erster));
    startzeilen(f, block);

    // The expected number is raised before the comparison: the first call wants 11001 for the
    // menu, the one for the queues 11012. Blocks can therefore be neither left out nor swapped.
    const auto naechster = [&](const char* label) {
        ++erwartet;
        block = f.inputInt16();
        vergleichen(erwartet, block, label);
    };

    naechster("Menu");
    menuezeilen(f);

    naechster("Symbols");
    const int16_t vorhanden = f.inputFlag();
    const int32_t anzahl = f.inputInt32();
    if (vorhanden != 0) {
        // Set to -1 so that the comparison after Sym_Ein cannot succeed with a count left from
        // before.
        g.Sym_Anzahl = -1;
        g.AnlageVorhanden = vb::True;
        Sym_Ein(nr);
        if (g.Sym_Anzahl != anzahl)
            Checkpoint_Fehler(zahl(erwartet), zahl(g.Sym_Anzahl), zahl(anzahl));
    } else {
        // Without a layout a single number stands in place of the symbols; it is read only to
        // reach the next block.
        f.inputInt16();
    }

    naechster("Magnetics");
    // The count comes before the section body in the file but is compared with MaxMag only after
    // the body has been read. The sound block does the same with MaxWav.
    const int16_t maxMag = f.inputInt16();
    kontakteGeprueft("Magnetics", [&] { Magn_Ein(nr); });
    passt(maxMag, g.MaxMag);

    naechster("Contacts");
    passt(f.inputInt16(), g.Max_KontNr);
    kontakteGeprueft("Contacts", [&] { Kont_Ein(nr); });

    naechster("Sound");
    const int16_t maxWav = f.inputInt16();
    Ton_Ein(nr);
    passt(maxWav, g.MaxWav);

    naechster(" BUF");
    // All four lengths come before the first image, so they are read together. The limit guards
    // against a damaged length: for a highest contact count of 1600 it is 2 * (1600 / 16 + 1) + 1
    // = 203 bytes.
    int32_t laengen[4];
    for (int32_t& l : laengen) {
        l = f.inputInt32();
        // No image is longer than the largest contact count makes it.
        imBereich(l, 0, 2 * (g.Max_KontNr_Grenze / 16 + 1) + 1);
    }
    g.BufRM = bild(f, laengen[0]);
    g.BufRMa = bild(f, laengen[1]);
    g.BufTrn = bild(f, laengen[2]);
    g.BufTra = bild(f, laengen[3]);

    naechster("Route");
    passt(f.inputInt16(), g.MaxFst);
    passt(f.inputInt32(), g.FStEl_Gesamt);
    FSt_Ein(nr);
    FStEl_Ein(nr);

    naechster("Loco");
    passt(f.inputInt16(), g.MaxLok);
    Lok_Ein(nr);
    // Not taken from the file.
    for (int i = 1; i <= g.MaxLok; ++i)
        f.inputInt16();

    naechster("Tracking");
    passt(f.inputInt16(), g.Max_KontNr);
    passt(f.inputInt16(), g.LokV_Max);
    passt(f.inputInt16(), g.LokV_MaxBed);
    kontakteGeprueft("Tracking", [&] { ZugV_Ein(nr); });

    naechster("Schedule");
    fahrplaene(f);

    naechster("Sch-Names");
    adressenUndZeilen(f);

    naechster("Queue");
    warteschlangen(f);

    // Expected as 11013. Read without the helper because the count of values follows the block
    // number and both are checked together. A value added below needs Mixed_Anzahl raised with it,
    // here and in what the writer puts into the file.
    ++erwartet;
    block = f.inputInt16();
    const int16_t anzahlMixed = f.inputInt16();
    if (block != erwartet || anzahlMixed != Mixed_Anzahl)
        Checkpoint_Fehler(zahl(erwartet), zahl(block), QStringLiteral("Mixed"));
    g.Aufbau_Art = f.inputInt16();
    FD().DDs_MagNr = f.inputInt16();
    g.Sym_Richtung = f.inputInt16();
    g.Uhr_Stunden = f.inputInt16();
    g.Uhr_Minuten = f.inputInt16();
    g.LNV = f.inputFlag();

    // The end mark is outside the running numbers: 10099, not 11014.
    erwartet = Block_Ende;
    block = f.inputInt16();
    FrmKVL& w = frmKVL();
    // Tool pictures 0 to 3 are enabled if visible, whatever the menu block stored for them;
    // picture 4 keeps its stored state.
    for (int i = 0; i <= 3; ++i)
        if (w.picTools[i].visible())
            w.picTools[i].setEnabled(true);
    if (block != Block_Ende)
        Checkpoint_Fehler(zahl(Block_Ende), zahl(block), QStringLiteral("End"));

    vb::files().close(4);
    // Drawn last, once all tables are filled and the file is closed.
    if (auto& zeichnen = filesHooks().Gleisbild_Zeichnen)
        zeichnen(0);
    w.setMousePointer(vbDefault);
}

} // namespace kvl
