/*
 * Names the diagram element under the pointer, in a wording that depends on whether the build
 * tools are visible. SymSuch hides the loco picture and gives up if something covers the diagram;
 * otherwise it binds the caller's variables into an Ergebnis and tries the matchers in turn until
 * one hits. A matcher writes straight through those references, so whatever it does not set keeps
 * the caller's earlier value. Two-part accessories are evaluated in a copy, but a special sign
 * under the pointer does refill the shared SonderZ_Satz.
 */
#include "kvl2001/diagram/hover_search.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/proximity.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/texts/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvl {

namespace {

QString N(long long v) { return vorzeichenZahl(v); }
QString T(long long v) { return QString::number(v); }

// Looks up a name with a bounds check, so a direction, kind or state outside its table gives an
// empty string instead of a bad access. The accessory and contact matchers replace a text that
// ends up blank.
template <class Tab>
QString eintrag(const Tab& t, long long i)
{
    return t.contains(i) ? t(i) : QString();
}

QString gerade(int16_t r) { return eintrag(G().Richtung_Namen, r); }
QString diagonal(int16_t r) { return eintrag(G().Diagonal_Namen, r); }
QString artName(int16_t art) { return eintrag(G().Sym_Namen, art); }

// Chooses the wording, and symbol() searches only when this is true. Aufbau_Modus enables and
// disables the same tool box without hiding it, so a change of mode does not change the wording.
bool aufbau() { return frmKVL().picTools[2].visible(); }

bool verdeckt()
{
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    if (f.picZeiOK.visible() || a.picGrMove.visible() || a.picSonderf.visible())
        return true;
    // The casts give the list one element type; without them the compiler could not deduce a
    // common type from the different forms.
    for (const FormState* w : {static_cast<FormState*>(&frmAnz()), static_cast<FormState*>(&frmDru()),
                               static_cast<FormState*>(&frmKBel()), static_cast<FormState*>(&frmLok()),
                               static_cast<FormState*>(&frmUhr())})
        if (w->visible())
            return true;
    // The hook may be unset and may return null, so both are ruled out before the control is asked
    // for its visibility.
    if (editorHooks().Info_Fenster)
        if (const vb::Control* info = editorHooks().Info_Fenster(); info && info->visible())
            return true;
    return false;
}

// Holds references to SymSuch's out parameters, not values of its own, so a matcher must write
// only once its hit is certain. The matchers leave found alone; SymSuch sets it from their return
// value.
struct Ergebnis {
    int16_t& found;
    int32_t& y;
    int32_t& x;
    int16_t& nummer;
    int16_t& art;
    QString& text;
};

// The accessory as a click would load the hit part, in a copy.
Mag_Satz mitTeil(const Mag_Satz& m, const Mag_Teil_Satz& t)
{
    Mag_Satz k = m;
    // A part whose code does not begin with ME leaves the accessory's own data in force, including
    // its place and kind.
    if (!t.Code.startsWith(QLatin1String("ME")))
        return k;
    k.X = t.X;
    k.Y = t.Y;
    k.Art = t.Art;
    k.Richtung = t.Richtung;
    k.Typ = t.Typ;
    k.Grundstellung = t.Grundstellung;
    // The copy stands in the part's Grundstellung, so the run wording names that position and not
    // the accessory's current one. Reserviert is not replaced and still comes from the accessory.
    k.Stellung = t.Grundstellung;
    k.Schaltdauer = t.Schaltdauer;
    k.Code = t.Code;
    k.Bemerkung = t.Bemerkung;
    return k;
}

bool magnetartikel(float x, float y, Ergebnis& e)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    for (int n = 1; n <= bis; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        if (m.Art == 0)
            continue;
        const bool teile = Zweiteilig(m) && 2 * n <= g.Mag_Teil_Tab.ubound();
        // Passes over a kind 5 accessory that has neither its own point nor its first part away
        // from (0, 0), so that the pointer near the origin does not name it.
        if (m.Art == 5 && m.X == 0 && m.Y == 0 && 2 * n - 1 <= g.Mag_Teil_Tab.ubound()
            && g.Mag_Teil_Tab(2 * n - 1).X == 0 && g.Mag_Teil_Tab(2 * n - 1).Y == 0)
            continue;
        const bool aufRot = teile && Punkt_Im_Umkreis(x, y, g.Mag_Teil_Tab(2 * n - 1).X, g.Mag_Teil_Tab(2 * n - 1).Y);
        // Green counts only when red was not hit, so the letter and the copied part below cannot
        // disagree.
        const bool aufGruen =
            teile && !aufRot && Punkt_Im_Umkreis(x, y, g.Mag_Teil_Tab(2 * n).X, g.Mag_Teil_Tab(2 * n).Y);
        if (!Punkt_Im_Umkreis(x, y, m.X, m.Y) && !aufRot && !aufGruen)
            continue;

        const Mag_Satz k = aufRot     ? mitTeil(m, g.Mag_Teil_Tab(2 * n - 1))
                           : aufGruen ? mitTeil(m, g.Mag_Teil_Tab(2 * n))
                                      : m;
        const QString buchstabe = aufRot ? QStringLiteral("r") : aufGruen ? QStringLiteral("g") : QString();
        QString name;
        if (teile)
            name = Txt().Einzel_Magnet_mit_1_Eingang;
        else if (k.Art >= 5 && k.Art <= 13)
            name = artName(k.Art);
        QString text;
        if (aufbau()) {
            text = name + QStringLiteral(" ") + Txt().Nr + N(n) + buchstabe + QStringLiteral(" (")
                   + (k.Art == 11 ? diagonal(k.Richtung) : gerade(k.Richtung)) + QStringLiteral(")");
            // A description that differs from the kind's name replaces the whole build text. Where
            // the kind has a name, an empty description does so too and leads into the fallback
            // further down, which for accessory 12 gives "12: ", the kind and the direction in
            // brackets.
            if (k.Bemerkung != artName(k.Art))
                text = k.Bemerkung;
        } else {
            // The position name is looked up by magnitude, so -1 and 1 give the same word; the
            // sign of Grundstellung shows only as the prefix "inv. ".
            text = Txt().Nr + N(n) + buchstabe + QStringLiteral(" ")
                   + (k.Grundstellung < 0 ? QStringLiteral("inv. ") : QString())
                   + eintrag(g.Stell_Namen, std::abs(static_cast<int>(k.Stellung)))
                   + (k.Reserviert == -1 ? QStringLiteral(" (res.)") : QString());
        }
        if (text.trimmed().isEmpty())
            text = T(n) + QStringLiteral(": ") + artName(k.Art) + QStringLiteral(" (") + gerade(k.Richtung)
                   + QStringLiteral(")");
        e.text = text;
        e.y = k.Y;
        e.x = k.X;
        e.nummer = static_cast<int16_t>(n);
        e.art = k.Art;
        return true;
    }
    return false;
}

// The loco's picture from its button of the loco bar, beside the pointer.
void lokBild(const Kont_Satz& k, float x, float y)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (!f.sevLok.exists(0) || !f.sevLok[0].visible())
        return;
    if (k.Loco < 0 || k.Loco > g.MaxLok || !g.Lok_Tab.contains(k.Loco) || g.Lok_Tab(k.Loco).Definiert != -1)
        return;
    // Each button of the loco bar carries its loco's number as its value.
    for (int i : f.sevLok.indexes()) {
        // The loco number is compared with the button's value, but the picture is fetched by the
        // button's index. If button 3 carries the value 17, a contact with loco 17 shows picture
        // 3. A button without a picture is skipped and the search goes on.
        if (f.sevLok[i].value() != k.Loco || !f.imgLDummy.exists(i))
            continue;
        vb::Control& bild = frmAbl().imgLokBildKo;
        bild.setPicture(f.imgLDummy[i].picture());
        bild.setLeft(static_cast<int>(x));
        bild.setTop(static_cast<int>(y + 2));
        bild.setVisible(true);
        return;
    }
}

bool kontakt(float x, float y, Ergebnis& e)
{
    auto& g = G();
    const int bis = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int j = 1; j <= bis; ++j) {
        const Kont_Satz& k = g.Kont_Tab(j);
        if (k.Art == 0 || !Punkt_Im_Umkreis(x, y, k.X, k.Y))
            continue;
        QString text;
        if (aufbau()) {
            // KontArt counts from 1 while the names start at 0, so KontArt 1 reads entry 0.
            text = eintrag(g.KontArt_Namen, k.KontArt - 1) + QStringLiteral(" ") + Txt().Nr + N(j)
                   + QStringLiteral(" ");
            if (k.Gekoppelt == -1)
                text = Txt().virt + QStringLiteral(" ") + text;
            text += QStringLiteral("(") + (k.Art == 4 ? diagonal(k.Richtung) : gerade(k.Richtung))
                    + QStringLiteral(")");
            if (k.Bemerkung != artName(k.Art))
                text = k.Bemerkung;
        } else {
            text = Txt().Nr + N(j) + QStringLiteral(" ")
                   + eintrag(g.KontZustand_Namen, std::abs(static_cast<int>(k.Stat)));
            if (k.Gesperrt == -1)
                text += QStringLiteral(" ") + Txt().blockiert;
            // Only the run wording brings up the loco picture. SymSuch hides it at the start of
            // each search, so it has to be shown again every time the contact is hit.
            lokBild(k, x, y);
        }
        if (text.trimmed().isEmpty())
            text = T(j) + QStringLiteral(": ") + artName(k.Art) + QStringLiteral(" (") + gerade(k.Richtung)
                   + QStringLiteral(")");
        e.text = text;
        e.y = k.Y;
        e.x = k.X;
        e.nummer = static_cast<int16_t>(j);
        e.art = k.Art;
        return true;
    }
    return false;
}

bool sound(float x, float y, Ergebnis& e)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        const Wav_Satz& w = g.Wav_Tab(i);
        if (w.Nr == 0 || !Punkt_Im_Umkreis(x, y, w.X, w.Y))
            continue;
        const QString datei = w.WavDatei.trimmed();
        // A sound is named by its file, or by its kind and number if the file name is blank. The
        // kind is not written to the result, so the caller's earlier value remains.
        e.text = datei.isEmpty() ? artName(25) + QStringLiteral(" ") + Txt().Nr + N(i)
                                 : Txt().Nr + N(i) + QStringLiteral(": ") + datei;
        e.y = w.Y;
        e.x = w.X;
        e.nummer = static_cast<int16_t>(i);
        return true;
    }
    return false;
}

// Collects every defined route that starts here instead of stopping at the first. Number and place
// are those of the lowest route, and the kind is not written.
bool routen(float x, float y, Ergebnis& e)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    bool erste = true;
    QString text;
    for (int k = 1; k <= bis; ++k) {
        const FSt_Satz& r = g.FSt_Kopf(k);
        if (r.Definiert != -1 || !Punkt_Im_Umkreis(x, y, r.StartX, r.StartY))
            continue;
        if (erste) {
            if (!frmKVL().picTools[4].visible())
                text = Txt().Fahrstrassen_Nr;
            e.nummer = static_cast<int16_t>(k);
            e.x = r.StartX;
            e.y = r.StartY;
        } else {
            // Each further route wraps the text so far before adding itself. With the heading H,
            // route 3 to (40, 80) and route 7 to (44, 21), "H 3->(10,20)" becomes " H 3->(10,20);
            // 7->(11,5)".
            text = QStringLiteral(" ") + text + QStringLiteral(";");
        }
        erste = false;
        // Destinations are shown in steps of 4 pixels, rounded down, so a ZielX of 47 reads as 11.
        // Using floor keeps negative values rounding down as well, where integer division would
        // round towards zero.
        text += QStringLiteral(" ") + T(k) + QStringLiteral("->(")
                + T(static_cast<long long>(std::floor(r.ZielX / 4.0))) + QStringLiteral(",")
                + T(static_cast<long long>(std::floor(r.ZielY / 4.0))) + QStringLiteral(")");
    }
    if (erste)
        return false;
    e.text = text;
    return true;
}

// The eight directions of a special sign, clockwise from up.
QString sonderRichtung(int16_t d)
{
    // Even codes take a straight name at 3 * d / 2, odd ones a diagonal name at 3 * (d + 1) / 2,
    // with 12 wrapping to 0: code 4 reads straight 6, code 7 diagonal 0.
    switch (d) {
    case 0: return gerade(0);
    case 1: return diagonal(3);
    case 2: return gerade(3);
    case 3: return diagonal(6);
    case 4: return gerade(6);
    case 5: return diagonal(9);
    case 6: return gerade(9);
    case 7: return diagonal(0);
    default: return QString();
    }
}

// The Richtung value alone does not say which list of names applies, so the caller decides by
// kind: 1, 18 and 22 are diagonal.
QString mitLaenge(const Sym_Satz& s, bool diag)
{
    return artName(s.Art) + QStringLiteral(" ") + Txt().Laenge + N(s.Laenge) + QStringLiteral(" (")
           + (diag ? diagonal(s.Richtung) : gerade(s.Richtung)) + QStringLiteral(")");
}

bool symbol(float x, float y, Ergebnis& e)
{
    auto& g = G();
    if (!aufbau())
        return false;
    const int bis = std::min<int>(g.Sym_Anzahl, g.Sym_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        if (!Punkt_Im_Umkreis(x, y, s.X, s.Y))
            continue;
        const int16_t art = s.Art;
        if (art >= 31 && art <= 42) {
            e.text = artName(art);
            if (art <= 36) {
                // Only kinds 31 to 36 add a direction and only kind 42 a colour name; 37 to 41
                // show the bare name. A direction outside 0 to 7 is left out.
                if (s.Richtung >= 0 && s.Richtung <= 7)
                    e.text += QStringLiteral(" (") + sonderRichtung(s.Richtung) + QStringLiteral(")");
            } else if (art == 42) {
                const QString farbe =
                    g.Farbpalette.contains(s.Param2) ? g.Farbpalette(s.Param2).Name.trimmed() : QString();
                e.text += QStringLiteral(" (") + farbe + QStringLiteral(")");
            }
            e.art = 30;
            // Sym_Setzen draws kind 30 from this same record, so hovering over another sign
            // replaces the values a previous hit test left there.
            SonderZ_Daten& z = PZ().SonderZ_Satz;
            z.Art = art;
            z.Richtung = s.Richtung;
            z.Groesse = s.Laenge;
            z.Breite = s.Param1;
            z.Farbe = s.Param2;
            z.Text = s.Text;
        } else if (art == 26) {
            e.text = artName(26);
            e.art = 26;
        } else if (art == 0 || art == 1 || art == 21 || art == 22) {
            e.text = mitLaenge(s, art == 1 || art == 22);
            e.art = art;
            e.nummer = static_cast<int16_t>(i);
        } else if (art == 2) {
            e.text = artName(2) + QStringLiteral(" (") + gerade(s.Richtung) + QStringLiteral(")");
            e.art = 2;
            e.nummer = static_cast<int16_t>(i);
        } else if (art == 17 || art == 18) {
            // The entry's own text is shown unless it merely equals the kind's name. Kinds 17 to
            // 19 do not write the number, unlike the other route kinds 21 and 22.
            e.text = s.Text != artName(art) ? s.Text : mitLaenge(s, art == 18);
            e.art = art;
        } else if (art == 19) {
            e.text = s.Text != artName(art) ? s.Text : artName(art);
            e.art = art;
        } else {
            continue;
        }
        e.x = s.X;
        e.y = s.Y;
        return true;
    }
    return false;
}

bool begleiter(float x, float y, Ergebnis& e)
{
    auto& g = G();
    // Mag_Tab limits the loop too, because the run wording reads the position of the accessory
    // with the same number.
    const int bis = std::min<int>({static_cast<int>(g.MaxMag), g.VS_Tab.ubound(), g.Mag_Tab.ubound()});
    for (int n = 1; n <= bis; ++n) {
        const VS_Satz& v = g.VS_Tab(n);
        if (!v.Code.startsWith(QLatin1Char('V')) || !Punkt_Im_Umkreis(x, y, v.X, v.Y))
            continue;
        if (aufbau())
            e.text = artName(13) + QStringLiteral(" ") + Txt().gekoppelt + QStringLiteral(" ") + Txt().Nr + N(n)
                     + QStringLiteral(" (") + gerade(v.Richtung) + QStringLiteral(")");
        else
            e.text = Txt().Nr + N(n) + QStringLiteral(" ")
                     + eintrag(g.Stell_Namen, std::abs(static_cast<int>(g.Mag_Tab(n).Stellung)));
        e.y = v.Y;
        e.x = v.X;
        e.nummer = static_cast<int16_t>(n);
        e.art = 13;
        return true;
    }
    return false;
}

} // namespace

void SymSuch(float& x, float& y, int16_t& found, int32_t& yOut, int32_t& xOut, int16_t& number, int16_t& kind,
             QString& text)
{
    // Hidden before the covering test, so a picture from an earlier call disappears even when the
    // search itself is skipped.
    frmAbl().imgLokBildKo.setVisible(false);
    if (verdeckt())
        return;
    found = 0;
    text.clear();
    Ergebnis e{found, yOut, xOut, number, kind, text};
    if (magnetartikel(x, y, e) || kontakt(x, y, e) || sound(x, y, e) || routen(x, y, e) || symbol(x, y, e)
        || begleiter(x, y, e))
        found = -1;
    else
        text.clear();
}

} // namespace kvl
