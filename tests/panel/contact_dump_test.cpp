// The contact-test dump KVLKTEST.DAT: its exact layout, the answer that
// frees the named contact, the first dump of a run replacing the file and
// the next one appending to it; once on the dialog's real widgets.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/forms/frm_tko.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/panel/frm_tko_view.h"
#include "kvl2001/panel/tko_dialog.h"
#include "kvl2001/services/user_data_folder.h"
#include "platform/rare32.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvl::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// Sends Ctrl+F12 to the key handler with contact test and run mode switched on, answers the dialog
// with a contact and a remark, and compares the file written. The fixture sets up three contacts
// and five bit buffers with known contents, so that the text can be checked to the character. A
// dump lists settings, buffers and contacts as they stand, then frees the contact named and adds
// its state after that. The tests therefore look at the file as well as at the shared state behind
// G().
class DumpTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        auto& g = G();
        g.KTest_Ein = -1;
        g.VersionText = u"Version 4.2"_s;
        g.MaxRM = 1;
        g.MaxRM_real = 1;
        g.Max_KontNr = 3;
        g.RMAbfr = 150;
        g.K_Moment = 2;
        g.KontAutofr = -1;
        g.LNV = 0;
        g.BaudZahl = u"2400"_s;
        // One bit per contact, the highest bit of the first byte first: 0x60 is 0110 0000 and
        // marks contacts 2 and 3, and 0x01 in the second byte marks contact 16. The length is
        // given because the literals contain zero bytes, at which a plain C string would end.
        g.BufRM = QByteArray("\x60\x00", 2);
        g.BufRMa = QByteArray("\x40\x00", 2);
        g.BufTr = QByteArray("\x20\x00", 2);
        g.BufTra = QByteArray("\x00\x01", 2);
        g.BufTrn = QByteArray("\x60\x00", 2);
        for (int c = 1; c <= 3; ++c) {
            Kont_Satz& k = g.Kont_Tab(c);
            k.Art = 3;
            k.Typ = 10 + c;
            k.KontArt = 3;
            k.I_St = 2;
            // Contacts 2 and 3 start with Stat 3 and contact 1 with 2, the value that freeing
            // sets, so the change shows up in the dump.
            k.Stat = c == 1 ? 2 : 3;
            k.Loco = c == 2 ? 7 : -1;
        }
        // A time other than zero, so that its reset on freeing can be seen.
        g.bTime(2) = 1.5f;
        frmKVL().picTools[4].setVisible(true);
        Auftraege_Init();
    }
    void strgF12()
    {
        // 123 is the key code of F12, and 2 is the mask for the Ctrl key.
        int16_t taste = 123;
        int16_t umschalt = 2;
        Tasten_Befehl(taste, umschalt);
    }
    // Ctrl+F12 with the answer typed into the dialog.
    void dump(const QString& kontakt, const QString& bemerkung)
    {
        // Registered before the keys are sent, because the key handler does not return until the
        // dialog is closed.
        port.answerModal(u"frmTKo"_s, [=] {
            FrmTKo& w = frmTKo();
            EXPECT_FALSE(frmKVL().trmTimer1.enabled()) << "the cycle rests while the dialog is open";
            w.txbText[0].setText(kontakt);
            w.txbText[1].setText(bemerkung);
            w.sevOK.click();
        });
        strgF12();
    }
    QString datei() { return Benutzerdaten_Datei(u"KVLKTEST.DAT"_s); }
    QString inhalt()
    {
        // Opened without text conversion, so the line ends are compared exactly as written, as CR
        // and LF.
        QFile f(datei());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll());
    }
};

// Sections 1 and 2 show the state before the contact is freed: contact 2 has Stat 3, bTime 1.5 and
// its bit set in BufRM. Section 3 shows it afterwards with Stat 2, bTime 0 and RM 0, while RMa
// still reads 1.
const char* const ersterDump =
    "25.12.2004 00:10:00  Version 4.2\r\n"
    "1. Variable:\r\n"
    "   DigSysNr= 1 \r\n"
    "   BaudZahl= 2400\r\n"
    "   MaxRM= 1    MaxRM_real= 1 \r\n"
    "   RMAbfr= 150 \r\n"
    "   K_Moment= 2 \r\n"
    "   KontAutofr=True\r\n"
    "   LNV=False\r\n"
    "   Len(BufRM): = 2 \r\n"
    "   BufRM:\r\n"
    "   No. 01 - 16 : 0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  \r\n"
    " \r\n"
    "   BufRMa:\r\n"
    "   No. 01 - 16 : 0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  \r\n"
    " \r\n"
    "   BufTr:\r\n"
    "   No. 01 - 16 : 0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  \r\n"
    " \r\n"
    "   BufTra:\r\n"
    "   No. 01 - 16 : 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  \r\n"
    " \r\n"
    "   BufTrn:\r\n"
    "   No. 01 - 16 : 0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  \r\n"
    " \r\n"
    " \r\n"
    "2. All contacts:  ( Now= 600 )\r\n"
    "   Nr. 01   Typ =  11   Stat =  2   I-St =  2    Loco = -1 ;  bTime = 0 \r\n"
    "   Nr. 02   Typ =  12   Stat =  3   I-St =  2    Loco =  7 ;  bTime = 1.5 \r\n"
    "   Nr. 03   Typ =  13   Stat =  3   I-St =  2    Loco = -1 ;  bTime = 0 \r\n"
    " \r\n"
    "3. Display uncorrect contact: 2\r\n"
    "   Bem.: Zug steht\r\n"
    "   Contact: 2   Stat =  2    Loco =  7 ;  bTime = 0 \r\n"
    "   RM:  0   RMa:  1   Tr:  0   Tra:  0   Trn:  0 \r\n"
    " \r\n";

TEST_F(DumpTest, FirstDumpReplacesTheFileAndFreesTheContact)
{
    // The clock stands at ten past midnight, which gives both the time in the heading and the 600
    // seconds after Now.
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    {
        // The inner block closes the old file before the dump opens the same one.
        QFile alt(datei());
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("from an earlier run\r\n");
    }
    frmKVL().trmTimer1.setEnabled(true);
    dump(u"2"_s, u"Zug steht"_s);
    EXPECT_EQ(inhalt(), QString::fromLatin1(ersterDump));
    auto& g = G();
    EXPECT_EQ(g.Kont_Tab(2).Stat, 2);
    // Bits count from 0, so contact 2 is bit 1.
    EXPECT_EQ(vb::GetBit(g.BufRM, 1), 0);
    EXPECT_EQ(vb::GetBit(g.BufTrn, 1), 0);
    EXPECT_EQ(g.bTime(2), 0.0f);
    // The cycle ran before the dump and has to run again after it.
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
    EXPECT_FALSE(frmTKo().loaded());
    EXPECT_FALSE(vb::files().isOpen(KTest_Kanal));

    // The next dump of the run appends.
    dump(u"3"_s, QString());
    const QString beide = inhalt();
    // The first dump must still be there unchanged, which a file replaced or written from the
    // start again would not show.
    EXPECT_TRUE(beide.startsWith(QString::fromLatin1(ersterDump)));
    EXPECT_EQ(beide.count(u"1. Variable:"_s), 2);
    // Contact 3 keeps its Tr bit (0x20 in BufTr), whereas its RM and Trn bits, set before, now
    // read 0. An empty remark still gets its line.
    EXPECT_TRUE(beide.endsWith(u"3. Display uncorrect contact: 3\r\n   Bem.: \r\n"
                               "   Contact: 3   Stat =  2    Loco = -1 ;  bTime = 0 \r\n"
                               "   RM:  0   RMa:  0   Tr:  1   Tra:  0   Trn:  0 \r\n \r\n"_s));
}

TEST_F(DumpTest, SixtyFourContactsAndModuleLabels)
{
    auto& g = G();
    // Four modules of 16 contacts make 64 bits, hence 8 bytes in each of the five buffers. They
    // are enlarged together, since the dump prints them over the same range.
    g.MaxRM = 4;
    g.Max_KontNr = 64;
    g.BufRM = QByteArray(8, '\0');
    g.BufRMa = g.BufTr = g.BufTra = g.BufTrn = g.BufRM;
    dump(u"64"_s, QString());
    const QString t = inhalt();
    EXPECT_EQ(t.count(u"   Nr. "_s), 64);
    EXPECT_TRUE(t.contains(u"   Nr. 09   Typ"_s));
    EXPECT_TRUE(t.contains(u"   Nr. 64   Typ"_s));
    // One line for each of the five buffers; the same count for 49 - 64 shows that the last module
    // is printed for them too.
    EXPECT_EQ(t.count(u"   No. 01 - 16 :"_s), 5);
    EXPECT_EQ(t.count(u"   No. 49 - 64 :"_s), 5);
}

TEST_F(DumpTest, NothingWithoutTheTestSwitchOrOutsideRunMode)
{
    // Each condition is broken by itself while the other one holds; the switch is therefore turned
    // on again before run mode is left.
    G().KTest_Ein = 0;
    strgF12();
    EXPECT_FALSE(QFile::exists(datei()));
    G().KTest_Ein = -1;
    frmKVL().picTools[4].setVisible(false);
    strgF12();
    EXPECT_FALSE(QFile::exists(datei()));
}

TEST_F(DumpTest, AnswerWithoutAContactIsRefusedOnTheWidgets)
{
    port.answerModal(u"frmTKo"_s, [&] {
        FrmTKoView dialog(frmTKo());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), u"TEST Kontaktgleise"_s);
        auto* nr = dialog.findChild<QLineEdit*>(u"txbText_0"_s);
        auto* ok = dialog.findChild<QPushButton*>(u"sevOK"_s);
        ASSERT_TRUE(nr && ok);
        // Not a number, zero, negative, and one beyond the highest contact, 3. A refused answer
        // beeps once and leaves the dialog open, so one registered answer serves for all the
        // attempts.
        for (const QString& falsch : {u"x"_s, u"0"_s, u"-1"_s, u"4"_s}) {
            // Emptied first so that the keys do not add to the answer just refused.
            nr->clear();
            QTest::keyClicks(nr, falsch);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(frmTKo().loaded()) << falsch.toStdString();
        }
        EXPECT_EQ(port.beeps(), 4);
        nr->clear();
        QTest::keyClicks(nr, u"1"_s);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(u"txbText_1"_s), u"ok"_s);
        QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
    });
    strgF12();
    // After four refusals the file ends with the accepted contact 1, whose bits are 0 in the five
    // buffers.
    EXPECT_TRUE(inhalt().endsWith(u"3. Display uncorrect contact: 1\r\n   Bem.: ok\r\n"
                                  "   Contact: 1   Stat =  2    Loco = -1 ;  bTime = 0 \r\n"
                                  "   RM:  0   RMa:  0   Tr:  0   Tra:  0   Trn:  0 \r\n \r\n"_s));
}

} // namespace
} // namespace kvl::testing
