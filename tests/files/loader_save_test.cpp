// The file loader for layouts and the save entry, with the messages of the
// central error handler.

#include "files_fixture.h"
#include "layout_sample.h"

#include "kvl2001/services/trace_files.h"
#include "platform/vb_error.h"
#include "support/full_disk.h"

#include <QDir>

namespace kvl::testing {
namespace {

// Calls the loader and the save entry inside the test process and checks what a user would notice:
// the message, the open path, the tables, the mouse pointer and whether file number 1 is closed
// again. Answers to message boxes are queued on port before the call, and port keeps the prompts
// for comparison afterwards. LayoutLoader starts from the bytes of a small good layout, which the
// tests damage in one spot and load; LayoutSave fills tables and saves them. Between steps start()
// provides a fresh program, so values found after a load come from the file.
class LayoutLoader : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Records the mode of each redraw, so a test can check both that the diagram was drawn and
        // that a failed load left it alone.
        filesHooks().Gleisbild_Zeichnen = [this](int16_t mode) { redraws.push_back(mode); };
        G().ProgTitel = QStringLiteral("KVL");
        // A layout with symbols, accessories and contacts.
        G().Sym_Anzahl = 1;
        // Symbol 1, accessory 2 and contact 3 each stand for their own section; after a broken
        // load they show how far the reader came.
        G().Sym_Tab(1).CodeNr = 4;
        G().Sym_Tab(1).X = 8;
        G().AnlageVorhanden = -1;
        G().Mag_Tab(2).Art = 6;
        G().Kont_Tab(3).Art = 3;
        writeLayout(path(QStringLiteral("good.kvl")));
        good = readBytes(path(QStringLiteral("good.kvl")));
        start();
        // Set again because start() sets the program up anew.
        filesHooks().Gleisbild_Zeichnen = [this](int16_t mode) { redraws.push_back(mode); };
        G().ProgTitel = QStringLiteral("KVL");
    }

    // The answer goes in and comes out: it carries the user's decision about a layout already
    // present, and afterwards holds 0 for a completed read or the button chosen in the last
    // message. The file name is always the same, because message26013 builds its prompt from it.
    int16_t load(const QByteArray& bytes, int16_t answer = 0)
    {
        const QString file = path(QStringLiteral("Anlage.kvl"));
        writeBytes(file, bytes);
        D().LadeDatei = file;
        int16_t slot = 0;
        Datei_Einlesen(0, slot, answer);
        return answer;
    }

    // The prompt of message 26013 for this file with the fault line and the
    // prefix line of the place.
    QString message26013(const QString& faultLine, const QString& prefix) const
    {
        // The fault line may itself consist of two lines, as with a refused contact, where the
        // section marker is followed by the contact number.
        return QStringLiteral("Fehlerhafte Eingabedaten\r\nEinlesen Datei ") + path(QStringLiteral("Anlage.kvl"))
            + QStringLiteral("\r\n") + faultLine + QStringLiteral("\r\n\r\n") + prefix;
    }

    // The tables as they stand, written with room for every contact up to
    // 96, as the file of a layout whose highest contact number is hoechster.
    QByteArray layoutOf(int16_t hoechster)
    {
        // Room for 96 contacts applies only while writing. Without it, a contact above the
        // layout's own highest number might not reach the file that is meant to be refused.
        G().Max_KontNr = 96;
        writeLayout(path(QStringLiteral("hoch.kvl")));
        const QByteArray datei = readBytes(path(QStringLiteral("hoch.kvl")));
        QList<QByteArray> einstellungen = bodyOf(datei, "### INITIALIZATION ###").split('\n');
        QList<QByteArray> items = einstellungen[0].split(',');
        // The seventh value of the first settings line is the highest contact number. Splitting at
        // the line feed leaves the carriage return on the last value of the line, which this one
        // is not, so the line ends survive the join.
        items[6] = QByteArray::number(hoechster);
        einstellungen[0] = items.join(',');
        return replaceBody(datei, "### INITIALIZATION ###", einstellungen.join('\n'));
    }

    std::vector<int16_t> redraws;
    QByteArray good;
};

TEST_F(LayoutLoader, ReadsTheLayoutAndMakesItTheOpenOne)
{
    // Both controls start in the state opposite to the one expected after a load, so the checks
    // below fail if the loader does not touch them.
    frmAbl().picGlBild.setEnabled(true);
    frmKVL().DatMen[1].setEnabled(false);
    // The 4 passed in is a leftover answer; with no layout present it must not hinder the read,
    // and it has to come back as 0.
    EXPECT_EQ(load(good, 4), 0);
    const DateiDaten& d = FD();
    EXPECT_EQ(d.AnlagePfad, path(QStringLiteral("Anlage.kvl")));
    EXPECT_EQ(frmKVL().caption(), QStringLiteral(" KVL      ") + d.AnlagePfad);
    EXPECT_EQ(redraws, std::vector<int16_t>{0});
    EXPECT_EQ(G().AnlageVorhanden, -1);
    EXPECT_FALSE(frmAbl().picGlBild.enabled());
    EXPECT_TRUE(frmKVL().DatMen[1].enabled());
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    EXPECT_FALSE(vb::files().isOpen(1));
    EXPECT_EQ(G().Sym_Anzahl, 1);
    EXPECT_EQ(G().Kont_Tab(3).Art, 3);
}

TEST_F(LayoutLoader, MissingFileIsAWarningAndNothingElse)
{
    // The load helper would create the file, so the entry is called directly here.
    D().LadeDatei = path(QStringLiteral("fehlt.kvl"));
    port.answerMsgBox(vb::vbOK);
    int16_t slot = 0;
    // Any value other than vbOK will do, so that the check shows the answer was really
    // overwritten.
    int16_t answer = 6;
    Datei_Einlesen(0, slot, answer);
    EXPECT_EQ(answer, vb::vbOK);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Datei nicht vorhanden!\r\n") + path(QStringLiteral("fehlt.kvl")));
    EXPECT_EQ(port.last().style, vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal);
    EXPECT_EQ(FD().AnlagePfad, QString());
    EXPECT_EQ(G().AnlageVorhanden, 0);
    EXPECT_TRUE(redraws.empty());
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
}

TEST_F(LayoutLoader, MissingPartIsMessage26013WithItsPlace)
{
    QByteArray damaged = good;
    // The reader finds an unknown text where the CONTACTS marker belongs; the message quotes that
    // text and gives 7 as the place.
    damaged.replace("\"### CONTACTS ###\"", "\"### KONTAKTE ###\"");
    port.answerMsgBox(vb::vbCancel);
    EXPECT_EQ(load(damaged), vb::vbCancel);
    const auto& box = port.last();
    EXPECT_EQ(box.prompt, message26013(QStringLiteral("### KONTAKTE ###"), QStringLiteral("### 7 ###")));
    EXPECT_EQ(box.title, QStringLiteral("KARVINDOL 2001 Meldung  26013"));
    // The second button is the default, so confirming without a choice cancels instead of reading
    // again.
    EXPECT_EQ(box.style, vb::vbRetryCancel + vb::vbQuestion + vb::vbDefaultButton2 + vb::vbSystemModal);
    // What was read before the fault stays; the layout is not the open one.
    EXPECT_EQ(G().Sym_Anzahl, 1);
    EXPECT_EQ(G().Mag_Tab(2).Art, 6);
    // Contact 3 is in the file, but its section was never entered.
    EXPECT_EQ(G().Kont_Tab(3).Art, 0);
    EXPECT_EQ(FD().AnlagePfad, QString());
    EXPECT_TRUE(redraws.empty());
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    EXPECT_FALSE(vb::files().isOpen(1));
}

TEST_F(LayoutLoader, HeaderFaultIsPlaceOne)
{
    port.answerMsgBox(vb::vbCancel);
    // The whole first line is quoted as the fault line, since no section has been reached yet.
    load(replaceHeader(good, QStringLiteral("Kein Kopf")));
    EXPECT_EQ(port.last().prompt, message26013(QStringLiteral("Kein Kopf"), QStringLiteral("### 1 ###")));
}

TEST_F(LayoutLoader, RunTimeErrorInASectionIsMessage26013WithPlaceEighty)
{
    // The marker is intact and the fault lies in the value 9000 of the contact line. An error
    // raised while a section is being read names that section's marker and has place 0, unlike a
    // wrong marker, which has a place of its own.
    const QByteArray damaged =
        replaceBody(good, "### CONTACTS ###", "3,9000,0,12,3,3,1,2,2,#FALSE#,5,1,#FALSE#,0,-1,#FALSE#\r\n");
    port.answerMsgBox(vb::vbCancel);
    load(damaged);
    EXPECT_EQ(port.last().prompt, message26013(QStringLiteral("### CONTACTS ###"), QStringLiteral("### 0 ###")));
    EXPECT_EQ(G().AnlageVorhanden, -1); // the SYMBOLS section was complete
    EXPECT_EQ(FD().AnlagePfad, QString());
}

// A contact number above the highest one the tables hold (the lower of the
// highest contact number and 16 per feedback module: 64 for a layout of 72)
// is refused as a number beyond its table, and the fault line names it.
TEST_F(LayoutLoader, ContactAboveTheTablesIsMessage26013NamingTheContact)
{
    // One row of the table: eintragen puts a single number into otherwise valid tables, hoechster
    // is what the file will claim as its highest contact, and abschnitt and kontakt are what the
    // message must name.
    struct Fall {
        const char* name;
        int16_t hoechster;
        void (*eintragen)();
        const char* abschnitt;
        int16_t kontakt;
    };
    const Fall faelle[] = {
        {"contact 65 in a layout of 64", 64, [] { G().Kont_Tab(65).Art = 3; }, "### CONTACTS ###", 65},
        {"contact 70 in a layout of 72", 72, [] { G().Kont_Tab(70).Art = 3; }, "### CONTACTS ###", 70},
        {"contact 65 in a layout of 72", 72, [] { G().Kont_Tab(65).Art = 4; }, "### CONTACTS ###", 65},
        {"coupled with 70 in a layout of 72", 72, [] { G().Kont_Tab(3).KoppelKont = 70; }, "### CONTACTS ###",
         70},
        {"tracking rule of 70 in a layout of 72", 72, [] { G().LokV_Tab(0, 0, 70) = 5; }, "### TRACKING ###", 70},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Written with room for the contact, then given the layout's own
        // highest number.
        start();
        // Contact 3 has to exist, because the coupling row hangs its number on it.
        G().Kont_Tab(3).Art = 3;
        fall.eintragen();
        // The order matters: fill and write, start afresh, then load. Without the second start the
        // entered numbers would still be in the tables while the file is read.
        const QByteArray datei = layoutOf(fall.hoechster);
        start();
        port.answerMsgBox(vb::vbCancel);
        load(datei);
        // Exactly one question shows that the first fault ended the read and that Cancel did not
        // begin another.
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt,
                  message26013(QString::fromLatin1(fall.abschnitt) + QStringLiteral("\r\nKontakt-Nr. ")
                                   + QString::number(fall.kontakt),
                               QStringLiteral("### 0 ###")));
        EXPECT_EQ(FD().AnlagePfad, QString());
    }
}

// Every field that names a contact is held to the same bound as a contact
// line: 70 in a layout of 72 is the load error naming the section and the
// number; 64, the highest the tables hold, is read as it stands.
TEST_F(LayoutLoader, ContactFieldAboveTheTablesIsMessage26013NamingSectionAndNumber)
{
    struct Feld {
        const char* name;
        const char* abschnitt;
        // Returns a reference, so the same row can enter the number before the file is written and
        // look at the field after the load.
        int16_t& (*wert)();
    };
    const Feld felder[] = {
        {"wait contact", "### CONTACTS ###", []() -> int16_t& { return G().Kont_Tab(3).WarteKont; }},
        {"loco from contact when occupied", "### CONTACTS ###",
         []() -> int16_t& { return G().Kont_Tab(3).Belegt.LokVonKont; }},
        {"loco from contact when free", "### CONTACTS ###",
         []() -> int16_t& { return G().Kont_Tab(3).Frei.LokVonKont; }},
        {"accessory's trigger on every switching", "### MAGNETICS ###",
         []() -> int16_t& { return G().Mag_Tab(2).AuslKont(1); }},
        {"accessory's trigger at its third position", "### MAGNETICS ###",
         []() -> int16_t& { return G().Mag_Tab(2).AuslKont(4); }},
        {"counter's contact between the limits", "### MAGNETICS ###",
         []() -> int16_t& { return G().Mag_Tab(4).AuslKont(1); }},
        {"counter's contact at the maximum", "### MAGNETICS ###",
         []() -> int16_t& { return G().Mag_Tab(4).AuslKont(2); }},
        {"first lock contact", "### MAGNETICS ###", []() -> int16_t& { return G().Mag_SperrKont(0, 2); }},
        {"last lock contact", "### MAGNETICS ###", []() -> int16_t& { return G().Mag_SperrKont(19, 2); }},
        {"clock contact at a fixed time", "### TIMER CONTROL ###",
         []() -> int16_t& { return G().UhrSt_Zeit(0).Kontakte(1); }},
        {"clock contact at intervals", "### TIMER CONTROL ###",
         []() -> int16_t& { return G().UhrSt_Takt(5).Kontakte(5); }},
        {"tracking start contact", "### TRACKING ###", []() -> int16_t& { return G().LokV_Tab(0, 0, 3); }},
    };
    // Each row on its own: a failed one does not hide the others.
    const auto pruefen = [this](const Feld& feld, int16_t kontakt) {
        SCOPED_TRACE(std::string(feld.name) + " " + std::to_string(kontakt));
        start();
        // The fields under test belong to contact 3 and to accessories 2 and 4, so these are
        // entered for every row; the valid lock contact 5 lies between the first and last lock
        // rows.
        G().Kont_Tab(3).Art = 3;
        G().Mag_Tab(2).Art = 6;
        G().Mag_Tab(4).Art = 27;
        G().Mag_SperrKont(10, 2) = 5;
        feld.wert() = kontakt;
        // The file claims 72 contacts, so 70 is within its own highest number and only the lower
        // bound of 64 can refuse it.
        const QByteArray datei = layoutOf(72);
        start();
        // The counterpart at the bound: 64 must load without any question and arrive unchanged, so
        // a check that refuses one number too many fails here.
        if (kontakt == 64) {
            load(datei);
            EXPECT_TRUE(port.asked().empty()) << port.last().prompt.toStdString();
            EXPECT_EQ(feld.wert(), 64);
            return;
        }
        port.answerMsgBox(vb::vbCancel);
        load(datei);
        // A failed ASSERT leaves only this lambda, and the loop goes on with the next row.
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt,
                  message26013(QString::fromLatin1(feld.abschnitt) + QStringLiteral("\r\nKontakt-Nr. 70"),
                               QStringLiteral("### 0 ###")));
        EXPECT_NE(feld.wert(), 70) << "the refused number stays out of the tables";
        EXPECT_EQ(FD().AnlagePfad, QString());
    };
    for (const Feld& feld : felder)
        for (const int16_t kontakt : {int16_t(70), int16_t(64)})
            pruefen(feld, kontakt);
}

TEST_F(LayoutLoader, FileEndingInsideASectionIsMessage26013)
{
    port.answerMsgBox(vb::vbCancel);
    // Marker and line end take 18 of the 20 bytes, so the file breaks off two bytes into the
    // section. The marker has been accepted by then, hence place 0.
    load(good.left(good.indexOf("\"### ROUTES ###\"") + 20));
    EXPECT_EQ(port.last().prompt, message26013(QStringLiteral("### ROUTES ###"), QStringLiteral("### 0 ###")));
}

TEST_F(LayoutLoader, RejectedSlotCountStaysOutAndLaterSavesAreComplete)
{
    // A slot count beyond the schedule-file list, written into the file, and
    // headers whose settings line is read in another layout so that a larger
    // number lands in the slot count.
    QList<QByteArray> settings = bodyOf(good, "### INITIALIZATION ###").split('\n');
    QList<QByteArray> items = settings[0].split(',');
    // The thirteenth value of the first settings line is the slot count.
    items[12] = "30000";
    settings[0] = items.join(',');
    struct Case { const char* what; QByteArray file; };
    const Case cases[] = {
        {"slot count 30000", replaceBody(good, "### INITIALIZATION ###", settings.join('\n'))},
        {"unknown newer header", replaceHeader(good, QStringLiteral("###   Version  13.0.001  ###  1.1.2030"))},
        {"predecessor's header", replaceHeader(good, headerFor(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        port.answerMsgBox(vb::vbCancel);
        load(c.file);
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt,
                  message26013(QStringLiteral("### INITIALIZATION ###"), QStringLiteral("### 0 ###")));
        // The refused count must not reach the program: the default of 3 stays, and the save below
        // depends on it.
        EXPECT_EQ(G().AnzFpl, 3);

        FD().AnlagePfad = path(QStringLiteral("Gesichert.kvl"));
        int16_t mode = 0;
        int16_t slot = 0;
        int16_t answer = 0;
        Anlage_Sichern(mode, slot, answer);
        // Still the one question from the load, so the save asked nothing.
        EXPECT_EQ(port.asked().size(), 1u) << "the save reported an error";
        const QByteArray saved = readBytes(FD().AnlagePfad);
        // One line for each of the three slots, with empty names, and then the closing 9999; a
        // save that broke off would lack this end.
        EXPECT_TRUE(saved.endsWith("\"### SCHEDULES ###\"\r\n1,\"\"\r\n2,\"\"\r\n3,\"\"\r\n9999\r\n"))
            << saved.right(80).toStdString();
        EXPECT_EQ(readLayout(FD().AnlagePfad), 0);
        // Empties the record so that the next case again counts from zero.
        port.clearRecord();
    }
}

TEST_F(LayoutLoader, SecondLayoutKeepsTheFirstLayoutsErrorTrace)
{
    // The trace switch is saved with the layout, so loading this file turns the trace on without
    // further help.
    G().TraceError = -1;
    writeLayout(path(QStringLiteral("trace.kvl")));
    const QByteArray mitTrace = readBytes(path(QStringLiteral("trace.kvl")));
    start();
    const QString trace = dataHome.path() + QStringLiteral("/KVL2001/KVLERROR.DAT");

    load(mitTrace);
    // Without the switch the next call would prove nothing about the trace file.
    ASSERT_EQ(G().TraceError, -1);
    Trace_Error_Zeile(QStringLiteral("Zeile der ersten Anlage"));
    // Opening another layout re-initialises first.
    int16_t modus = 1;
    Initialize(modus);
    Texte_Deutsch();
    load(mitTrace);

    const QByteArray inhalt = readBytes(trace);
    EXPECT_TRUE(inhalt.contains("Zeile der ersten Anlage\r\n")) << inhalt.toStdString();
    // Each load adds its own start line. Two of them beside the first layout's entry show that the
    // second load appended to the file instead of beginning it anew.
    EXPECT_EQ(inhalt.count("***** Start TRACE Errors "), 2);
}

TEST_F(LayoutLoader, RetryReadsTheFileAgain)
{
    QByteArray damaged = good;
    damaged.replace("\"### TRACKING ###\"", "\"### ZUGVERFOLGUNG ###\"");
    // Answers are used in the order they were queued: Retry reads the same damaged file once more
    // and meets the same fault, then Cancel ends it. With Retry alone there would be no answer for
    // the second question.
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);
    load(damaged);
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.asked()[0].prompt, port.asked()[1].prompt);
    EXPECT_EQ(G().FormatStufe, 40);
}

TEST_F(LayoutLoader, PresentLayoutIsReadOnlyWithTheUsersConsent)
{
    // The three answers about a present layout: Cancel leaves it untouched, Yes clears it before
    // the file is read, and No reads the file into the tables as they stand, so old contact 9
    // remains beside contact 3 from the file.
    const struct {
        int16_t answer;
        bool read;
        bool contactKept;
    } cases[] = {{vb::vbCancel, false, true}, {vb::vbYes, true, false}, {vb::vbNo, true, true}};
    for (const auto& c : cases) {
        start();
        redraws.clear();
        filesHooks().Gleisbild_Zeichnen = [this](int16_t mode) { redraws.push_back(mode); };
        G().AnlageVorhanden = -1;
        // The good file has no contact 9, so its survival tells clearing from reading over.
        G().Kont_Tab(9).Art = 4; // a contact of the present layout
        load(good, c.answer);
        EXPECT_EQ(FD().AnlagePfad.isEmpty(), !c.read) << c.answer;
        EXPECT_EQ(G().Kont_Tab(9).Art == 4, c.contactKept) << c.answer;
        EXPECT_EQ(G().Kont_Tab(3).Art == 3, c.read) << c.answer;
        EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
        EXPECT_FALSE(vb::files().isOpen(1));
    }
}

class LayoutSave : public LayoutTest {
protected:
    // Returns 0 when no question was asked, otherwise the button that ended the save.
    int16_t save(int16_t mode, int16_t slot = 0)
    {
        int16_t answer = 0;
        Anlage_Sichern(mode, slot, answer);
        return answer;
    }
};

TEST_F(LayoutSave, ModeZeroWritesTheLayoutToItsPath)
{
    FD().AnlagePfad = path(QStringLiteral("Anlage.kvl"));
    G().Kont_Tab(3).Art = 3;
    EXPECT_EQ(save(0), 0);
    // Written from the same tables after the save, so the two files must agree byte for byte.
    writeLayout(path(QStringLiteral("expected.kvl")));
    EXPECT_EQ(readBytes(FD().AnlagePfad), readBytes(path(QStringLiteral("expected.kvl"))));
    // Saving also makes the saved path the load path.
    EXPECT_EQ(D().LadeDatei, FD().AnlagePfad);
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    EXPECT_FALSE(vb::files().isOpen(1));
}

TEST_F(LayoutSave, ModeOneWritesTheScheduleOfTheSlot)
{
    Glob& g = G();
    g.Fpl_Dateien(1) = path(QStringLiteral("Plan.sfp"));
    // First and last line both at 1 make a schedule of a single line.
    g.Fpl_Tab(1).ErsteZeile = 1;
    g.Fpl_Tab(1).LetzteZeile = 1;
    g.FplZeilen(1).Befehl = 77;
    g.FplZeilen(1).Quelltext = QStringLiteral("M, 1, 2");
    save(1, 1);
    // The line is written from its source text as it stands, and the save adds the closing line
    // itself.
    EXPECT_EQ(readBytes(g.Fpl_Dateien(1)), "M, 1, 2\r\nEnde des Fahrplanes\r\n");
}

TEST_F(LayoutSave, OtherModesWriteNothing)
{
    // A path is set, so a save that ignored the mode would leave a file behind.
    FD().AnlagePfad = path(QStringLiteral("Anlage.kvl"));
    save(2);
    EXPECT_FALSE(QFile::exists(FD().AnlagePfad));
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
}

TEST_F(LayoutSave, FailedSaveIsReportedAndKeepsTheLastGoodFile)
{
    const QString file = path(QStringLiteral("Anlage.kvl"));
    writeBytes(file, "the last good layout");
    FD().AnlagePfad = file;
    // More symbols counted than the table holds: the save fails half-way.
    G().AnlageVorhanden = -1;
    // Five symbols are counted but the table ends at index 2, so writing runs into error 9,
    // subscript out of range, after output has begun.
    G().Sym_Anzahl = 5;
    G().Sym_Tab.redim(2);
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);
    EXPECT_EQ(save(0), vb::vbCancel);
    // Retry repeated the save and failed in the same way; Cancel then ended it.
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.last().prompt,
              vb::errorDescription(9) + QStringLiteral(" (9)\r\nDatei Ausgabe ") + file);
    EXPECT_EQ(port.last().style, vb::vbRetryCancel + vb::vbCritical + vb::vbDefaultButton2 + vb::vbSystemModal);
    // The old content survives a save that broke off halfway, so new data must not go over the
    // existing file before it is complete.
    EXPECT_EQ(readBytes(file), "the last good layout");
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
    EXPECT_FALSE(vb::files().isOpen(1));
}

TEST_F(LayoutSave, FullDiskIsReportedAsDiskFullAndKeepsTheLastGoodFile)
{
    using testing_support::FailAt;
    const QString file = path(QStringLiteral("Anlage.kvl"));
    // The program's own save; the disk's system calls fail under it.
    const std::pair<FailAt, int> disks[] = {
        {FailAt::Write, ENOSPC},
        {FailAt::Write, EDQUOT},
        {FailAt::DataSync, ENOSPC},
        {FailAt::DataSync, EDQUOT},
    };
    // A full disk and an exhausted quota must both become error 61. They can show when data is
    // written or only at the data sync, after the writes were accepted, so a save that ignored the
    // sync result would report success.
    for (const auto& [at, fault] : disks) {
        writeBytes(file, "the last good layout");
        FD().AnlagePfad = file;
        G().AnlageVorhanden = -1;
        G().Kont_Tab(3).Art = 3;
        // A fresh failing device is set for each round.
        vb::files().setSaveDevice(testing_support::fillingDisk(at, fault));
        port.clearRecord();
        port.answerMsgBox(vb::vbCancel);
        EXPECT_EQ(save(0), vb::vbCancel);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Datenträger voll (61)\r\nDatei Ausgabe ") + file);
        EXPECT_EQ(readBytes(file), "the last good layout");
        // Besides the untouched layout no other file may remain in the folder, such as a
        // half-written one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Anlage.kvl")});
        EXPECT_FALSE(vb::files().isOpen(1));
    }
}

TEST_F(LayoutSave, FolderThatDoesNotExistIsReported)
{
    FD().AnlagePfad = path(QStringLiteral("fehlt/Anlage.kvl"));
    port.answerMsgBox(vb::vbCancel);
    save(0);
    // Error 76 is path not found. Only the number and the file line are compared, not the wording
    // before them.
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral(" (76)\r\nDatei Ausgabe ") + FD().AnlagePfad))
        << port.last().prompt.toStdString();
}

} // namespace
} // namespace kvl::testing
