#include "redraw_fixture.h"

#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/routes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kvl::frame_test {
namespace {

// Masked pixels of the kept reference picture.
constexpr QRgb Maske = qRgb(0x12, 0x34, 0x56);

// The pictures of a run go beside the test program.
QString ausgabe(const char* name)
{
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

// Kept in the source tree.
QString referenzPfad()
{
    return QStringLiteral(KVL_SOURCE_DIR "/tests/drawing/reference/redraw_run_view.png");
}

// The picture with its text areas painted over.
QImage maskiert(const QImage& bild, const QRegion& text)
{
    QImage m = bild.convertToFormat(QImage::Format_RGB32);
    for (const QRect& r : text)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (m.rect().contains(x, y))
                    m.setPixel(x, y, Maske);
    return m;
}

class Redraw : public RedrawTest {};

TEST_F(Redraw, FixtureLayoutInBuildAndRunViewMatchesTheReference)
{
    auto& g = G();
    anlageAufbauen();
    g.Aufbau_Art = 7;
    std::vector<int> zeiger;
    drawingHooks().DoEvents = [&] { zeiger.push_back(frmKVL().mousePointer()); };

    laufbetrieb(false);
    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    const QImage aufbau = diagramm->image().copy();
    EXPECT_TRUE(aufbau.save(ausgabe("redraw_build_view.png")));
    EXPECT_EQ(g.Aufbau_Art, 7);
    EXPECT_EQ(frmKVL().mousePointer(), 0);
    // The circle accessory lets events run while the hourglass shows.
    ASSERT_FALSE(zeiger.empty());
    EXPECT_EQ(zeiger.front(), 11);

    // Build view: contact 2 free (initial state), the left turnout in its
    // basic position (straight green), the route free.
    EXPECT_EQ(punkt(45, 152), Gelb);
    EXPECT_EQ(punkt(192, 40), Gruen);

    diagramm->cls();
    textFlaeche = QRegion();
    laufbetrieb(true);
    modus = 1;
    Gleisbild_Zeichnen(modus);
    const QImage lauf = diagramm->image().copy();
    EXPECT_TRUE(lauf.save(ausgabe("redraw_run_view.png")));
    EXPECT_EQ(g.Startmodus, QStringLiteral("L"));
    // The transfer variables hold the last special symbol drawn.
    EXPECT_EQ(PZ().SonderZ_Satz, (SonderZ_Daten{42, 1, 0, 3, 1, QStringLiteral("Nord")}));
    EXPECT_EQ(ZG().SonderZ_X, 360);
    EXPECT_EQ(ZG().SonderZ_Y, 256);
    // Run view: contact 2 occupied, the left turnout on its branch (the
    // straight in the wrong-position colour).
    EXPECT_EQ(punkt(45, 152), Rot);
    EXPECT_EQ(punkt(192, 40), Schwarz);
    EXPECT_NE(aufbau, lauf);

    // The turntable's artwork carries lettering of its own.
    const QImage ist = maskiert(lauf, textFlaeche + QRegion(420 - 38, 56 - 38, 77, 77));
    EXPECT_TRUE(ist.save(ausgabe("redraw_run_view_masked.png")));
    if (qEnvironmentVariableIsSet("KVL_UPDATE_REFERENCE")) {
        QDir().mkpath(QFileInfo(referenzPfad()).path());
        ASSERT_TRUE(ist.save(referenzPfad()));
    }
    const QImage soll = QImage(referenzPfad()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(soll.isNull()) << "no reference picture at " << referenzPfad().toStdString();
    ASSERT_EQ(soll.size(), ist.size());
    int abweichend = 0;
    for (int y = 0; y < ist.height(); ++y)
        for (int x = 0; x < ist.width(); ++x) {
            const QRgb a = soll.pixel(x, y), b = ist.pixel(x, y);
            if (a == Maske || b == Maske)
                continue;
            if (a != b && ++abweichend <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the reference";
        }
    EXPECT_EQ(abweichend, 0);
}

TEST_F(Redraw, EmptyLayoutDrawsNothing)
{
    auto& g = G();
    g.Aufbau_Art = 3;
    for (int32_t anzahl : {0, -1}) {
        g.Sym_Anzahl = anzahl;
        for (int16_t modus : {0, 1, 2}) {
            Gleisbild_Zeichnen(modus);
            EXPECT_EQ(diagramm->image().copy(), [&] {
                vb::PictureBox leer(QStringLiteral("x"), BildB, BildH);
                leer.setBackColor(Silber);
                leer.cls();
                return leer.image().copy();
            }());
            EXPECT_EQ(g.Aufbau_Art, 3);
            EXPECT_EQ(frmKVL().mousePointer(), 0);
        }
    }
}

TEST_F(Redraw, ModeOneSetsTheStartModeModeTwoKeepsIt)
{
    auto& g = G();
    g.Startmodus = QStringLiteral("D");
    int16_t modus = 2;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(g.Startmodus, QStringLiteral("D"));
    modus = 0;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(g.Startmodus, QStringLiteral("D"));
    modus = 1;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(g.Startmodus, QStringLiteral("L"));
}

// What one symbol looks like drawn alone through the renderer.
class RedrawSymbol : public RedrawTest {
protected:
    QImage allein(std::initializer_list<std::tuple<int16_t, int16_t, int16_t, int16_t>> aufrufe, int32_t x,
                  int32_t y)
    {
        vb::PictureBox p(QStringLiteral("p"), BildB, BildH);
        p.setBackColor(Silber);
        p.cls();
        for (auto [art, richtung, zustand, variante] : aufrufe) {
            int32_t xx = x, yy = y;
            Sym_Zeichnen(p, xx, yy, art, richtung, zustand, variante);
        }
        return p.image().copy();
    }
};

TEST_F(RedrawSymbol, RouteSymbolIsDrawnFreeOverItsBuildFigure)
{
    symbol(1, 17, 100, 100, 3, 3);
    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{17, 3, 0, 3}, {17, 3, 2, 3}}, 100, 100));
}

TEST_F(RedrawSymbol, InvertedAccessoryShowsItsViewStateWithTheNegatedVariant)
{
    G().Anz_MagNr = 0;
    magnet(1, 6, 100, 100, 3, -3, 2);
    laufbetrieb(false);
    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{6, 3, 0, 0}, {6, 3, 3, -3}}, 100, 100));
    EXPECT_EQ(ZG().Sym_Variante, -3);
    // State 3 with variant -3 is drawn as the figure of state 2.
    EXPECT_EQ(ZG().Mag_Zustand, 2);

    diagramm->cls();
    modus = 2;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{6, 3, 0, 0}, {6, 3, 2, -2}}, 100, 100));
    EXPECT_EQ(ZG().Sym_Variante, -2);
    EXPECT_EQ(G().Mag_Tab(1).Grundstellung, -3);
    EXPECT_EQ(G().Mag_Tab(1).Stellung, 2);
}

TEST_F(RedrawSymbol, ContactShowsInitialOrCurrentStateAndTheLocoOnIt)
{
    auto& g = G();
    g.Anz_KontNr = 0;
    kontakt(1, 3, 100, 100, 3, 2, 2, -3).Loco = 7;
    int16_t modus = 0;

    // Build view, run mode off: the initial state, no label.
    laufbetrieb(false);
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{3, 3, 0, 2}, {3, 3, 2, 2}}, 100, 100));
    EXPECT_TRUE(textFlaeche.isEmpty());

    // Run view, run mode off: the current state's absolute value.
    diagramm->cls();
    modus = 2;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{3, 3, 0, 2}, {3, 3, 3, 2}}, 100, 100));

    // Build view while run mode is on: the current state, and the loco
    // number as the label whatever the setting says.
    diagramm->cls();
    laufbetrieb(true);
    modus = 0;
    Gleisbild_Zeichnen(modus);
    const QImage mitText = diagramm->image().copy();
    EXPECT_FALSE(textFlaeche.isEmpty());
    const QImage ohneText = maskiert(mitText, textFlaeche);
    EXPECT_EQ(ohneText, maskiert(allein({{3, 3, 0, 2}, {3, 3, 3, 2}}, 100, 100), textFlaeche));
}

TEST_F(RedrawSymbol, ContactLoopStopsAtTheTableBound)
{
    auto& g = G();
    kontakt(g.Kont_Tab.ubound(), 3, 100, 100, 3, 2, 2, 2);
    g.Max_KontNr = static_cast<int16_t>(g.Kont_Tab.ubound() + 50);
    int16_t modus = 0;
    EXPECT_NO_THROW(Gleisbild_Zeichnen(modus));
    EXPECT_EQ(punkt(105, 100), Gelb);
}

TEST_F(RedrawSymbol, TwoPartAccessoryIsDrawnFromACopy)
{
    auto& g = G();
    g.Anz_MagNr = 0;
    Mag_Satz& m = magnet(2, 5, 10, 10, 0, 3, 2, 37);
    m.Bemerkung = QStringLiteral("Beleuchtung");
    Mag_Teil_Satz& t = g.Mag_Teil_Tab(3);
    t.Code = QStringLiteral("ME1");
    t.Art = 5;
    t.Typ = 37;
    t.X = 100;
    t.Y = 100;
    t.Richtung = 3;
    t.Grundstellung = 2;
    // The second part's record is not in use.
    g.Mag_Teil_Tab(4).Code = QStringLiteral("XX1");
    g.Mag_Teil_Tab(4).X = 200;
    const Mag_Satz vorher = g.Mag_Tab(2);

    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), allein({{5, 3, 0, 0}, {5, 3, 2, 0}}, 100, 100));
    EXPECT_EQ(ZG().Akt_Teil, 2);
    // The live record keeps its own values.
    EXPECT_EQ(g.Mag_Tab(2), vorher);
}

TEST_F(RedrawSymbol, DistantSignalCompanionShowsTheAccessoryState)
{
    auto& g = G();
    g.Anz_MagNr = 0;
    // The coupling field marks the companion, whatever kind its record holds.
    for (int16_t vsArt : {int16_t(13), int16_t(0)}) {
        SCOPED_TRACE(vsArt);
        diagramm->cls();
        magnet(1, 10, 60, 100, 0, 3, 2).KoppelMag = -1;
        VS_Satz& vs = g.VS_Tab(1);
        vs.Art = vsArt;
        vs.X = 200;
        vs.Y = 100;
        vs.Richtung = 3;
        laufbetrieb(true);
        int16_t modus = 1;
        Gleisbild_Zeichnen(modus);
        const QImage begleiter = allein({{13, 3, 0, 0}, {13, 3, 2, 0}}, 200, 100);
        const QImage signal = allein({{10, 0, 0, 0}, {10, 0, 2, 0}}, 60, 100);
        // Left half: the home signal; right half: the companion in state 2.
        EXPECT_EQ(diagramm->image().copy(0, 0, 130, BildH), signal.copy(0, 0, 130, BildH));
        EXPECT_EQ(diagramm->image().copy(130, 0, BildB - 130, BildH), begleiter.copy(130, 0, BildB - 130, BildH));
        EXPECT_EQ(ZG().Mag_Zustand, 2);
    }
}

TEST_F(RedrawSymbol, ContactLabelNamesTheLocoLeftAfterDeferredActivities)
{
    auto& g = G();
    g.Anz_KontNr = -1;
    laufbetrieb(true);
    auto zeichnen = [&](int16_t lok, bool aufgeschoben) {
        diagramm->cls();
        Kont_Satz& k = kontakt(1, 3, 100, 100, 3, 2, 2, 2);
        k.Loco = lok;
        k.FreiAusstehend = aufgeschoben ? int16_t(-1) : int16_t(0);
        int16_t modus = 1;
        Gleisbild_Zeichnen(modus);
        return diagramm->image().copy();
    };
    // The free contact's deferred activities take loco 7 off it: the label
    // is the contact number, as if no loco had stood there.
    drawingHooks().Kont_Aktivitaeten_Verz = [](int16_t n, int16_t&) { G().Kont_Tab(n).Loco = -1; };
    const QImage nachAktivitaeten = zeichnen(7, true);
    EXPECT_EQ(g.Kont_Tab(1).Loco, -1);
    drawingHooks().Kont_Aktivitaeten_Verz = nullptr;
    EXPECT_EQ(nachAktivitaeten, zeichnen(-1, false));
    EXPECT_NE(nachAktivitaeten, zeichnen(7, false));
}

TEST_F(RedrawSymbol, RoutesByViewAndActiveFlag)
{
    auto& g = G();
    auto route = [&](int m, int32_t y, int16_t aktiv) {
        FSt_Satz& f = g.FSt_Kopf(m);
        f.Definiert = -1;
        f.FStNr = static_cast<int16_t>(m);
        f.StartX = 60;
        f.StartY = y;
        f.StartArt = 17;
        f.StartRichtung = 3;
        f.StartLaenge = 2;
        f.ZielX = 200;
        f.ZielY = y;
        f.ZielArt = 17;
        f.ZielRichtung = 9;
        f.ZielLaenge = 2;
        f.Aktiv = aktiv;
    };
    route(1, 60, 0);
    route(2, 140, -1);
    route(3, 220, 1);
    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    const QImage aufbau = diagramm->image().copy();
    // Build view: all three free.
    vb::PictureBox p(QStringLiteral("p"), BildB, BildH);
    p.setBackColor(Silber);
    p.cls();
    setDiagramPicture(&p);
    for (int16_t m : {1, 2, 3}) {
        int16_t zustand = 2;
        FSt_Zeichnen(m, zustand);
    }
    EXPECT_EQ(aufbau, p.image());

    // Run view: route 2 set, route 3 (flag 1) not drawn at all.
    p.cls();
    for (int16_t m : {1, 2}) {
        int16_t zustand = m == 1 ? 2 : 3;
        FSt_Zeichnen(m, zustand);
    }
    setDiagramPicture(diagramm.get());
    diagramm->cls();
    modus = 2;
    Gleisbild_Zeichnen(modus);
    EXPECT_EQ(diagramm->image(), p.image());
}

TEST_F(RedrawSymbol, SoundNumbersStandLeftOfTheSymbol)
{
    auto& g = G();
    for (int16_t n : {9, 12}) {
        Wav_Satz& w = g.Wav_Tab(n);
        w.Nr = n;
        w.X = n == 9 ? 100 : 200;
        w.Y = 100;
    }
    int16_t modus = 0;
    Gleisbild_Zeichnen(modus);
    ASSERT_EQ(textFlaeche.rectCount(), 2);
    const QRect neun = *textFlaeche.begin();
    const QRect zwoelf = *(textFlaeche.begin() + 1);
    EXPECT_EQ(neun.top(), 95);
    EXPECT_EQ(zwoelf.top(), 95);
    // The text starts at its current x; a glyph may reach a pixel or two
    // left of it.
    EXPECT_TRUE(neun.left() <= 97 && neun.left() >= 95) << neun.left();
    EXPECT_TRUE(zwoelf.left() <= 194 && zwoelf.left() >= 192) << zwoelf.left();
    EXPECT_EQ(G().Aufbau_Art, -1);
    EXPECT_EQ(ZG().Akt_WavNr, 12);
    EXPECT_EQ(diagramm->foreColor(), g.Farb_Tab(1, 1));
}

} // namespace
} // namespace kvl::frame_test
