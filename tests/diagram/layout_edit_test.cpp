// A layout read from its file, edited on the diagram, written and read
// again: the file holds what the diagram shows.

#include "editor_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "platform/file_table.h"

#include <QTemporaryDir>

namespace kvl::editor_test {

// Takes a small layout through the whole cycle of writing, reading, editing and writing again.
// anlage builds the tables, schreiben and lesen move them through file number 1, and finde selects
// an element the way the search tool does, which must happen before it is erased or moved. Because
// lesen sets the program up anew in between, tables compared afterwards show what the file carried
// and not what was left in memory.
class LayoutEditTest : public EditorTest {
protected:
    void schreiben(const QString& datei)
    {
        // Anlage_Schreiben gets no file name or number, so file 1 must be open before the call.
        // Closing it frees the number for lesen, which opens the same one.
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
    }
    // A fresh program reads the file.
    void lesen(const QString& datei)
    {
        setDiagramPicture(nullptr);
        zuruecksetzen();
        EditorTest::SetUp();
        // Starts at -1 so that the 0 checked below must have been set by the reader.
        int16_t ergebnis = -1, flag = 0;
        QString zeile;
        vb::files().open(datei, vb::OpenMode::Input, 1);
        Anlage_Einlesen(ergebnis, flag, zeile);
        vb::files().close(1);
        ASSERT_EQ(ergebnis, 0) << zeile.toStdString();
        G().Aufbau_Art = 0;
        Gleisbild_Zeichnen(0);
    }
    // Pressing the search tool starts a drag, which is cancelled so that no control stays in the
    // dragged state. The drop handler is then called directly with the position, and the move
    // frame is visible if something was found.
    bool finde(float x, float y)
    {
        int16_t k = 1, s = 0;
        float px = 0, py = 0;
        picSuch_MouseDown(k, s, px, py);
        vb::draggedControl()->Drag(vb::vbCancelDrag);
        picGlBild_DragDrop(frmKVL().picSuch, x, y);
        return frmAbl().picGrMove.visible();
    }
    void anlage()
    {
        auto& g = G();
        g.AnlageVorhanden = -1;
        // Route 1 from (24, 48) to (120, 48) over turnout 3.
        symbol(1, 17, 24, 48).CodeNr = 133;
        symbol(2, 17, 120, 48).CodeNr = 133;
        G().Sym_Tab(1).Code = G().Sym_Tab(2).Code = QStringLiteral("RT3");
        FSt_Satz& r = route(1, 24, 48, 120, 48);
        r.Definiert = -1;
        r.StartCodeNr = r.ZielCodeNr = 133;
        r.StartRichtung = r.ZielRichtung = 3;
        r.StartLaenge = r.ZielLaenge = 2;
        r.AnzEl = 1;
        // Ties route 1 to accessory 3 of kind 6 at (72, 48). This entry, counted by AnzEl, is what
        // makes erasing the turnout fail later.
        g.FSt_Elemente(1, 1) = FSt_El_Satz{3, 6, 3, 0, 0, 72, 48, 3, 0, 0};
        magnet(3, 6, 72, 48).Code = QStringLiteral("W  ");
        // Two-part single magnet 2: first part at (96, 200), second at (160, 200).
        Mag_Satz& m = magnet(2, 5, 96, 200, 37, 3);
        m.Code = QStringLiteral("ME ");
        m.Stellung = 3;
        auto teil = [](int i, int32_t x, int32_t y, int16_t grund, const char* text) {
            g_teil(i) = Mag_Teil_Satz{x, y, 37, 5, 3, grund, grund, 110, 0, 0, 0, 0, QStringLiteral("ME "),
                                      QString::fromLatin1(text)};
        };
        teil(3, 96, 200, 3, "rot");
        teil(4, 160, 200, 2, "gruen");
        // Home signal 6 with its distant signal drawn apart at (248, 48).
        magnet(6, 10, 200, 48).KoppelMag = -6;
        VS_Satz& v = g.VS_Tab(6);
        v = VS_Satz{248, 48, 105, 13, 3, 2, 2, 0, 0, 0, QStringLiteral("VS3"), QString()};
    }
    // Static, so that the lambda in anlage can call it without capturing this.
    static Mag_Teil_Satz& g_teil(int i) { return G().Mag_Teil_Tab(i); }

    QTemporaryDir dir;
};

TEST_F(LayoutEditTest, EditsOfALayoutFileSurviveWritingAndReading)
{
    ASSERT_TRUE(dir.isValid());
    const QString datei1 = dir.filePath(QStringLiteral("Anlage.kvl"));
    const QString datei2 = dir.filePath(QStringLiteral("Anlage2.kvl"));
    anlage();
    schreiben(datei1);
    lesen(datei1);
    ASSERT_EQ(G().Mag_Tab(3).Art, 6);
    ASSERT_EQ(G().Mag_Teil_Tab(4).X, 160);
    ASSERT_EQ(G().VS_Tab(6).X, 248);

    // The turnout of route 1 is not erased.
    const Glob vorher = G();
    ASSERT_TRUE(finde(72, 48));
    tbAufb_ButtonClick(9);
    EXPECT_EQ(frmKVL().sevKVLBez.foreColor(), 0x0000FFu);
    EXPECT_EQ(frmKVL().sevKVLBez.caption(), QStringLiteral("Erst die Fahrstaße (1), dann diesen Magnetartikel löschen!"));
    // Compares table by table and not the whole Glob, since a search may write to other fields of
    // it.
    EXPECT_TRUE(G().Mag_Tab == vorher.Mag_Tab && G().Mag_Teil_Tab == vorher.Mag_Teil_Tab
                && G().VS_Tab == vorher.VS_Tab && G().Mag_SperrKont == vorher.Mag_SperrKont
                && G().FSt_Elemente == vorher.FSt_Elemente && G().Sym_Tab == vorher.Sym_Tab);
    EXPECT_GT(gezeichnet(72, 48, 5), 0);
    EXPECT_EQ(port.beeps(), 1);

    // Erasing the first part leaves the accessory at the second.
    ASSERT_TRUE(finde(96, 200));
    tbAufb_ButtonClick(9);
    // The remaining part moves up into the accessory's record, so X goes from 96 to 160 and the
    // description from the first part's to the second's.
    EXPECT_EQ(G().Mag_Tab(2).X, 160);
    EXPECT_EQ(G().Mag_Tab(2).Bemerkung, QStringLiteral("gruen"));
    EXPECT_EQ(gezeichnet(96, 200, 5), 0);
    EXPECT_GT(gezeichnet(160, 200, 5), 0);

    // Moving the distant signal moves only its record.
    const Mag_Satz signal = G().Mag_Tab(6);
    ASSERT_TRUE(finde(248, 48));
    // The grip offset px, py is zero, so the record ends up exactly at the drop position.
    float x = 296, y = 96;
    int16_t k = 1, s = 0;
    float px = 0, py = 0;
    picGrMove_MouseDown(k, s, px, py);
    vb::draggedControl()->Drag(vb::vbCancelDrag);
    picGlBild_DragDrop(frmAbl().picGrMove, x, y);
    EXPECT_EQ(G().VS_Tab(6).X, 296);
    EXPECT_EQ(G().VS_Tab(6).Y, 96);
    EXPECT_TRUE(G().Mag_Tab(6) == signal);

    // Written and read again, the tables and the redrawn diagram are what
    // the diagram showed.
    const Glob bearbeitet = G();
    // Deep copies, since the picture is cleared and drawn again next. The complete redraw is later
    // compared pixel by pixel with the one after reading; the picture as edited is compared only
    // at chosen points.
    const QImage gezeigt = bild->image().copy();
    bild->cls();
    Gleisbild_Zeichnen(0);
    const QImage neuGezeichnet = bild->image().copy();
    schreiben(datei2);
    lesen(datei2);
    EXPECT_TRUE(G().Mag_Tab == bearbeitet.Mag_Tab);
    EXPECT_TRUE(G().VS_Tab == bearbeitet.VS_Tab);
    EXPECT_TRUE(G().Sym_Tab == bearbeitet.Sym_Tab);
    EXPECT_EQ(G().Mag_Teil_Tab(4), bearbeitet.Mag_Teil_Tab(4));
    EXPECT_EQ(G().Mag_Teil_Tab(3).Art, 0);
    EXPECT_EQ(bild->image(), neuGezeichnet);
    // The points are the erased part, the remaining part, the distant signal's old and new place,
    // and the turnout that could not be erased.
    for (QPoint p : {QPoint(96, 200), QPoint(160, 200), QPoint(248, 48), QPoint(296, 96), QPoint(72, 48)})
        EXPECT_EQ(bild->image().pixel(p), gezeigt.pixel(p)) << p.x() << "," << p.y();
}

} // namespace kvl::editor_test
