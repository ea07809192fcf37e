#pragma once
// Ground of the loco editor tests: the editors' fixture with a few locos,
// the window opened as its openers open it (headless unless a test builds
// the view), and short readings of what the window shows.

#include "editors_fixture.h"

#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_lok.h"

#include <QTemporaryDir>

namespace kvl::editors_test {

class LokTest : public EditorsTest {
public:
    void SetUp() override
    {
        EditorsTest::SetUp();
        auto& g = G();
        g.PfadLoco = ordner.path();
        // A station with all four step counts.
        g.DigSysNr = 7;
    }
    void TearDown() override
    {
        Lok_Ansicht_Setzen({});
        EditorsTest::TearDown();
    }

    // A defined loco with a full set of sensible values.
    static Lok_Satz& definieren(int n, int16_t stufen = 28)
    {
        Lok_Satz& l = G().Lok_Tab(n);
        l.Definiert = -1;
        l.Fahrstufen = stufen;
        l.MinStufe = 1;
        l.MaxStufe = stufen;
        l.StdLangsam = 3;
        l.StdMittel = stufen / 2;
        l.StdHoch = stufen - 2;
        l.Wendezeit = 330;
        l.VerzBeschl = 3;
        l.VerzBrems = 4;
        l.AnzFkt = 4;
        l.Kurzname = QStringLiteral("BR%1").arg(n);
        l.Langname = QStringLiteral("Lok %1").arg(n);
        l.Fahrtrichtung = 1;
        l.StufenCode = speedStepCode(stufen);
        l.StufenCodeZentrale = 2;
        return l;
    }

    // Opened beside the panel (no waiting): loads, shows and activates.
    static FrmLok& oeffnen()
    {
        Lok_Zeigen(false);
        return frmLok();
    }

    static QString einst(int i) { return frmLok().txtLEinst[i].text(); }
    static QString stnd(int i) { return frmLok().txtStndGS[i].text(); }
    // What the window shows as one line: count, min, max, low, middle, high,
    // turnaround, delays, functions.
    static QString werte()
    {
        QStringList t;
        for (int i = 0; i <= 2; ++i)
            t << einst(i);
        for (int i = 1; i <= 3; ++i)
            t << stnd(i);
        for (int i = 3; i <= 6; ++i)
            t << einst(i);
        return t.join(u' ');
    }
    // Moves a bar by its arrows: up raises the number.
    static void hoch(vb::Control& balken, int schritte = 1)
    {
        balken.setValue(std::max(balken.value() - schritte, balken.min()));
    }
    static void runter(vb::Control& balken, int schritte = 1)
    {
        balken.setValue(std::min(balken.value() + schritte, balken.max()));
    }
    static void nummer(const QString& text) { frmLok().txtLokNr.setText(text); }

    // A picture file in the loco folder.
    QString bild(const QString& name)
    {
        const QString pfad = ordner.filePath(name);
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(pfad, "BMP");
        return pfad;
    }

    QTemporaryDir ordner;
};

} // namespace kvl::editors_test
