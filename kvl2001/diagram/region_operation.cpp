/*
 * Applies a move, copy or delete to the records inside the selection frame, in passes over
 * symbols, accessories, contacts and sounds. Bereich_Bearbeiten reduces the mode to one letter,
 * works out the offset, reads the frame once and hands all three to the passes, which change the
 * tables of G() in place. References are found by equal coordinates or numbers, so a moved symbol
 * has to take along the route points lying on it. A delete first looks for such references and
 * skips records that are still in use.
 */
#include "kvl2001/diagram/region_operation.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/symbol_table.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_convert.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr uint32_t kRot = 0x0000FF;

struct Versatz {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Holds the frame as it was when the object was built, so every pass tests against the same
// rectangle. Corner 1 must be the top left one: with left greater than right nothing counts as
// inside.
class Bereich {
public:
    Bereich()
    {
        const auto& r = ED().Rahmen;
        links_ = r[1].X;
        oben_ = r[1].Y;
        rechts_ = r[2].X;
        unten_ = r[4].Y;
    }
    // With links_ 100 and rechts_ 200, an x of 100 or 200 is inside and 201 is not.
    bool innen(int32_t x, int32_t y) const
    {
        return links_ <= x && x <= rechts_ && oben_ <= y && y <= unten_;
    }

private:
    float links_, oben_, rechts_, unten_;
};

void ablehnen()
{
    vb::Control& bez = frmKVL().sevKVLBez;
    bez.setForeColor(kRot);
    bez.setCaption(Txt().Daten_mit_Verkettungen_wurden);
}

// Works for any record with X and Y. Route heads have StartX and ZielX instead and are moved by
// hand in symboleVerschieben.
template <class T>
void schieben(T& satz, const Versatz& v)
{
    satz.X += v.dx;
    satz.Y += v.dy;
}

// Each bound is the smaller of the maximum in G() and the table's real upper bound, so a loop
// cannot run past the table.
int routenBis() { return std::min<int>(G().MaxFst, G().FSt_Kopf.ubound()); }
int elementeBis() { return std::min<int>(G().MaxFstEl, G().FSt_Elemente.ubound(1)); }
int routenElementeBis() { return std::min<int>(routenBis(), G().FSt_Elemente.ubound(2)); }

// An empty route record or element lies at (0, 0) and is no reference to a
// symbol placed there.
bool routeBelegt(const FSt_Satz& r) { return r.FStNr != 0; }
bool elementBelegt(const FSt_El_Satz& e) { return e.MagNr != 0; }

// Hands out a reference into the table, so fn may change the element. There is no early exit; the
// searches therefore gather their result in a flag with "or".
template <class Fn>
void jedesElement(Fn fn)
{
    auto& g = G();
    for (int k = 1; k <= routenElementeBis(); ++k)
        for (int j = 1; j <= elementeBis(); ++j)
            fn(g.FSt_Elemente(j, k));
}

bool routenpunktAn(int32_t x, int32_t y)
{
    for (int k = 1; k <= routenBis(); ++k) {
        const FSt_Satz& r = G().FSt_Kopf(k);
        if (routeBelegt(r) && ((r.StartX == x && r.StartY == y) || (r.ZielX == x && r.ZielY == y)))
            return true;
    }
    return false;
}

bool routenelementAn(int32_t x, int32_t y)
{
    bool an = false;
    jedesElement([&](const FSt_El_Satz& e) { an = an || (elementBelegt(e) && e.X == x && e.Y == y); });
    return an;
}

// ---- Pass 1: symbols ------------------------------------------------------

void symboleVerschieben(int16_t art, int32_t altX, int32_t altY, const Versatz& v)
{
    // Takes the symbol's old place, because the references still hold it. Kinds 17 to 19 are tied
    // to route starts and destinations, 21 and 22 to route elements; other kinds have nothing to
    // follow them here.
    auto& g = G();
    if (art >= 17 && art <= 19) {
        for (int k = 1; k <= routenBis(); ++k) {
            FSt_Satz& r = g.FSt_Kopf(k);
            if (!routeBelegt(r))
                continue;
            // Start and destination are tested separately, since one symbol can be both for the
            // same route.
            if (r.StartX == altX && r.StartY == altY) {
                r.StartX += v.dx;
                r.StartY += v.dy;
            }
            if (r.ZielX == altX && r.ZielY == altY) {
                r.ZielX += v.dx;
                r.ZielY += v.dy;
            }
        }
    } else if (art == 21 || art == 22) {
        jedesElement([&](FSt_El_Satz& e) {
            if (elementBelegt(e) && e.X == altX && e.Y == altY)
                schieben(e, v);
        });
    }
}

// Whether a copy found a free place; a full table stops the copy with the
// placing's full-table message.
bool symbolKopieren(const Sym_Satz& s, const Versatz& v)
{
    auto& g = G();
    const int32_t grenze = std::min<int32_t>(g.MaxSym, g.Sym_Tab.ubound());
    if (g.Sym_Anzahl >= grenze) {
        vb::Control& bez = frmKVL().sevKVLBez;
        bez.setForeColor(kRot);
        bez.setCaption(Txt().Max_Anzahl_von_Symbolen);
        return false;
    }
    // The copy goes to the end of the table: with 10 symbols it becomes number 11. A negative
    // count is treated as an empty table and gives number 1.
    g.Sym_Anzahl = g.Sym_Anzahl < 0 ? 1 : g.Sym_Anzahl + 1;
    Sym_Satz kopie = s;
    schieben(kopie, v);
    g.Sym_Tab(g.Sym_Anzahl) = kopie;
    return true;
}

void symbole(QChar modus, const Bereich& b, const Versatz& v)
{
    auto& g = G();
    // The bound is fixed before the loop, so copies appended during it are not copied again, even
    // when they land inside the frame.
    const int32_t bis = std::min<int32_t>(g.Sym_Anzahl, g.Sym_Tab.ubound());
    // If the first symbol has code number 0, the whole table is judged by length as well: a symbol
    // with CodeNr 0 and Laenge 2 then counts as present, otherwise it would be skipped as empty.
    const bool nachLaenge = bis >= 1 && g.Sym_Tab(1).CodeNr == 0;
    for (int32_t i = 1; i <= bis; ++i) {
        // A copy of the record, so s.X and s.Y still give the old place after the table entry has
        // been moved.
        const Sym_Satz s = g.Sym_Tab(i);
        const bool belegt = s.CodeNr > 0 || (nachLaenge && s.Laenge > 0);
        if (!belegt || !b.innen(s.X, s.Y))
            continue;
        if (modus == u'V') {
            schieben(g.Sym_Tab(i), v);
            symboleVerschieben(s.Art, s.X, s.Y, v);
        } else if (modus == u'K') {
            if (!symbolKopieren(s, v))
                return;
        } else {
            const bool routensymbol = s.Art >= 17 && s.Art <= 19;
            const bool routenelement = s.Art == 21 || s.Art == 22;
            // A route symbol stays while a route starts or ends on it, a route element symbol
            // while an element lies on it. The loop goes on, so one refusal does not stop the
            // remaining deletes.
            if ((routensymbol && routenpunktAn(s.X, s.Y)) || (routenelement && routenelementAn(s.X, s.Y))) {
                ablehnen();
                continue;
            }
            // Sym_Loeschen takes no argument; the number has to be in Such_Nr before the call.
            PZ().Such_Nr = static_cast<int16_t>(i);
            Sym_Loeschen();
            // The next symbol moved into this place.
            if (i > 0)
                --i;
        }
    }
}

// ---- Pass 2: accessories ----------------------------------------------------

bool magnetBenutzt(int n)
{
    // An accessory is in use when a route element names it or when a contact switches it, in
    // either its Belegt or its Frei entry.
    auto& g = G();
    bool benutzt = false;
    jedesElement([&](const FSt_El_Satz& e) { benutzt = benutzt || e.MagNr == n; });
    if (benutzt)
        return true;
    const int kontakte = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int c = 1; c <= kontakte; ++c) {
        const Kont_Satz& k = g.Kont_Tab(c);
        if (k.Belegt.MagArtikel == n || k.Frei.MagArtikel == n)
            return true;
    }
    return false;
}

void sperrKontakteLoeschen(int n)
{
    auto& g = G();
    if (n > g.Mag_SperrKont.ubound(2))
        return;
    for (int s = 0; s <= std::min(19, g.Mag_SperrKont.ubound(1)); ++s)
        g.Mag_SperrKont(s, n) = 0;
}

void magnetLeeren(int n)
{
    // Resets the record field by field, then its lock contacts, which live in a table of their
    // own. RichtungsLok is the exception among the numbers: its reset value is -1, not 0.
    Mag_Satz& m = G().Mag_Tab(n);
    m.X = m.Y = 0;
    m.Art = m.Richtung = m.Typ = m.Grundstellung = m.Stellung = 0;
    m.Schaltdauer = m.Getauscht = m.Adresse2 = m.KoppelMag = 0;
    m.Zaehlerstand = m.ZaehlerStart = m.ZaehlerMax = m.ZaehlerMin = 0;
    m.RichtungsLok = -1;
    for (int i = 1; i <= 4; ++i)
        m.AuslKont(i) = 0;
    m.AuchReserviert = m.KoppelGetauscht = m.Reserviert = 0;
    m.Code = emptyCode();
    m.Bemerkung.clear();
    sperrKontakteLoeschen(n);
}

// The accessory takes the place and values of its remaining part.
void teilUebernehmen(int n, const Mag_Teil_Satz& t)
{
    // Adresse2, the AuslKont entries and the counter values are not part of the takeover and keep
    // what the accessory had.
    Mag_Satz& m = G().Mag_Tab(n);
    m.X = t.X;
    m.Y = t.Y;
    m.Art = t.Art;
    m.Richtung = t.Richtung;
    m.Typ = t.Typ;
    m.Grundstellung = t.Grundstellung;
    m.Stellung = t.Stellung;
    m.Schaltdauer = t.Schaltdauer;
    m.Getauscht = t.Getauscht;
    m.KoppelMag = t.KoppelMag;
    m.AuchReserviert = t.AuchReserviert;
    m.KoppelGetauscht = 0;
    m.Reserviert = t.Reserviert;
    m.Code = t.Code;
    m.Bemerkung = t.Bemerkung;
}

// A home signal whose own symbol goes lives on as its distant signal drawn
// apart; lock contacts, counter values and loco stay.
void begleiterUebernehmen(int n)
{
    auto& g = G();
    Mag_Satz& m = g.Mag_Tab(n);
    const VS_Satz vs = g.VS_Tab(n);
    // The coupling to the companion ends here, since the accessory now is that companion; its
    // VS_Tab entry is emptied at the end so that it does not exist twice.
    m.KoppelMag = 0;
    m.KoppelGetauscht = 0;
    m.X = vs.X;
    m.Y = vs.Y;
    m.Art = vs.Art;
    m.Richtung = vs.Richtung;
    m.Typ = vs.Typ;
    m.Grundstellung = vs.Grundstellung;
    m.Stellung = vs.Stellung;
    m.Schaltdauer = vs.Schaltdauer;
    m.Getauscht = vs.Getauscht;
    m.AuchReserviert = vs.AuchReserviert;
    m.Code = vs.Code;
    m.Bemerkung = vs.Bemerkung;
    m.Adresse2 = 0;
    m.Reserviert = 0;
    for (int i = 1; i <= 4; ++i)
        m.AuslKont(i) = 0;
    g.VS_Tab(n) = VS_Satz{};
}

// KoppelMag equal to the negated own number marks the accessory's own companion: accessory 12 with
// KoppelMag -12 and a filled VS_Tab(12) lives on as that signal. Everything else is emptied.
void magnetEntfernen(int n)
{
    auto& g = G();
    if (g.Mag_Tab(n).KoppelMag == -n && g.VS_Tab(n).Art > 0)
        begleiterUebernehmen(n);
    else
        magnetLeeren(n);
}

void magnetVerschieben(int n, bool begleiterInnen, int teilBits, bool selbstInnen, const Versatz& v)
{
    auto& g = G();
    Mag_Satz& m = g.Mag_Tab(n);
    if (begleiterInnen)
        schieben(g.VS_Tab(n), v);
    // Without a part inside the frame only the accessory's own place decides. With one,
    // selbstInnen is ignored and the comparison with the parts below decides.
    if (teilBits == 0) {
        if (selbstInnen)
            schieben(m, v);
        return;
    }
    // Accessory n owns the parts 2n (green, bit 1) and 2n - 1 (red, bit 2): for n = 5 these are 10
    // and 9.
    Mag_Teil_Satz& gruen = g.Mag_Teil_Tab(2 * n);
    Mag_Teil_Satz& rot = g.Mag_Teil_Tab(2 * n - 1);
    // The accessory's own place is that of its loaded part: it follows that
    // part when the part moves, once.
    const bool aufGruen = m.X == gruen.X && m.Y == gruen.Y && (teilBits & 1);
    const bool aufRot = m.X == rot.X && m.Y == rot.Y && (teilBits & 2);
    if (aufGruen || aufRot)
        schieben(m, v);
    // The parts move only now, because the tests above compare the accessory with their old
    // places.
    if (teilBits & 1)
        schieben(gruen, v);
    if (teilBits & 2)
        schieben(rot, v);
}

void magnetLoeschen(int n, bool begleiterInnen, int teilBits, bool selbstInnen)
{
    auto& g = G();
    // An accessory with a companion is passed in wherever that companion lies. This exit has to
    // come before the use test, or a refusal would appear for something outside the frame.
    if (!begleiterInnen && teilBits == 0 && !selbstInnen)
        return;
    if (magnetBenutzt(n)) {
        ablehnen();
        return;
    }
    Mag_Satz& m = g.Mag_Tab(n);
    // Clearing KoppelMag before the switch matters: magnetEntfernen would otherwise see a
    // companion to live on as. If only the companion lies inside, the accessory itself stays.
    if (begleiterInnen) {
        g.VS_Tab(n) = VS_Satz{};
        m.KoppelMag = 0;
        m.KoppelGetauscht = 0;
    }
    const int gruen = 2 * n;
    const int rot = 2 * n - 1;
    // Bits 3 mean both parts go and the accessory with them. With one part inside, the other takes
    // over if it exists (Typ above 0); if not, the accessory is removed. Without parts inside, its
    // own place decides.
    switch (teilBits) {
    case 3:
        g.Mag_Teil_Tab(gruen) = Mag_Teil_Satz{};
        g.Mag_Teil_Tab(rot) = Mag_Teil_Satz{};
        magnetEntfernen(n);
        break;
    case 2:
        if (g.Mag_Teil_Tab(gruen).Typ > 0)
            teilUebernehmen(n, g.Mag_Teil_Tab(gruen));
        else
            magnetEntfernen(n);
        g.Mag_Teil_Tab(rot) = Mag_Teil_Satz{};
        break;
    case 1:
        if (g.Mag_Teil_Tab(rot).Typ > 0)
            teilUebernehmen(n, g.Mag_Teil_Tab(rot));
        else
            magnetEntfernen(n);
        g.Mag_Teil_Tab(gruen) = Mag_Teil_Satz{};
        break;
    default:
        if (selbstInnen)
            magnetEntfernen(n);
        break;
    }
}

void magnetartikel(QChar modus, const Bereich& b, const Versatz& v)
{
    auto& g = G();
    // Halving the bound of the part table keeps index 2n valid for the last accessory.
    const int bis = std::min({static_cast<int>(g.MaxMag), g.Mag_Tab.ubound(), g.VS_Tab.ubound(),
                              g.Mag_Teil_Tab.ubound() / 2});
    for (int n = 1; n <= bis; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        const VS_Satz& vs = g.VS_Tab(n);
        const Mag_Teil_Satz& gruen = g.Mag_Teil_Tab(2 * n);
        const Mag_Teil_Satz& rot = g.Mag_Teil_Tab(2 * n - 1);
        const bool begleiter = vs.Art > 0;
        int teilBits = 0;
        if (gruen.Typ > 0 && b.innen(gruen.X, gruen.Y))
            teilBits += 1;
        if (rot.Typ > 0 && b.innen(rot.X, rot.Y))
            teilBits += 2;
        // All inside flags are worked out before a record changes, so moving one piece cannot
        // alter the verdict on another.
        const bool selbstInnen = m.Typ > 0 && b.innen(m.X, m.Y);
        if (!begleiter && teilBits == 0 && !selbstInnen)
            continue;
        const bool begleiterInnen = begleiter && b.innen(vs.X, vs.Y);
        if (modus == u'V')
            magnetVerschieben(n, begleiterInnen, teilBits, selbstInnen, v);
        else if (modus == u'L')
            magnetLoeschen(n, begleiterInnen, teilBits, selbstInnen);
    }
}

// ---- Pass 3: contacts -------------------------------------------------------

enum class Bindung { Keine, Zaehler, Sperre };

// The first hit decides the kind: a counter entry (AuslKont) gives Zaehler, a lock contact or a
// clock entry gives Sperre. c starts at 1, so empty entries of 0 never match.
Bindung kontaktGebunden(int c)
{
    auto& g = G();
    const int mags = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    for (int n = 1; n <= mags; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        for (int i = 1; i <= 4; ++i)
            if (m.AuslKont(i) == c)
                return Bindung::Zaehler;
        if (n <= g.Mag_SperrKont.ubound(2))
            for (int s = 0; s <= std::min(19, g.Mag_SperrKont.ubound(1)); ++s)
                if (g.Mag_SperrKont(s, n) == c)
                    return Bindung::Sperre;
    }
    for (int e = 0; e <= 5; ++e) {
        for (int i = 1; i <= 5; ++i) {
            if (e <= g.UhrSt_Zeit.ubound() && g.UhrSt_Zeit(e).Kontakte(i) == c)
                return Bindung::Sperre;
            if (e <= g.UhrSt_Takt.ubound() && g.UhrSt_Takt(e).Kontakte(i) == c)
                return Bindung::Sperre;
        }
    }
    return Bindung::Keine;
}

void kontakte(QChar modus, const Bereich& b, const Versatz& v)
{
    auto& g = G();
    const int bis = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int c = 1; c <= bis; ++c) {
        Kont_Satz& k = g.Kont_Tab(c);
        if (k.Typ < 1 || !b.innen(k.X, k.Y))
            continue;
        if (modus == u'V') {
            schieben(k, v);
            continue;
        }
        // Both kinds of binding keep the contact, but only Sperre shows the refusal; a contact
        // bound to a counter is passed over silently.
        const Bindung bindung = kontaktGebunden(c);
        if (bindung == Bindung::Sperre)
            ablehnen();
        if (bindung != Bindung::Keine)
            continue;
        PZ().Such_Nr = static_cast<int16_t>(c);
        int16_t nr = static_cast<int16_t>(c);
        Kont_Ruecksetzen(nr);
    }
}

// ---- Pass 4: sounds -----------------------------------------------------------

void sounds(QChar modus, const Bereich& b, const Versatz& v)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        Wav_Satz& w = g.Wav_Tab(i);
        if (w.Nr <= 0 || !b.innen(w.X, w.Y))
            continue;
        if (modus == u'V') {
            schieben(w, v);
        } else {
            // Nr 0 marks the place as free, which is what the test above skips. Numbers of other
            // sounds stay as they are.
            w.Nr = 0;
            w.X = w.Y = 0;
            w.WavDatei.clear();
            w.Bemerkung.clear();
        }
    }
}

} // namespace

void Bereich_Bearbeiten(const QString& Modus)
{
    if (Modus != QLatin1String("V") && Modus != QLatin1String("K") && Modus != QLatin1String("L"))
        return;
    const QChar modus = Modus.at(0);
    const auto& e = ED();
    Versatz v;
    if (modus != u'L') {
        // A frame whose corner was at x 120 and is dropped at x 300 gives dx = 180. A delete
        // leaves the offset at 0.
        v.dx = vb::CInt(static_cast<double>(e.Ziel_X) - e.Rahmen_X);
        v.dy = vb::CInt(static_cast<double>(e.Ziel_Y) - e.Rahmen_Y);
    }
    const Bereich b;
    symbole(modus, b, v);
    magnetartikel(modus, b, v);
    // This exit protects contacts and sounds: both passes treat every mode other than a move as a
    // delete, so a copy must not reach them.
    if (modus == u'K')
        return;
    // Contacts come after the accessories on purpose of order: emptying an accessory clears its
    // counter and lock contacts, which frees those contacts for deletion in the same run.
    kontakte(modus, b, v);
    sounds(modus, b, v);
}

} // namespace kvl
