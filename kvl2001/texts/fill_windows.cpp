// What the fill writes straight onto the main window: its caption, the menu
// captions, a few tool tips and labels, the loco-name label and the faces of
// two run buttons. Other windows take their texts when they open.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/texts/fill_steps.h"
#include "kvl2001/texts/texts.h"

using namespace Qt::StringLiterals;

namespace kvl {

namespace {

// Ties a menu of the main window to its two captions. The pointer to member names the menu without
// a window object, so the table can be constant and is bound to the real window only in the fill.
struct MenuTitel {
    vb::Control FrmKVL::*menue;
    const char16_t* de;
    const char16_t* en;
};

// The same for one item of a menu's control array. The index is the item's own place in the array,
// not the row of the table, so gaps must be kept: DatMen goes from 2 to 4 and from 7 to 9.
struct MenuPunkt {
    vb::ControlArray FrmKVL::*menue;
    int index; // separators are not listed
    const char16_t* de;
    const char16_t* en;
};

const MenuTitel menueTitel[] = {
    {&FrmKVL::MenDat, u"Datei", u"File"},
    {&FrmKVL::MenAbl, u"Ablauf", u"Processing"},
    {&FrmKVL::MenDok, u"Betriebsdaten", u"Data"},
    {&FrmKVL::MenOpt, u"Optionen", u"Options"},
    {&FrmKVL::MenHilfe, u"Hilfe", u"Help"},
};

// The system-data item (DokMen 2) depends on the station: Systemdaten_Menuetext.
const MenuPunkt menuePunkte[] = {
    {&FrmKVL::DatMen, 0, u"&Neu", u"&New"},
    {&FrmKVL::DatMen, 1, u"Erstellen/Verändern Gleisbild", u"Define/Modify track layout"},
    {&FrmKVL::DatMen, 2, u"Erstellen/Verändern &Loks", u"Define/Modify &locomotives"},
    {&FrmKVL::DatMen, 4, u"Öffnen", u"Open"},
    {&FrmKVL::DatMen, 5, u"Speichern", u"Save"},
    {&FrmKVL::DatMen, 6, u"Speichern als...", u"Save as..."},
    {&FrmKVL::DatMen, 7, u"Wiederanlauf", u"Checkpoint"},
    {&FrmKVL::DatMen, 9, u"Programm-&Ende", u"Program &End"},
    {&FrmKVL::EinlMen, 0, u"KARVINDOL-Daten (kvl)", u"KARVINDOL Data (kvl)"},
    {&FrmKVL::EinlMen, 2, u"Fahrplan-Daten (sfp)", u"Schedule Data (sfp)"},
    {&FrmKVL::EinlMen, 4, u"Grafikfolie (bmp)", u"Graphic folio (bmp)"},
    {&FrmKVL::chkpMen, 0, u"Checkpoint einlesen", u"Checkpoint reading"},
    {&FrmKVL::chkpMen, 2, u"Checkpoint ausgeben", u"Checkpoint writing"},
    {&FrmKVL::SichMen, 0, u"&KARVINDOL-Daten (kvl)", u"&KARVINDOL Data (kvl)"},
    {&FrmKVL::SichMen, 2, u"Fahrplan-Daten (sfp)", u"Schedule Data (sfp)"},
    {&FrmKVL::SichMen, 3, u"Grafikbild-Ausgabe (bmp)", u"Graphic picture output (bmp)"},
    {&FrmKVL::AblMen, 0, u"Erst-Start", u"Fist start"},
    {&FrmKVL::AblMen, 1, u"Fortsetzung", u"Continue"},
    {&FrmKVL::AblMen, 2, u"Stop", u"Stop"},
    {&FrmKVL::DokMen, 0, u"Ansicht", u"Display"},
    {&FrmKVL::DokMen, 1, u"Drucken", u"Print"},
    // The language item always names the other language.
    {&FrmKVL::OptMen, 0, u"Sprache englisch", u"Language German"},
    {&FrmKVL::OptMen, 1, u"Neu-Zeichnen", u"New drawing"},
    {&FrmKVL::OptMen, 2, u"Anzeige &ToolTip", u"Display &ToolTip"},
    {&FrmKVL::OptMen, 4, u"Initialisierungs-Parameter", u"Initialization Parameter"},
    {&FrmKVL::OptMen, 5, u"Farb-Parameter", u"Color Parameter"},
    {&FrmKVL::OptMen, 6, u"Uhrzeit-Steuerungen", u"Controlling by Timer"},
    {&FrmKVL::OptMen, 7, u"Lokverfolgung", u"Locomotive tracking"},
    {&FrmKVL::OptMen, 8, u"Doppeltraktion", u"Double traction/heading"},
    {&FrmKVL::OptMen, 9, u"Programmieren Lokdecoder", u"Programming loco decoder"},
    {&FrmKVL::OptMen, 10, u"Umrechnung von Kontaktnummern LGB -> DIMAX",
     u"Tool to convert contact numbers LGB -> DIMAX"},
    {&FrmKVL::HilfeMen, 0, u"Hilfe-Index   F1", u"Help index   F1"},
    {&FrmKVL::HilfeMen, 1, u"&Info", u"&Info"},
};

// Holds the address of a live control, unlike the menu tables. That allows single array elements
// such as Bef[150], which a pointer to member cannot name.
struct Beschriftung {
    vb::Control* control;
    bool tipp; // tool tip, otherwise caption
    const char16_t* de;
    const char16_t* en;
};

// Chooses the word through wort and copies the UTF-16 literal into a QString, ready for a caption
// or tool tip.
QString zeile(Sprachwahl s, const char16_t* de, const char16_t* en)
{
    return QString::fromUtf16(wort(s, de, en));
}

// Blanks only, as the original's Trim.
bool leerOhneBlanks(const QString& text)
{
    // An empty text runs through no turn of the loop and counts as blank. A tab or any other white
    // space does not.
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// Serves both as the ending that is appended and as the mark by which the default label is
// recognised. It is the same in both languages, so a label set in German is still found when the
// fill is English.
const QString maxZusatz = u" (max. 80)"_s;

// The default label is replaced in the new language; a loco's name shown
// there stays.
void lokBezeichnung(FrmKVL& f)
{
    // A blank label, or one ending in the suffix, gets the default text; a name such as "Lok 7"
    // ends differently and is left alone. A caption shorter than the suffix is compared whole and
    // simply does not match. The new wording is read from Txt(), so the text variables must be
    // filled before.
    const QString& jetzt = f.slbLokBez.caption();
    if (leerOhneBlanks(jetzt) || jetzt.right(maxZusatz.size()) == maxZusatz)
        f.slbLokBez.setCaption(Txt().Lange_Lok_Bezeichnung + maxZusatz);
}

// Returns the stored function pointer by reference, so that the setter can write the same place
// anlagePfad reads.
AnlagePfadQuelle& anlagePfadQuelle()
{
    static AnlagePfadQuelle quelle = nullptr;
    return quelle;
}

// The path of the open layout; empty until the keeper of the path is
// connected (as before any layout is opened).
QString anlagePfad()
{
    AnlagePfadQuelle quelle = anlagePfadQuelle();
    return quelle ? quelle() : QString();
}

} // namespace

// Only stores the function; the caption changes at the next fill. Passing nullptr disconnects the
// path again.
void setAnlagePfadQuelle(AnlagePfadQuelle quelle) { anlagePfadQuelle() = quelle; }

QString Systemdaten_Menuetext()
{
    // The product word is taken from the texts and not worked out here, so Texte_Zusammensetzen
    // has to run first. For station 5 it has then set "Intellibox", and the result is the
    // Systemdaten word, a blank and that product.
    const Texte& t = Txt();
    const int16_t system = G().DigSysNr;
    if (system >= 4 && system <= 6)
        return t.Systemdaten + u' ' + t.Zentrale_Produkt;
    if (system == 11)
        return t.Systemdaten_Massoth_DIMAX;
    // Every number besides 4, 5, 6 and 11 ends here, including 0 and negative ones.
    return t.Systemdaten_Lenz_Digital_plus;
}

// Has to run after the text variables are filled and composed: the system-data item and the loco
// label take their wording from Txt() and would otherwise keep the previous language.
void Hauptfenster_Texte(Sprachwahl s)
{
    FrmKVL& f = frmKVL();
    FrmAbl& abl = frmAbl();
    const Glob& g = G();
    const bool de = s == Sprachwahl::Deutsch;

    // One blank goes before the title and six between title and path. Without a path the caption
    // just ends in those blanks.
    f.setCaption(u' ' + g.ProgTitel + u"      "_s + anlagePfad());

    for (const MenuTitel& m : menueTitel)
        (f.*m.menue).setCaption(zeile(s, m.de, m.en));
    // The member pointer yields the control array, and the index then picks the item in it.
    for (const MenuPunkt& m : menuePunkte)
        (f.*m.menue)[m.index].setCaption(zeile(s, m.de, m.en));
    f.DokMen[2].setCaption(Systemdaten_Menuetext());

    // Built anew at each call, because the rows hold addresses inside the window object.
    const Beschriftung beschriftungen[] = {
        {&f.picSuch, true, u"Suchen/Löschen definiertes Symbol", u"Search/Erase defined symbol"},
        {&f.picCut, true, u"Verschieben/Löschen/Kopieren Bereich definierter Symbole",
         u"Move/Erase/Copy defined area of symbols"},
        {&f.Bef[150], true, u"Sound/Geräuschsymbol definieren", u"Define sound symbol"},
        {&f.Bef[151], true, u"Digitale Drehscheibe definieren", u"Define digital turntable"},
        {&f.Bef[152], true, u"Sonderzeichen definieren", u"Define special signs "},
        {&f.sevKVLBez, false, u"Bitte Symbol wählen!", u"Please select symbol!"},
        {&f.lblHinweis, false, u"für Mitteilungen", u"for Messages"},
        {&f.lblMagnBez, false, u"Magnetartikel-Bez. und Operator-INFO's",
         u"Magnetic article name and Operator-INFO's"},
        {&f.slbAblaufMeldung, false, u"Fahrplan- und Ablaufmeldungen",
         u"Schedule- and processing messages"},
    };
    for (const Beschriftung& b : beschriftungen) {
        // The flag decides which single property is written: picSuch gets only a tool tip,
        // sevKVLBez only a caption.
        if (b.tipp)
            b.control->setToolTip(zeile(s, b.de, b.en));
        else
            b.control->setCaption(zeile(s, b.de, b.en));
    }

    lokBezeichnung(f);

    // The run window holds a German and an English picture for each of the two buttons. They are
    // taken from there at each fill, so they must be present in frmAbl() by then.
    f.picAuftragLoe.setPicture(de ? abl.imgAuftragLoeD_off.picture() : abl.imgAuftragLoeE_off.picture());
    f.picUmschalt.setPicture(de ? abl.imgUmschaltD_v.picture() : abl.imgUmschaltE_v.picture());
}

} // namespace kvl
