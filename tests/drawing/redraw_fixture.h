#pragma once
// A small layout with an element of every kind the full redraw draws, built
// straight into the tables, and a diagram picture big enough to hold it. Text
// areas are recorded while drawing, so pictures can be compared with their
// text masked out (glyph pixels differ between font versions).

#include "frame_support.h"

#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"

#include <QImage>
#include <QRect>
#include <QRegion>

namespace kvl::frame_test {

class RedrawTest : public DrawingTest {
protected:
    static constexpr int BildB = 480;
    static constexpr int BildH = 300;

    void SetUp() override
    {
        DrawingTest::SetUp();
        resetPlatzierZustand();
        connectTurnoutAndArrowFigures();
        connectSignalRenderer();
        diagramm = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), BildB, BildH);
        diagramm->setFontName(QStringLiteral("Small Fonts"));
        diagramm->setFontSize(6);
        diagramm->setFontBold(true);
        diagramm->setBackColor(G().Farb_Tab(0, 0));
        diagramm->cls();
        setDiagramPicture(diagramm.get());
        // Text leaves the current x at 0; nothing else in the layout ends there.
        diagramm->onImageChanged([this](const QRect& r) {
            if (diagramm->currentX() == 0 && r != QRect(0, 0, BildB, BildH))
                textFlaeche += r;
        });
    }

    void TearDown() override
    {
        resetPlatzierZustand();
        DrawingTest::TearDown();
    }

    void laufbetrieb(bool an)
    {
        frmKVL().picTools[3].setVisible(an);
        frmKVL().picTools[4].setVisible(an);
    }

    void symbol(int i, int16_t art, int32_t x, int32_t y, int16_t richtung, int16_t laenge, int16_t p1 = 0,
                int16_t p2 = 0, const QString& text = {})
    {
        Sym_Satz& s = G().Sym_Tab(i);
        s.Art = art;
        s.X = x;
        s.Y = y;
        s.Richtung = richtung;
        s.Laenge = laenge;
        s.Param1 = p1;
        s.Param2 = p2;
        s.Text = text;
        G().Sym_Anzahl = std::max<int32_t>(G().Sym_Anzahl, i);
    }
    Kont_Satz& kontakt(int n, int16_t art, int32_t x, int32_t y, int16_t richtung, int16_t laenge, int16_t anfang,
                       int16_t jetzt, int16_t kontArt = 3)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = art;
        k.X = x;
        k.Y = y;
        k.Richtung = richtung;
        k.Laenge = laenge;
        k.I_St = anfang;
        k.Stat = jetzt;
        k.KontArt = kontArt;
        k.Loco = -1;
        return k;
    }
    Mag_Satz& magnet(int n, int16_t art, int32_t x, int32_t y, int16_t richtung, int16_t grund, int16_t stellung,
                     int16_t typ = 40)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.X = x;
        m.Y = y;
        m.Richtung = richtung;
        m.Grundstellung = grund;
        m.Stellung = stellung;
        m.Typ = typ;
        return m;
    }

    // Tracks, contacts free and occupied, turnouts of every kind (inverted
    // ones included), signals with a distant-signal companion, direction
    // arrows, a general accessory and a two-part one, a circle accessory, a
    // counter, a turntable, sounds, a route with its symbols and element,
    // special symbols and texts.
    void anlageAufbauen()
    {
        auto& g = G();
        symbol(1, 26, 420, 56, 0, 0);
        symbol(2, 0, 24, 40, 3, 6);
        symbol(3, 0, 24, 48, 6, 3);
        symbol(4, 1, 80, 56, 3, 4);
        symbol(5, 2, 120, 40, 0, 1);
        symbol(6, 17, 40, 264, 3, 2);
        symbol(7, 18, 184, 256, 0, 2);
        symbol(8, 21, 104, 264, 3, 2);
        symbol(9, 31, 288, 200, 2, 3, 2, 9);
        symbol(10, 33, 344, 208, 0, 2, 1, 12);
        symbol(11, 41, 376, 200, 0, 2, 1, 10);
        symbol(12, 37, 416, 200, 0, 2, 1, 13);
        symbol(13, 42, 288, 248, 0, 1, 1, 0, QStringLiteral("Bahnhof"));
        symbol(14, 42, 360, 256, 0, 3, 1, 1, QStringLiteral("Nord"));
        symbol(15, 19, 240, 264, 6, 2);

        kontakt(1, 3, 40, 120, 3, 2, 2, 2);
        kontakt(2, 3, 40, 152, 3, 2, 2, 3).Loco = 5;
        kontakt(3, 4, 128, 120, 3, 2, 3, -3);
        kontakt(4, 3, 128, 160, 0, 2, 3, 2);

        magnet(1, 6, 192, 40, 3, 2, 3);
        magnet(2, 7, 232, 40, 9, -3, 2);
        magnet(3, 8, 272, 40, 3, 2, 4);
        magnet(4, 8, 312, 40, 0, -2, 3);
        magnet(5, 9, 352, 40, 0, 2, 3);
        magnet(6, 10, 192, 104, 0, 3, 2).KoppelMag = -6;
        VS_Satz& vs = g.VS_Tab(6);
        vs.Art = 13;
        vs.X = 192;
        vs.Y = 160;
        vs.Richtung = 0;
        magnet(7, 11, 240, 104, 3, 3, 3);
        magnet(8, 12, 280, 104, 0, 3, 2);
        magnet(9, 13, 320, 104, 6, 3, 4);
        magnet(10, 14, 360, 104, 3, 2, 3);
        magnet(11, 14, 400, 112, 0, -2, 2);
        magnet(12, 27, 248, 168, 0, 2, 3).Zaehlerstand = 1234;
        magnet(13, 28, 304, 160, 0, 2, 3);
        magnet(14, 5, 440, 104, 0, 2, 3, 32);
        // Two-part accessory 15: parts at records 29 and 30.
        magnet(15, 5, 0, 0, 0, 3, 2, 36);
        for (int r : {29, 30}) {
            Mag_Teil_Satz& t = g.Mag_Teil_Tab(r);
            t.Code = QStringLiteral("ME1");
            t.Art = 5;
            t.Typ = 36;
            t.X = r == 29 ? 344 : 376;
            t.Y = 152;
            t.Richtung = r == 29 ? 0 : 3;
            t.Grundstellung = r == 29 ? 3 : 2;
        }

        Wav_Satz& w3 = g.Wav_Tab(3);
        w3.Nr = 3;
        w3.X = 400;
        w3.Y = 160;
        Wav_Satz& w12 = g.Wav_Tab(12);
        w12.Nr = 12;
        w12.X = 440;
        w12.Y = 160;

        FSt_Satz& f = g.FSt_Kopf(1);
        f.Definiert = -1;
        f.FStNr = 1;
        f.StartX = 40;
        f.StartY = 264;
        f.StartArt = 17;
        f.StartRichtung = 3;
        f.StartLaenge = 2;
        f.ZielX = 184;
        f.ZielY = 256;
        f.ZielArt = 18;
        f.ZielRichtung = 0;
        f.ZielLaenge = 2;
        f.AnzEl = 1;
        f.Aktiv = -1;
        FSt_El_Satz& e = g.FSt_Elemente(1, 1);
        e.MagNr = -8;
        e.Art = 21;
        e.X = 104;
        e.Y = 264;
        e.Richtung = 3;
        e.Laenge = 2;
    }

    uint32_t punkt(int x, int y) const { return static_cast<uint32_t>(diagramm->point(x, y)); }

    std::unique_ptr<vb::PictureBox> diagramm;
    QRegion textFlaeche;
};

} // namespace kvl::frame_test
