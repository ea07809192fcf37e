// The route dialog on its state object: picks handed over as the diagram
// hands them, the buffer, the element display, the fields and the buttons.

#include "editors_fixture.h"

#include "kvl2001/editors/fst_dialog.h"
#include "kvl2001/editors/fst_intern.h"
#include "kvl2001/forms/frm_kvl.h"

#include "kvl2001/drawing/renderer_frame.h"

#include <QImage>

namespace kvl::editors_test {
namespace {

// Drives the route dialog the way the diagram does: a helper writes a pick into PZ() and ED(),
// FSt_Zeigen takes it according to G().FSt_Schritt, and the test then sets fields and clicks
// buttons. Step 0 shows the start, step 1 waits for the end symbol, step 2 for an element, step 3
// has one picked, and -2 means closed. Editing happens in route 0, the buffer; OK copies it to the
// route's own number and Cancel drops it. Scroll bars hold negated numbers, so -2 is element 2.
// List entry n stands for position n + 2.
class FSt : public EditorsTest {
protected:
    void SetUp() override
    {
        // The base runs first because it resets and initialises the tables that the entries below
        // are written into.
        EditorsTest::SetUp();
        FSt_Laufzustand_Ruecksetzen();
        auto& g = G();
        // Symbols 1 and 2 serve as start and end; 3 and 4 are route elements that can be picked in
        // between.
        symbol(1, 17, 48, 96, 132, 3);
        symbol(2, 18, 160, 96, 136, 9);
        symbol(3, 21, 100, 96, 142, 3, 2);
        symbol(4, 22, 120, 120, 146, 6, 1);
        magnet(5, 6, 2);    // turnout
        // The minus sign marks the accessory as inverted; its basic position is the absolute
        // value, 3.
        magnet(6, 6, -3);   // inverted turnout
        magnet(7, 27, 2);   // counter
        g.Mag_Tab(7).ZaehlerStart = 42;
        magnet(8, 28, 2);   // circle accessory
        magnet(9, 14, 2);   // direction arrow
        magnet(10, 8, 0);   // three-way turnout without basic position
    }

    void TearDown() override
    {
        // An open dialog is cancelled while its tables still exist; the base then resets them and
        // checks the scripted port.
        if (frmFSt().loaded())
            frmFSt().sevFCanc.click();
        FSt_Laufzustand_Ruecksetzen();
        EditorsTest::TearDown();
    }

    static void symbol(int n, int16_t art, int32_t x, int32_t y, int16_t code, int16_t richtung, int16_t laenge = 1)
    {
        Sym_Satz& s = G().Sym_Tab(n);
        s.Art = art;
        s.X = x;
        s.Y = y;
        s.CodeNr = code;
        s.Richtung = richtung;
        s.Laenge = laenge;
    }

    static void magnet(int n, int16_t art, int16_t grund)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        // The number gives each accessory its own place, for example 5 at X 200 and 10 at X 400.
        m.X = 40 * n;
        m.Y = 200;
        m.Richtung = 3;
        m.Grundstellung = grund;
    }

    // A right click on route symbol n, as the diagram makes it.
    static void rechtsklick(int n, int16_t gefunden)
    {
        const Sym_Satz& s = G().Sym_Tab(n);
        // The calls pass -1 for a symbol without a route and the route number, such as 1, for a
        // stored one.
        PZ().Such_Nr = gefunden;
        PZ().Such_Art = s.Art;
        ED().Such_X = s.X;
        ED().Such_Y = s.Y;
        ED().FSt_SymNr = static_cast<int16_t>(n);
        // Until the dialog has found a route number, this holds the negated number of the start
        // symbol.
        ED().Akt_FStNr = static_cast<int16_t>(-n);
        // The step must be 0 before the dialog is shown, because FSt_Zeigen treats a pick by the
        // current step.
        G().FSt_Schritt = 0;
        FSt_Zeigen();
    }

    // A left-button pick that suits the step (or not).
    static void waehlen(int16_t nr, int16_t art, int32_t x = 0, int32_t y = 0, bool passt = true)
    {
        PZ().Such_Nr = nr;
        PZ().Such_Art = art;
        ED().Such_X = x;
        ED().Such_Y = y;
        // With 0 the pick arrives like any other but is marked as not suiting, and the dialog has
        // to ignore it.
        ED().Such_Gewaehlt = passt ? -1 : 0;
        ED().FSt_OhneWahl = 0;
        FSt_Zeigen();
    }
    static void symbolWaehlen(int n)
    {
        const Sym_Satz& s = G().Sym_Tab(n);
        // The symbol's exact position goes along with its negated number, since a pick at a place
        // without a symbol is ignored.
        waehlen(static_cast<int16_t>(-n), s.Art, s.X, s.Y);
    }

    // A new route 1 -> 2 with three elements: turnout 5 (wait 5, no release),
    // inverted turnout 6 (first entry), route element 3.
    void neueRoute()
    {
        // Afterwards the dialog is still open and the route exists only in the buffer, so the
        // caller decides between OK, Cancel and a reset.
        rechtsklick(1, -1);
        frmFSt().sevFAcc.click();
        symbolWaehlen(2);
        frmFSt().sevFAcc.click();
        waehlen(5, 6);
        frmFSt().txtWZeit.setText(u"5"_s);
        frmFSt().chkGrst_s.setValue(0);
        frmFSt().sevFAcc.click();
        waehlen(6, 6);
        // Choosing the entry by hand replaces the proposed position 3 of the inverted turnout with
        // -2.
        frmFSt().lstStel.setValue(0);
        frmFSt().sevFAcc.click();
        symbolWaehlen(3);
        frmFSt().sevFAcc.click();
    }
};

TEST_F(FSt, NewRouteIsDefinedByPicksAndStoredWithItsDefaultDescription)
{
    auto& g = G();
    rechtsklick(1, -1);
    EXPECT_EQ(g.FSt_Schritt, 0);
    EXPECT_EQ(frmFSt().txtFStNr.text(), u"1"_s);
    // The negated symbol number -1 has given way to the first free route number.
    EXPECT_EQ(ED().Akt_FStNr, 1);
    EXPECT_EQ(frmFSt().lblLab[0].caption(), u"Neue Fahrstraße definieren"_s);
    // Positions are shown divided by 4: 48 / 4 = 12 and 96 / 4 = 24.
    EXPECT_EQ(frmFSt().lblPStart.caption(), u" 12, 24"_s);
    EXPECT_TRUE(frmFSt().sevFAcc.enabled());
    EXPECT_FALSE(frmFSt().sevFOK.enabled());
    EXPECT_EQ(frmFSt().caption(), u"Definition von Fahrstraßen"_s);

    frmFSt().sevFAcc.click();
    EXPECT_EQ(g.FSt_Schritt, 1);
    EXPECT_EQ(frmFSt().lblBem.caption(), g.FSt_Hinweise(2));
    EXPECT_FALSE(frmFSt().sevFAcc.enabled());
    EXPECT_FALSE(frmFSt().txtFStNr.enabled());

    symbolWaehlen(2);
    // The end symbol is in the buffer as soon as it is picked; Accept only moves on to the next
    // step.
    EXPECT_EQ(G().FSt_Kopf(0).ZielCodeNr, 136);
    EXPECT_EQ(frmFSt().lblPEnd.caption(), u" 40, 24"_s);
    EXPECT_EQ(frmFSt().lblBem.caption(), g.FSt_Hinweise(3));
    EXPECT_TRUE(frmFSt().sevFAcc.enabled());
    frmFSt().sevFAcc.click();
    EXPECT_EQ(g.FSt_Schritt, 2);

    waehlen(5, 6);
    EXPECT_EQ(g.FSt_Schritt, 3);
    EXPECT_EQ(frmFSt().lstStel.items().size(), 2);
    EXPECT_EQ(frmFSt().lstStel.value(), 0);
    // Basic position 2 is proposed as entry 0, since 2 - 2 = 0.
    EXPECT_EQ(g.FSt_Elemente(1, 0).SollStellung, 2);
    EXPECT_EQ(frmFSt().lblBem.caption(), g.FSt_Hinweise(4));
    EXPECT_TRUE(frmFSt().Frame1[0].visible());
    frmFSt().txtWZeit.setText(u"5"_s);
    frmFSt().chkGrst_s.setValue(0);
    frmFSt().sevFAcc.click();
    EXPECT_EQ(g.FSt_Kopf(0).AnzEl, 1);
    // Accept moves the bar on to the empty place after the last element, here element 2.
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -2);
    EXPECT_TRUE(frmFSt().sevFOK.enabled());
    // An empty place has nothing to accept, so the button waits for the next pick.
    EXPECT_FALSE(frmFSt().sevFAcc.enabled());

    waehlen(6, 6);
    // The inverted turnout is proposed at its basic position.
    EXPECT_EQ(frmFSt().lstStel.value(), 1);
    // A proposal enters the buffer without the minus sign: the absolute value of -3 is 3, which is
    // entry 1.
    EXPECT_EQ(g.FSt_Elemente(2, 0).SollStellung, 3);
    frmFSt().lstStel.setValue(0);
    // A choice from the list does carry the sign of the inverted accessory: -(0 + 2) = -2.
    EXPECT_EQ(g.FSt_Elemente(2, 0).SollStellung, -2);
    EXPECT_EQ(g.FSt_Elemente(2, 0).FStZustand, -2);
    frmFSt().sevFAcc.click();

    symbolWaehlen(3);
    EXPECT_TRUE(frmFSt().Frame1[1].visible());
    EXPECT_EQ(frmFSt().lblLab[9].caption(), u"FStr.-Element ger. Länge 2 (nach rechts)"_s);
    // The third element is picked but not yet accepted, and until then the route cannot be stored.
    EXPECT_FALSE(frmFSt().sevFOK.enabled());
    frmFSt().sevFAcc.click();
    EXPECT_EQ(g.FSt_Kopf(0).AnzEl, 3);

    // Scrolling over the elements changes none of them.
    const auto vorher = std::vector{g.FSt_Elemente(1, 0), g.FSt_Elemente(2, 0), g.FSt_Elemente(3, 0)};
    // The path runs down to the empty place 4 and back. Each stop refills the fields, and
    // refilling them must not write into the elements.
    for (int w : {-1, -2, -3, -4, -2, -1})
        frmFSt().vsbSchNr.setValue(w);
    EXPECT_EQ(g.FSt_Elemente(1, 0), vorher[0]);
    EXPECT_EQ(g.FSt_Elemente(2, 0), vorher[1]);
    EXPECT_EQ(g.FSt_Elemente(3, 0), vorher[2]);

    frmFSt().sevFOK.click();
    EXPECT_FALSE(frmFSt().loaded());
    EXPECT_EQ(g.FSt_Schritt, -2);
    // The value -1 marks the layout as changed.
    EXPECT_EQ(g.Daten_Geaendert, -1);
    const FSt_Satz& k = g.FSt_Kopf(1);
    EXPECT_EQ(k.Definiert, -1);
    EXPECT_EQ(k.FStNr, 1);
    EXPECT_EQ(k.StartCodeNr, 132);
    EXPECT_EQ(k.ZielCodeNr, 136);
    EXPECT_EQ(k.AnzEl, 3);
    EXPECT_EQ(k.Bemerkung, u"Fahrstraße von: 12,24 nach: 40,24"_s);
    EXPECT_EQ(g.FSt_Elemente(1, 1).MagNr, 5);
    EXPECT_EQ(g.FSt_Elemente(1, 1).Wartezeit, 5);
    EXPECT_EQ(g.FSt_Elemente(1, 1).GrstBeiFreigabe, 0);
    EXPECT_EQ(g.FSt_Elemente(2, 1).MagNr, 6);
    EXPECT_EQ(g.FSt_Elemente(2, 1).SollStellung, -2);
    // A new element keeps the release flag it had: none.
    EXPECT_EQ(g.FSt_Elemente(2, 1).GrstBeiFreigabe, 0);
    // A route element is stored under its negated symbol number, which keeps it apart from
    // accessory 3.
    EXPECT_EQ(g.FSt_Elemente(3, 1).MagNr, -3);
    EXPECT_EQ(g.FSt_Elemente(3, 1).SollStellung, 3);
    // Storing empties the buffer, so the next dialog does not start with remains of this route.
    EXPECT_EQ(g.FSt_Kopf(0), FSt_Satz{});
}

TEST_F(FSt, StoredRouteOpenedAgainAndStoredUnchangedKeepsEverything)
{
    auto& g = G();
    neueRoute();
    frmFSt().txbBem.setText(u"Ein \"Weg\""_s);
    frmFSt().sevFOK.click();
    // Double quotes in the description are stored as single ones.
    EXPECT_EQ(g.FSt_Kopf(1).Bemerkung, u"Ein 'Weg'"_s);
    const FSt_Satz kopf = g.FSt_Kopf(1);
    std::vector<FSt_El_Satz> el;
    for (int e = 1; e <= 3; ++e)
        el.push_back(g.FSt_Elemente(e, 1));
    // The flag is cleared so that what follows starts from an unchanged layout.
    g.Daten_Geaendert = 0;

    rechtsklick(1, 1);
    EXPECT_EQ(frmFSt().lblLab[0].caption(), u"Fahrstraße ändern oder löschen"_s);
    EXPECT_EQ(frmFSt().sevLoesch.caption(), u"Löschen Fahrstr.-Nr. 1"_s);
    EXPECT_TRUE(frmFSt().sevLoesch.enabled());
    EXPECT_EQ(frmFSt().lblBem.caption(), g.FSt_Hinweise(7));
    frmFSt().sevFAcc.click();
    // A stored route opens on its last element, not on the empty place after it.
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -3);
    EXPECT_EQ(frmFSt().lblBem.caption(), g.FSt_Hinweise(5));
    frmFSt().sevFOK.click();
    EXPECT_EQ(g.FSt_Kopf(1), kopf);
    for (int e = 1; e <= 3; ++e) {
        FSt_El_Satz a = g.FSt_Elemente(e, 1);
        FSt_El_Satz b = el[e - 1];
        // Positions are compared without their sign, because an inverted accessory can carry
        // either one: 3 as a proposal, -2 as a choice.
        a.SollStellung = static_cast<int16_t>(std::abs(a.SollStellung));
        a.FStZustand = static_cast<int16_t>(std::abs(a.FStZustand));
        b.SollStellung = static_cast<int16_t>(std::abs(b.SollStellung));
        b.FStZustand = static_cast<int16_t>(std::abs(b.FStZustand));
        EXPECT_EQ(a, b) << e;
    }
}

TEST_F(FSt, CancelChangesNoTableAndDeleteRemovesWithoutAsking)
{
    auto& g = G();
    neueRoute();
    frmFSt().sevFOK.click();
    const auto kopf = g.FSt_Kopf(1);
    g.Daten_Geaendert = 0;

    rechtsklick(1, 1);
    frmFSt().sevFAcc.click();
    // This pick alters the buffer of a stored route; after Cancel, element 1 must still be
    // accessory 5.
    waehlen(10, 8);
    frmFSt().sevFCanc.click();
    EXPECT_FALSE(frmFSt().loaded());
    EXPECT_EQ(g.FSt_Kopf(1), kopf);
    EXPECT_EQ(g.FSt_Elemente(1, 1).MagNr, 5);
    EXPECT_EQ(g.Daten_Geaendert, 0);
    EXPECT_EQ(g.FSt_Schritt, -2);
    EXPECT_EQ(g.FSt_Kopf(0), FSt_Satz{});

    rechtsklick(1, 1);
    frmFSt().sevLoesch.click();
    EXPECT_FALSE(frmFSt().loaded());
    EXPECT_EQ(g.FSt_Kopf(1), FSt_Satz{});
    EXPECT_EQ(g.FSt_Elemente(1, 1), FSt_El_Satz{});
    EXPECT_EQ(g.Daten_Geaendert, -1);
    // Delete removes the header and the elements at once, without a message box.
    EXPECT_TRUE(port.asked().empty());
}

// One run of the number search: feld is the text it starts from, belegt the numbers made to look
// taken, erwartet the number it should find.
struct Suchfall {
    const char* name;
    QString feld;
    std::vector<int> belegt;
    int16_t erwartet;   // 0: none free
};

TEST_F(FSt, FreeNumberSearchRunsFromTheFieldUpToMaxFst)
{
    // The last case leaves number 1 free, yet nothing is found: the search goes from 2 up to 5 and
    // does not start again at 1.
    const Suchfall faelle[] = {
        {"from the field", u"3"_s, {3, 4}, 5},
        {"empty field starts at 1", QString(), {1}, 2},
        {"MaxFst itself is free", u"1"_s, {1, 2, 3, 4}, 5},
        {"none free", u"2"_s, {2, 3, 4, 5}, 0},
    };
    for (const Suchfall& fall : faelle) {
        auto& g = G();
        g.MaxFst = 5;
        // The cases share one table, so the numbers taken by the case before are freed first.
        for (int n = 1; n <= 5; ++n)
            g.FSt_Kopf(n) = FSt_Satz{};
        for (int n : fall.belegt) {
            // A start code alone makes a number count as taken; the route need not be defined.
            g.FSt_Kopf(n).StartCodeNr = 132;
        }
        // The old text shows whether the buffer was cleared: it must be gone after a find and
        // still there after a failure.
        g.FSt_Kopf(0).Bemerkung = u"alt"_s;
        frmKVL().lblHinweis.setCaption(QString());
        frmFSt().txtFStNr.setText(fall.feld);
        // This names symbol 1 as the start, and its code 132 has to turn up in the buffer when a
        // number is found.
        ED().Akt_FStNr = -1;
        // The port counts beeps across the cases, so only the difference tells what this search
        // did.
        const int beeps = port.beeps();
        FstNr_neu();
        if (fall.erwartet > 0) {
            EXPECT_EQ(ED().Akt_FStNr, fall.erwartet) << fall.name;
            EXPECT_EQ(g.Betriebs_Flags[0], -1) << fall.name;
            EXPECT_EQ(g.FSt_Kopf(0).StartCodeNr, 132) << fall.name;
            EXPECT_EQ(g.FSt_Kopf(0).Bemerkung, QString()) << fall.name;
            EXPECT_EQ(port.beeps(), beeps) << fall.name;
        } else {
            EXPECT_EQ(g.Betriebs_Flags[0], 0) << fall.name;
            EXPECT_EQ(port.beeps(), beeps + 1) << fall.name;
            EXPECT_EQ(frmKVL().lblHinweis.caption(), u" Keine Fahrstraße!  (> max.!)"_s) << fall.name;
            EXPECT_EQ(g.FSt_Kopf(0).Bemerkung, u"alt"_s) << fall.name;
        }
    }
}

TEST_F(FSt, NoFreeNumberKeepsAcceptDisabledUntilTheFieldNamesAUsableRoute)
{
    auto& g = G();
    g.MaxFst = 3;
    // With a maximum of 3 and three numbers taken, the right click on a free symbol finds no
    // number.
    for (int n = 1; n <= 3; ++n)
        g.FSt_Kopf(n).StartCodeNr = 132;
    rechtsklick(1, -1);
    EXPECT_GE(port.beeps(), 1);
    EXPECT_FALSE(frmFSt().sevFAcc.enabled());
    frmFSt().sevFCanc.click();
    // The numbers were taken but never defined, and the cancelled dialog must not have defined
    // one.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(g.FSt_Kopf(n).Definiert, 0);
}

struct Listenfall {
    int16_t art;
    QStringList de;
    QStringList en;
};

TEST_F(FSt, PositionListByKindInBothLanguages)
{
    // Each row gives a kind and its list in both languages. Kind 21 is a route element, which has
    // no positions, so its list is empty.
    const Listenfall faelle[] = {
        {5, {u"Grün/Ein"_s, u"Rot/Aus"_s}, {u"Green/On"_s, u"Red/Off"_s}},
        {6, {u"Gerade"_s, u"Abzweigung"_s}, {u"Straight"_s, u"Diverging"_s}},
        {8, {u"Gerade"_s, u" 1. Abzweigung"_s, u"2. Abzweigung"_s}, {u"Straight"_s, u" 1. Diverging"_s, u"2. Diverging"_s}},
        {10, {u"Freie Fahrt"_s, u"Halt"_s, u"Langsamfahrt"_s}, {u"Proceed"_s, u"Stop"_s, u"Slow down"_s}},
        {12, {u"Rangier frei"_s, u"Halt"_s}, {u"Free to shunt"_s, u"Stop"_s}},
        {13, {u"Freie Fahrt"_s, u"Halt erwartet"_s, u"Langsamfahrt"_s}, {u"Proceed"_s, u"Exspect Stop"_s, u"Slow down"_s}},
        {27, {u"Vorwärts-Zählen"_s, u"Rückwärts-Zählen"_s}, {u"Count forward"_s, u"Count backwards"_s}},
        {21, {}, {}},
    };
    for (bool deutsch : {true, false}) {
        if (deutsch)
            Texte_Deutsch();
        else
            Texte_Englisch();
        for (const Listenfall& fall : faelle) {
            // Without an accessory number there is no position to propose, and the kind alone
            // decides the list.
            ED().MagNr = 0;
            int16_t art = fall.art;
            GrsT_Darst(art);
            QStringList ist;
            // Some entries begin with a blank, which is not part of this comparison.
            for (const QString& s : frmFSt().lstStel.items())
                ist << s.trimmed();
            QStringList soll;
            for (const QString& s : deutsch ? fall.de : fall.en)
                soll << s.trimmed();
            EXPECT_EQ(ist, soll) << fall.art;
        }
    }
}

// auswahl is the list entry expected after the proposal, puffer the position then found in the
// buffer.
struct Vorschlagfall {
    const char* name;
    int16_t mag;
    int16_t gespeichert;   // position of element 1 in stored route 1
    int auswahl;
    int16_t puffer;
};

TEST_F(FSt, PositionProposalStoredBasicInvertedOrBeyondTheList)
{
    // A stored position comes before the basic one: 3 gives entry 1. Stored 4 would be entry 2,
    // which a turnout's list of two does not have, so basic position 2 is proposed instead.
    // Accessory 10 has neither, so nothing is selected (-1) and the buffer stays 0.
    const Vorschlagfall faelle[] = {
        {"stored", 5, 3, 1, 3},
        {"stored inverted by its absolute value", 6, -2, 0, -2},
        {"basic", 5, 0, 0, 2},
        {"inverted basic", 6, 0, 1, 3},
        {"stored beyond the list", 5, 4, 0, 2},
        {"no basic position", 10, 0, -1, 0},
    };
    auto& g = G();
    FSt_Zeigen();
    for (const Vorschlagfall& fall : faelle) {
        g.FSt_Elemente(1, 1).SollStellung = fall.gespeichert;
        // The buffer element is emptied for each case, so a position left by the one before cannot
        // pass for a proposal.
        g.FSt_Elemente(1, 0) = FSt_El_Satz{};
        g.FSt_Elemente(1, 0).MagNr = fall.mag;
        // Both bars point at number 1: route 1 holds the stored position, and element 1 is the
        // place being filled.
        frmFSt().vsbFSTNr.setValue(-1);
        frmFSt().vsbSchNr.setValue(-1);
        frmFSt().txtMagNr.setText(QString::number(fall.mag));
        ED().MagNr = fall.mag;
        int16_t art = g.Mag_Tab(fall.mag).Art;
        GrsT_Darst(art);
        EXPECT_EQ(frmFSt().lstStel.value(), fall.auswahl) << fall.name;
        EXPECT_EQ(g.FSt_Elemente(1, 0).SollStellung, fall.puffer) << fall.name;
    }
}

TEST_F(FSt, UnsuitablePicksAreIgnored)
{
    auto& g = G();
    rechtsklick(1, -1);
    waehlen(5, 6);   // accessory at step 0
    EXPECT_EQ(g.FSt_Schritt, 0);
    frmFSt().sevFAcc.click();
    waehlen(5, 6);   // accessory at step 1
    // A ZielCodeNr of 0 means that no end has been chosen yet.
    EXPECT_EQ(g.FSt_Kopf(0).ZielCodeNr, 0);
    const Sym_Satz& s = g.Sym_Tab(2);
    // Number, kind and position are right here; the mark as not suiting is the one reason to
    // refuse the pick.
    waehlen(-2, 18, s.X, s.Y, false);   // not suiting the pick mode
    EXPECT_EQ(g.FSt_Kopf(0).ZielCodeNr, 0);
    waehlen(-2, 18, 999, 999);   // no symbol there
    EXPECT_EQ(g.FSt_Kopf(0).ZielCodeNr, 0);
    symbolWaehlen(2);
    frmFSt().sevFAcc.click();
    symbolWaehlen(1);   // route symbol at step 2
    EXPECT_EQ(g.FSt_Schritt, 2);
    EXPECT_EQ(g.FSt_Elemente(1, 0).MagNr, 0);
    // The hover brings the dialog back and takes nothing.
    PZ().Such_Nr = 5;
    PZ().Such_Art = 6;
    ED().Such_Gewaehlt = -1;
    // The pick would suit step 2, so this flag alone keeps the dialog from taking it.
    ED().FSt_OhneWahl = -1;
    FSt_Zeigen();
    EXPECT_EQ(g.FSt_Schritt, 2);
    EXPECT_EQ(g.FSt_Elemente(1, 0).MagNr, 0);
}

// The answers are message box results: 3 is Abort, 4 Retry and 5 Ignore. schritt is the step the
// dialog is in afterwards.
struct Fallenfall {
    const char* name;
    std::vector<int> antworten;
    int16_t schritt;
};

TEST_F(FSt, PickBeyondTheSymbolTableGoesThroughTheErrorBox)
{
    const Fallenfall faelle[] = {
        {"abort", {3}, -1},
        {"retry then abort", {4, 3}, -1},
        {"ignore goes on", {5}, 3},
    };
    for (const Fallenfall& fall : faelle) {
        // The "ignore" case and the cases before it share one dialog, so one left open is
        // cancelled before the next route begins.
        if (frmFSt().loaded())
            frmFSt().sevFCanc.click();
        rechtsklick(1, -1);
        frmFSt().sevFAcc.click();
        symbolWaehlen(2);
        frmFSt().sevFAcc.click();
        // The answers are queued in advance because the box is asked in the middle of the pick.
        for (int a : fall.antworten)
            port.answerMsgBox(a);
        // With the record cleared, the first box found below is the one this pick raised.
        port.clearRecord();
        // The number stands for symbol 32000, far beyond the table, so reading it fails.
        waehlen(-32000, 21);
        // Abort leaves step -1, while Ignore carries on behind the failing statement and still
        // reaches step 3.
        EXPECT_EQ(G().FSt_Schritt, fall.schritt) << fall.name;
        ASSERT_FALSE(port.asked().empty()) << fall.name;
        EXPECT_TRUE(port.asked().front().prompt.contains(u"Rou/D"_s)) << fall.name;
        EXPECT_TRUE(port.asked().front().prompt.contains(u"41"_s)) << fall.name;
        EXPECT_TRUE(port.asked().front().title.contains(u"E R R O R"_s)) << fall.name;
        // No answer may be left over. In the retry case this proves that the step ran again and
        // asked a second time.
        EXPECT_EQ(port.unmet(), QString()) << fall.name;
    }
}

TEST_F(FSt, WaitAndReleaseFieldsAndScrollBarBounds)
{
    auto& g = G();
    neueRoute();
    // The fields write into the element the bar shows, so element 1 is brought up first.
    frmFSt().vsbSchNr.setValue(-1);
    // 999 is the highest wait taken; 1000 and text with a letter give 0 and one beep.
    struct { QString text; int16_t wartezeit; int beeps; } faelle[] = {
        {u"12"_s, 12, 0}, {u"999"_s, 999, 0}, {u"1000"_s, 0, 1}, {u"1a"_s, 0, 1},
    };
    for (const auto& fall : faelle) {
        // Starting from 7 makes a result of 0 meaningful, because it must then have been written
        // by the rejected text.
        frmFSt().txtWZeit.setText(u"7"_s);
        const int beeps = port.beeps();
        frmFSt().txtWZeit.setText(fall.text);
        EXPECT_EQ(g.FSt_Elemente(1, 0).Wartezeit, fall.wartezeit) << fall.text.toStdString();
        EXPECT_EQ(port.beeps() - beeps, fall.beeps) << fall.text.toStdString();
    }
    frmFSt().chkGrst_s.setValue(1);
    EXPECT_EQ(g.FSt_Elemente(1, 0).GrstBeiFreigabe, 1);
    // Going to element 2 and back makes the box reload from the buffer, so the check does not just
    // see the click.
    frmFSt().vsbSchNr.setValue(-2);
    frmFSt().vsbSchNr.setValue(-1);
    EXPECT_EQ(frmFSt().chkGrst_s.value(), 1);
    // The bar ends at -1 on one side and one place past the last element on the other: with three
    // elements, -9 becomes -4.
    frmFSt().vsbSchNr.setValue(0);
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -1);
    frmFSt().vsbSchNr.setValue(-9);
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -4);
    EXPECT_EQ(frmFSt().txtSchNr.text(), u"4."_s);
    // Place 4 is empty, so the accessory frame is hidden.
    EXPECT_FALSE(frmFSt().Frame1[0].visible());
    frmFSt().vsbFSTNr.setEnabled(true);
}

TEST_F(FSt, AcceptStopsAtTheElementMaximum)
{
    auto& g = G();
    rechtsklick(1, -1);
    frmFSt().sevFAcc.click();
    symbolWaehlen(2);
    frmFSt().sevFAcc.click();
    // The buffer is filled directly up to one element below the maximum of 99, which saves 98
    // picks.
    g.FSt_Kopf(0).AnzEl = 98;
    for (int e = 1; e <= 98; ++e) {
        g.FSt_Elemente(e, 0).MagNr = 5;
        g.FSt_Elemente(e, 0).Art = 6;
    }
    // With 98 elements, -99 is the empty place that can take the last one.
    frmFSt().vsbSchNr.setValue(-99);
    waehlen(5, 6);   // step 2 takes element 1
    // The pick before moved the bar to element 1, so it has to be set to the empty place again.
    frmFSt().vsbSchNr.setValue(-99);
    waehlen(9, 14);
    frmFSt().sevFAcc.click();
    EXPECT_EQ(g.FSt_Kopf(0).AnzEl, 99);
    // There is no place 100, so the bar stays where it is and the hint asks the user to finish.
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -99);
    EXPECT_EQ(frmFSt().lblBem.caption(), u"Max. Elementzahl (99) erreicht, \"Fertig\" wählen!"_s);
}

// Returns the image by value, so one preview can be kept while the next is drawn into the same
// box.
QImage bild(const vb::PictureBox& p) { return p.image(); }

TEST_F(FSt, PreviewsOfArrowCounterAndCircle)
{
    FSt_Zeigen();
    auto zeigen = [&](int16_t mag, int eintrag) {
        // The selection is cleared first, so that setting the entry below is a change even if it
        // was the last one shown.
        frmFSt().lstStel.setValue(-1);
        frmFSt().txtMagNr.setText(QString::number(mag));
        int16_t art = G().Mag_Tab(mag).Art;
        // The list must be filled for this kind before one of its entries can be selected.
        fst::stellungenFuellen(art);
        frmFSt().lstStel.setValue(eintrag);
        return bild(frmFSt().picFST[2]);
    };
    const QImage grund = zeigen(9, 0);
    const QImage andere = zeigen(9, 1);
    EXPECT_NE(grund, andere);
    // The arrow in its other position is the arrow turned half a turn.
    vb::PictureBox soll(u"soll"_s, 56, 32);
    // The expected picture is drawn in two layers, state 0 and then state 3 over it, with
    // direction 9 in place of the accessory's own 3.
    for (int16_t zustand : {int16_t(0), int16_t(3)}) {
        int32_t x = 16, y = 16;
        int16_t art = 14, richtung = 9, z = zustand, v = 0;
        Sym_Zeichnen(soll, x, y, art, richtung, z, v);
    }
    EXPECT_EQ(andere, soll.image());

    // Entry 1 is position 1 + 2 = 3, the state the counter is shown in.
    const QImage zaehler = zeigen(7, 1);
    // The counter box outline in red (state 3) at its top edge.
    EXPECT_EQ(QColor(zaehler.pixel(26, 8)), QColor(255, 0, 0));
    const QImage kreis = zeigen(8, 0);
    EXPECT_NE(kreis.pixel(26, 16), QImage(kreis.size(), kreis.format()).pixel(26, 16));
}

TEST_F(FSt, RunStateResetClosesTheDialogAsCancel)
{
    neueRoute();
    // Running the registered handlers, instead of calling the dialog's own reset, also proves that
    // the dialog is connected to them.
    for (const auto& reset : coreHooks().Laufzustand_Ruecksetzen)
        reset();
    EXPECT_FALSE(frmFSt().loaded());
    EXPECT_EQ(G().FSt_Schritt, -2);
    // The route was complete in the buffer but never confirmed, so nothing may be stored under
    // number 1.
    EXPECT_EQ(G().FSt_Kopf(1).Definiert, 0);
    EXPECT_EQ(ED().Akt_FStNr, 0);
    EXPECT_EQ(ED().FSt_SymNr, 0);
    EXPECT_EQ(FSD().FSt_ElAnzahl, 0);
}

TEST_F(FSt, OkPerStep)
{
    auto& g = G();
    // Step 0 on a stored route: only its description changes.
    neueRoute();
    frmFSt().sevFOK.click();
    const FSt_Satz vorher = g.FSt_Kopf(1);
    rechtsklick(1, 1);
    // The blanks around the text are cut off when it is stored.
    frmFSt().txbBem.setText(u"  Neu  "_s);
    frmFSt_sevFOK_Click();
    // Only the description is changed in this copy, so the comparison covers the rest of the
    // header as well.
    FSt_Satz soll = vorher;
    soll.Bemerkung = u"Neu"_s;
    EXPECT_EQ(g.FSt_Kopf(1), soll);
    EXPECT_EQ(g.FSt_Elemente(1, 1).MagNr, 5);

    // Step 3 without an end symbol deletes the route.
    rechtsklick(1, 1);
    // On a stored route two Accepts lead to step 3 without a pick, because its end and elements
    // are already there.
    frmFSt().sevFAcc.click();
    frmFSt().sevFAcc.click();
    ASSERT_EQ(g.FSt_Schritt, 3);
    // The end is taken out of the buffer by hand; OK then treats the route as deleted and clears
    // header and elements.
    g.FSt_Kopf(0).ZielCodeNr = 0;
    frmFSt().sevFOK.click();
    EXPECT_EQ(g.FSt_Kopf(1), FSt_Satz{});
    EXPECT_EQ(g.FSt_Elemente(1, 1), FSt_El_Satz{});

    // The default description in English.
    g.Sprache = u"E"_s;
    Texte_Englisch();
    neueRoute();
    frmFSt().sevFOK.click();
    EXPECT_EQ(g.FSt_Kopf(1).Bemerkung, u"Switch route from: 12,24 after: 40,24"_s);
}

TEST_F(FSt, ElementInformationPerPart)
{
    auto& g = G();
    FSt_Zeigen();
    FSt_Satz& k = g.FSt_Kopf(0);
    k.StartArt = 4;
    k.StartRichtung = 3;
    k.StartX = 48;
    k.StartY = 120;
    // These are variables because Anz_Inf can change both, as part 3 shows below.
    QString teil = u"1"_s;
    int16_t el = 0;
    Anz_Inf(teil, el);
    // A new box of the same size serves as the blank picture to compare with.
    EXPECT_EQ(frmFSt().picFST[0].image(), vb::PictureBox(u"leer"_s, 48, 48).image()) << "kind 4 is not drawn";
    EXPECT_EQ(frmFSt().lblPStart.caption(), u" 12, 30"_s);
    EXPECT_FALSE(frmFSt().sevFOK.enabled());
    EXPECT_FALSE(frmFSt().sevLoesch.visible());
    k.StartArt = 17;
    Anz_Inf(teil, el);
    EXPECT_NE(frmFSt().picFST[0].image(), vb::PictureBox(u"leer"_s, 48, 48).image());

    k.ZielArt = 18;
    k.ZielRichtung = 5;   // no orientation: no preview, the position still shows
    k.ZielX = -8;
    k.ZielY = 40;
    k.AnzEl = 2;
    teil = u"2"_s;
    Anz_Inf(teil, el);
    EXPECT_EQ(frmFSt().picFST[1].image(), vb::PictureBox(u"leer"_s, 48, 48).image());
    // Positive numbers keep a blank in the place of the sign, negative ones do not: -8 / 4 = -2
    // and 40 / 4 = 10.
    EXPECT_EQ(frmFSt().lblPEnd.caption(), u"-2, 10"_s);
    EXPECT_EQ(frmFSt().lblAnz.caption(), u" 2"_s);
    EXPECT_TRUE(frmFSt().sevLoesch.visible());

    // Part 3 on a shown route element becomes part 4 and says so.
    FSt_El_Satz& e2 = g.FSt_Elemente(2, 0);
    // A negative number makes this a route element, here symbol 4, and so leads from part 3 to
    // part 4.
    e2.MagNr = -4;
    e2.Art = 22;
    e2.Richtung = 6;
    e2.X = 120;
    e2.Y = 120;
    frmFSt().vsbSchNr.setValue(-2);
    teil = u"3"_s;
    // The 7 is wrong on purpose: the element shown comes from the bar at -2, and el must come back
    // as 2.
    el = 7;
    Anz_Inf(teil, el);
    EXPECT_EQ(teil, u"4"_s);
    EXPECT_EQ(el, 2);
    EXPECT_EQ(PZ().Such_Nr, -1);
    EXPECT_EQ(PZ().Such_Art, 22);
    EXPECT_TRUE(frmFSt().Frame1[1].visible());
    EXPECT_FALSE(frmFSt().Frame1[0].visible());
    EXPECT_EQ(frmFSt().picFST[3].picture(), frmKVL().Bef[148].picture());
    EXPECT_EQ(frmFSt().lblPFweg.caption(), u" 30, 30"_s);
    EXPECT_EQ(frmFSt().lblLab[4].caption(), u"Element (zur Anzeige)"_s);
    // The length 0 is that of the buffer element, which was left unset, and not the 1 of symbol 4.
    EXPECT_EQ(frmFSt().lblLab[9].caption(), u"FStr.-Element diag. Länge 0 (nach rechts unten)"_s);
}

TEST_F(FSt, RouteNumberFieldAtStepZero)
{
    auto& g = G();
    neueRoute();
    frmFSt().sevFOK.click();
    g.FSt_Kopf(3).StartCodeNr = 132;   // taken, not a defined route
    rechtsklick(1, -1);
    EXPECT_EQ(frmFSt().txtFStNr.text(), u"2"_s);

    // 0 or an empty field changes nothing.
    const FSt_Satz puffer = g.FSt_Kopf(0);
    frmFSt().txtFStNr.setText(u"0"_s);
    frmFSt().txtFStNr.setText(QString());
    // The field names no route, so the buffer and the current number 2 must stay as they were.
    EXPECT_EQ(g.FSt_Kopf(0), puffer);
    EXPECT_EQ(ED().Akt_FStNr, 2);

    // A letter empties the field; a number beyond MaxFst beeps and shows the route again.
    frmFSt().txtFStNr.setText(u"2x"_s);
    EXPECT_EQ(frmFSt().txtFStNr.text(), QString());
    const int beeps = port.beeps();
    frmFSt().txtFStNr.setText(u"600"_s);
    EXPECT_EQ(port.beeps(), beeps + 1);
    // Akt_FStNr was still 2, so the rejected number is replaced by it even though the field had
    // been emptied before.
    EXPECT_EQ(frmFSt().txtFStNr.text(), u"2"_s);

    // An undefined number proposes the first free one from there; Delete is disabled.
    frmFSt().txtFStNr.setText(u"3"_s);
    // Number 3 is taken by its start code but not defined, so the search goes on from there to 4.
    EXPECT_EQ(ED().Akt_FStNr, 4);
    EXPECT_EQ(frmFSt().txtFStNr.text(), u"4"_s);
    EXPECT_FALSE(frmFSt().sevLoesch.enabled());
    EXPECT_TRUE(frmFSt().sevFAcc.enabled());

    // A defined number loads the route and names it on Delete.
    frmFSt().txtFStNr.setText(u"1"_s);
    EXPECT_EQ(ED().Akt_FStNr, 1);
    // The stored route now replaces the new one in the buffer, although the dialog was opened for
    // a new route.
    EXPECT_EQ(g.FSt_Kopf(0).AnzEl, 3);
    EXPECT_EQ(frmFSt().lblLab[0].caption(), u"Fahrstraße ändern oder löschen"_s);
    EXPECT_EQ(frmFSt().sevLoesch.caption(), u"Löschen Fahrstr.-Nr. 1"_s);
    EXPECT_EQ(frmFSt().vsbSchNr.value(), -3);

    // The bar at its top shows route 1.
    frmFSt().vsbFSTNr.setValue(0);
    // The bar does not stay at 0; it goes to -1, and the field follows with route 1.
    EXPECT_EQ(frmFSt().vsbFSTNr.value(), -1);
    EXPECT_EQ(frmFSt().txtFStNr.text(), u"1"_s);
}

TEST_F(FSt, PositionCodesForPlainAndInvertedAccessories)
{
    auto& g = G();
    FSt_Zeigen();
    // Each row gives accessory, list entry and code. The code is the entry + 2, negated if the
    // accessory is inverted: entry 1 gives 3 for accessory 10 and -3 for accessory 6.
    struct { int16_t mag; int eintrag; int16_t code; } faelle[] = {
        {10, 0, 2}, {10, 1, 3}, {10, 2, 4}, {6, 0, -2}, {6, 1, -3},
    };
    for (const auto& fall : faelle) {
        // An empty element keeps the code of the row before from passing the check.
        g.FSt_Elemente(1, 0) = FSt_El_Satz{};
        frmFSt().vsbSchNr.setValue(-1);
        frmFSt().txtMagNr.setText(QString::number(fall.mag));
        fst::stellungenFuellen(g.Mag_Tab(fall.mag).Art);
        frmFSt().lstStel.setValue(fall.eintrag);
        EXPECT_EQ(g.FSt_Elemente(1, 0).SollStellung, fall.code) << fall.mag << " " << fall.eintrag;
        EXPECT_EQ(g.FSt_Elemente(1, 0).FStZustand, fall.code) << fall.mag << " " << fall.eintrag;
        EXPECT_EQ(frmFSt().lstStel.tag(), u"True"_s);
    }
}

TEST_F(FSt, ButtonKeysAndHelp)
{
    rechtsklick(1, -1);
    EXPECT_EQ(G().HilfeID, 57);
    // The handlers get the key as a variable, since they can set it to 0 to mark it as used.
    int16_t taste = 65, shift = 0;
    const int beeps = port.beeps();
    // A letter on a button only beeps; the dialog must stay open.
    frmFSt().sevFCanc.keyDown(taste, shift);
    EXPECT_EQ(port.beeps(), beeps + 1);
    EXPECT_TRUE(frmFSt().loaded());
    // The help number is cleared so that the 57 below must come from the key 112, which is F1.
    G().HilfeID = 0;
    taste = 112;
    frmFSt().keyDown(taste, shift);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(G().HilfeID, 57);
    taste = 13;
    frmFSt().sevFAcc.keyDown(taste, shift);
    EXPECT_EQ(G().FSt_Schritt, 1);
    // The key is set again because the handler before may have changed it. Return on a button acts
    // like a click.
    taste = 13;
    frmFSt().sevFCanc.keyDown(taste, shift);
    EXPECT_FALSE(frmFSt().loaded());
}

} // namespace
} // namespace kvl::editors_test
