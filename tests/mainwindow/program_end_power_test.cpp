// The end dialog ("Beendigung") never leaves the track powered: a station
// simulated on a pseudo-terminal, the real main window view. Ctrl+E sends
// the end's own off; F9 in the dialog opens the emergency-stop window over
// it, whose F4 ends the stop without powering the track or reopening the
// port; whatever the dialog is answered, the off is the last power command
// the station got before the port closed. After a cancel F9 opens the
// stop's window with NOTAUS on the panel. The check-point end still sends
// its loco stops. An end chosen in the dialog keeps the track off until the
// process has ended: a GO or "Fortsetzung" in its last wait, with the port
// already closed, neither reopens the port nor powers the track nor queues a
// power-on, and the program ends. After a cancel "Fortsetzung" powers the
// track again. While the dialog stands, no start of the interface (a port
// error's, a decoder read's) sends GO.

#include "emergency_off_fixture.h"

#include "kvl2001/engine/serial_events.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "tests/windows/halte_punkt.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace kvl::test {

namespace {

using namespace notaus;

// The answers of the end dialog.
enum Antwort { Normal = 0, Checkpoint = 1, Sichern = 2, Abbruch = 3 };

struct Familie {
    Station station;
    const char* lokStopp;  // how a speed frame of loco 3 begins (over P50X: its speed 0)
};

const char* const antwortName[] = {"NormalEnd", "CheckPointEnd", "SaveAndEnd", "Cancel"};

void PrintTo(const Familie& f, std::ostream* os) { *os << f.station.name; }

const Familie xpressNetFamilie{xpressNet, "E4 "};
const Familie p50xFamilie{p50x, "58 80 03 00 00"};
const Familie dimaxFamilie{dimax, "61 "};

// A run on the family's station, ended through the end dialog.
template <class Zeile>
class EndeLauf : public NotausLauf, public ::testing::WithParamInterface<Zeile> {
protected:
    virtual const Familie& familie() const = 0;

    void SetUp() override
    {
        NotausLauf::SetUp();
        // The link's state afresh: an end before leaves it as it ended.
        resetLinkDaten();
        stationAufbauen(familie().station);
    }
    void TearDown() override
    {
        resetDiensteHooks();
        Prozess_Status() = Abbruch_Status;
        NotausLauf::TearDown();
    }

    // The run's start has ended: no interface start under way, the
    // station has taken the start's GO, and nothing waits to be read or
    // (over P50X) to be sent or answered.
    void startAbwarten()
    {
        ASSERT_TRUE(kommt(go(), 0)) << "the start sent no GO: " << text(frames());
        ASSERT_TRUE(sim::waitUntil(
            [] {
                const Link_Daten& l = L();
                return !l.Start_Laeuft && frmKVL().trfCom.inBufferCount() == 0 && l.Cmdstack.empty() &&
                       l.IB_Antwort_Offen == 0;
            },
            5000))
            << "the start did not end";
    }

    // The end's hooks idle, nothing to save, the run's start ended and what
    // the station got so far forgotten.
    void endeBereit()
    {
        mainWindowHooks().Checkpoint_Schreiben = [] {};
        diensteHooks().Prozess_Beenden = [] {};
        G().Daten_Geaendert = 0;
        startAbwarten();
        if (!HasFatalFailure())
            station->clear();
    }

    // The station's power commands among frames, in order.
    std::vector<QString> leistung(const std::vector<QString>& alle) const
    {
        std::vector<QString> r;
        for (const QString& f : alle)
            if (f == aus() || f == go())
                r.push_back(f);
        return r;
    }
    // The end's own off is the station's last power command, and nothing
    // powered the track after it.
    void ausBleibtLetztes(const std::vector<QString>& alle) const
    {
        const std::vector<QString> befehle = leistung(alle);
        ASSERT_FALSE(befehle.empty()) << text(alle);
        EXPECT_EQ(befehle.back().toStdString(), aus().toStdString()) << "the track stays powered: " << text(alle);
        const std::ptrdiff_t endeAus = erster(alle, aus());
        ASSERT_GE(endeAus, 0) << text(alle);
        EXPECT_LT(erster(alle, go(), size_t(endeAus)), 0) << "GO inside the end: " << text(alle);
    }
};

class TheEndDialog : public EndeLauf<std::tuple<Familie, int>> {
protected:
    const Familie& familie() const override { return std::get<0>(GetParam()); }
};

} // namespace

TEST_P(TheEndDialog, LeavesTheTrackOffWhateverIsTypedInIt)
{
    const Familie& familie = std::get<0>(GetParam());
    const Station& station_ = familie.station;
    const int antwort = std::get<1>(GetParam());
    FrmKVL& f = frmKVL();
    {
        laufen();
        ASSERT_FALSE(HasFatalFailure());
        int geschrieben = 0;
        mainWindowHooks().Checkpoint_Schreiben = [&] { ++geschrieben; };
        diensteHooks().Prozess_Beenden = [] {};
        G().Daten_Geaendert = 0;
        startAbwarten();
        ASSERT_FALSE(HasFatalFailure());
        station->clear();

        bool fensterImDialog = false;
        size_t vorAntwort = 0;
        port.answerModal(QStringLiteral("frmEnde"), [&] {
            port.answerModal(QStringLiteral("frmNotaus"), [&] {
                fensterImDialog = true;
                // The F9's off has reached the station, after the end's own.
                EXPECT_TRUE(sim::waitUntil(
                    [&] {
                        const std::vector<QString> alle = frames();
                        return std::count(alle.begin(), alle.end(), aus()) >= 2;
                    },
                    5000))
                    << text(frames());
                if (station_.einzeln) {
                    EXPECT_TRUE(sim::waitUntil([] { return L().IB_Zustand == 1 || L().IB_Zustand == 3; }, 5000));
                }
                fensterTaste(kF4);
            });
            // F9 in the dialog: the emergency off of every window.
            Notaus_Taste_Nehmen(Qt::Key_F9, Qt::NoModifier);
            // A GO would have gone out by now (over XpressNet after the
            // station's start).
            sim::runEventsFor(1500);
            EXPECT_FALSE(frmNotaus().visible()) << "F4 did not end the stop";
            vorAntwort = frames().size();
            // Saving: its file dialog cancelled.
            if (antwort == Sichern)
                port.answerFileSave(std::nullopt);
            frmEnde().sevEnde[antwort].click();
        });
        menue("DatMen_9");
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(fensterImDialog) << "no emergency-stop window in the dialog";
        EXPECT_FALSE(f.trfCom.portOpen());

        const std::vector<QString> alle = frames();
        ausBleibtLetztes(alle);
        if (HasFatalFailure())
            return;
        if (antwort == Checkpoint) {
            EXPECT_EQ(geschrieben, 1);
            bool stopp = false;
            for (size_t i = vorAntwort; i < alle.size(); ++i)
                stopp = stopp || alle[i].startsWith(QString::fromLatin1(familie.lokStopp));
            EXPECT_TRUE(stopp) << "no loco stop of the check-point end: " << text(alle);
        }
        if (antwort != Abbruch)
            return;

        // Cancelled: the panel is a run's, and F9 is the emergency off.
        ASSERT_TRUE(f.picTools[4].visible());
        bool notausGezeigt = false;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            notausGezeigt = f.lblHinweis.caption() == Txt().NOTAUS;
            frmNotaus().sevNotGo.click();
        });
        taste(kF9);
        EXPECT_EQ(port.unmet(), QString()) << "no emergency-stop window after the cancel";
        EXPECT_TRUE(notausGezeigt) << "no NOTAUS on the panel: " << f.lblHinweis.caption().toStdString();

        // The cancel ended the end's hold: "Fortsetzung" starts the
        // interface again and powers the track.
        const size_t vorFortsetzung = frames().size();
        menue("AblMen_1");
        EXPECT_TRUE(kommt(go(), vorFortsetzung)) << "no GO after the cancel: " << text(frames());
        EXPECT_EQ(port.unmet(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, TheEndDialog,
                         ::testing::Combine(::testing::Values(xpressNetFamilie, p50xFamilie, dimaxFamilie),
                                            ::testing::Values(Normal, Checkpoint, Sichern, Abbruch)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).station.name) + "_" +
                                    antwortName[std::get<1>(info.param)];
                         });

namespace {

// How GO is given in the end's last wait.
enum class GoWeg {
    F4,
    GoButton,
    Fortsetzung,  // the run menu's "Fortsetzung" (F7): it powers the track as GO does
    // Ctrl+E again, its dialog cancelled, then F4: the inner end's cancel
    // leaves the outer end's hold.
    ZweitesEndeAbgebrochen,
};

struct LetzteWarteZeile {
    Familie familie;
    Antwort antwort;
    GoWeg weg;
};

const char* const wegName[] = {"F4", "GoButton", "Continue", "CancelledSecondEndThenF4"};

std::string zeilenName(const LetzteWarteZeile& z)
{
    return std::string(z.familie.station.name) + "_" + antwortName[z.antwort] + "_" +
           wegName[static_cast<int>(z.weg)];
}

void PrintTo(const LetzteWarteZeile& z, std::ostream* os) { *os << zeilenName(z); }

class TheEndsLastWait : public EndeLauf<LetzteWarteZeile> {
protected:
    const Familie& familie() const override { return GetParam().familie; }
};

} // namespace

TEST_P(TheEndsLastWait, GoTypedThereLeavesTheTrackOffAndTheProgramEnds)
{
    const LetzteWarteZeile& zeile = GetParam();
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    mainWindowHooks().Checkpoint_Schreiben = [] {};
    int beendet = 0;
    diensteHooks().Prozess_Beenden = [&] { ++beendet; };
    G().Daten_Geaendert = 0;
    startAbwarten();
    ASSERT_FALSE(HasFatalFailure());
    station->clear();

    // The program stands at the start of its last second's wait, the port
    // closed: GO is given there.
    bool gehalten = false;
    bool portImHalt = false;
    forms_test::HalteHier halt(QStringLiteral("program-end-last-wait"), [&](const char*) {
        gehalten = true;
        portImHalt = f.trfCom.portOpen();
        switch (zeile.weg) {
        case GoWeg::F4: taste(kF4); break;
        case GoWeg::GoButton: f.picFrei.click(); break;
        case GoWeg::Fortsetzung: menue("AblMen_1"); break;
        case GoWeg::ZweitesEndeAbgebrochen:
            port.answerModal(QStringLiteral("frmEnde"), [] { frmEnde().sevEnde[Abbruch].click(); });
            menue("DatMen_9");
            taste(kF4);
            break;
        }
    });
    port.answerModal(QStringLiteral("frmEnde"), [&] {
        if (zeile.antwort == Sichern)
            port.answerFileSave(std::nullopt);
        frmEnde().sevEnde[zeile.antwort].click();
    });
    menue("DatMen_9");

    EXPECT_EQ(port.unmet(), QString());
    ASSERT_TRUE(gehalten) << "the end never reached its last wait";
    EXPECT_FALSE(portImHalt) << "the port was still open in the last wait";
    EXPECT_EQ(beendet, 1) << "the end did not end the program";
    EXPECT_FALSE(f.trfCom.portOpen()) << "GO opened the port again";
    const std::vector<QString> alle = frames();
    ausBleibtLetztes(alle);
    // Over P50X no power-on waits in the queue or was taken from it.
    for (const auto* schlange : {&L().Cmdstack, &L().IBstack})
        EXPECT_EQ(std::count(schlange->begin(), schlange->end(), Chr(167)), 0) << "GO queued the power-on (58 A7)";
}

INSTANTIATE_TEST_SUITE_P(
    Stations, TheEndsLastWait,
    ::testing::Values(LetzteWarteZeile{xpressNetFamilie, Normal, GoWeg::F4},
                      LetzteWarteZeile{xpressNetFamilie, Normal, GoWeg::GoButton},
                      LetzteWarteZeile{xpressNetFamilie, Normal, GoWeg::Fortsetzung},
                      LetzteWarteZeile{xpressNetFamilie, Normal, GoWeg::ZweitesEndeAbgebrochen},
                      LetzteWarteZeile{xpressNetFamilie, Checkpoint, GoWeg::F4},
                      LetzteWarteZeile{xpressNetFamilie, Sichern, GoWeg::F4},
                      LetzteWarteZeile{p50xFamilie, Normal, GoWeg::F4},
                      LetzteWarteZeile{p50xFamilie, Normal, GoWeg::GoButton},
                      LetzteWarteZeile{p50xFamilie, Normal, GoWeg::Fortsetzung},
                      LetzteWarteZeile{p50xFamilie, Checkpoint, GoWeg::F4},
                      LetzteWarteZeile{p50xFamilie, Sichern, GoWeg::F4},
                      LetzteWarteZeile{dimaxFamilie, Normal, GoWeg::F4},
                      LetzteWarteZeile{dimaxFamilie, Normal, GoWeg::GoButton},
                      LetzteWarteZeile{dimaxFamilie, Normal, GoWeg::Fortsetzung},
                      LetzteWarteZeile{dimaxFamilie, Checkpoint, GoWeg::F4},
                      LetzteWarteZeile{dimaxFamilie, Sichern, GoWeg::F4}),
    [](const auto& info) { return zeilenName(info.param); });

namespace {

class TheEndOfAStoppedRun : public EndeLauf<int> {
protected:
    const Familie& familie() const override { return dimaxFamilie; }
};

} // namespace

// The run stopped from the run menu, then Ctrl+E: the end registers the
// DIMAX locos without powering the track, whatever the dialog is answered.
TEST_P(TheEndOfAStoppedRun, PowersNothingOnTheWayOut)
{
    const int antwort = GetParam();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(L().Dimax_Loks_Offen, -1) << "the end has no locos to register";
    endeBereit();
    ASSERT_FALSE(HasFatalFailure());

    menue("AblMen_2");
    ASSERT_TRUE(kommt(aus(), 0)) << "no off of the stop: " << text(frames());
    const size_t nachStopp = size_t(erster(frames(), aus())) + 1;

    port.answerModal(QStringLiteral("frmEnde"), [&] {
        if (antwort == Sichern)
            port.answerFileSave(std::nullopt);
        frmEnde().sevEnde[antwort].click();
    });
    menue("DatMen_9");
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(L().Dimax_Loks_Offen, 0) << "the locos were not registered";
    EXPECT_LT(erster(frames(), go(), nachStopp), 0) << "the end powered the stopped track: " << text(frames());
}

INSTANTIATE_TEST_SUITE_P(DIMAX, TheEndOfAStoppedRun, ::testing::Values(Normal, Checkpoint, Sichern, Abbruch),
                         [](const auto& info) { return std::string(antwortName[info.param]); });

namespace {

class TheCancelledEndOfAStoppedRun : public EndeLauf<Familie> {
protected:
    const Familie& familie() const override { return GetParam(); }
};

} // namespace

// The run stopped from the run menu, the end cancelled (the port closed):
// "Fortsetzung" starts the interface again, opening the port, and powers
// the track.
TEST_P(TheCancelledEndOfAStoppedRun, ContinueStartsTheInterfaceAgain)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    G().Daten_Geaendert = 0;
    menue("AblMen_2");
    ASSERT_TRUE(kommt(aus(), 0)) << "no off of the stop: " << text(frames());
    port.answerModal(QStringLiteral("frmEnde"), [] { frmEnde().sevEnde[Abbruch].click(); });
    menue("DatMen_9");
    EXPECT_EQ(port.unmet(), QString());
    ASSERT_FALSE(frmKVL().trfCom.portOpen());

    const size_t vorFortsetzung = frames().size();
    menue("AblMen_1");
    EXPECT_TRUE(frmKVL().trfCom.portOpen()) << "the port stayed closed";
    EXPECT_TRUE(kommt(go(), vorFortsetzung)) << "no GO after the cancel: " << text(frames());
    EXPECT_EQ(port.unmet(), QString());
}

INSTANTIATE_TEST_SUITE_P(Stations, TheCancelledEndOfAStoppedRun,
                         ::testing::Values(xpressNetFamilie, p50xFamilie, dimaxFamilie),
                         [](const auto& info) { return std::string(info.param.station.name); });

namespace {

class TheCheckPointEnd : public EndeLauf<Familie> {
protected:
    const Familie& familie() const override { return GetParam(); }
};

} // namespace

// The check point's loco stops go out after the end's own off, for the
// station to keep the locos stopped at its next power-on; the off follows
// them once more, so that it is the last frame the station got. The loco
// was driven backwards (its direction field -1), and the track is reported
// off: its stop goes all the same.
TEST_P(TheCheckPointEnd, SendsTheOffAsItsLastFrame)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    G().Lok_Tab(3).Fahrtrichtung = -1;
    G().Lok_Tab(3).Fahrstufe = 10;
    endeBereit();
    ASSERT_FALSE(HasFatalFailure());

    size_t vorAntwort = 0;
    port.answerModal(QStringLiteral("frmEnde"), [&] {
        vorAntwort = frames().size();
        // The track reported off meanwhile: the stops go all the same.
        G().Betriebs_Flags[1] = -1;
        frmEnde().sevEnde[Checkpoint].click();
    });
    menue("DatMen_9");
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_FALSE(frmKVL().trfCom.portOpen());
    const std::vector<QString> alle = frames();
    bool stopp = false;
    for (size_t i = vorAntwort; i < alle.size(); ++i)
        stopp = stopp || alle[i].startsWith(QString::fromLatin1(GetParam().lokStopp));
    ASSERT_TRUE(stopp) << "no loco stop of the check-point end: " << text(alle);
    EXPECT_EQ(alle.back().toStdString(), aus().toStdString()) << text(alle);
}

INSTANTIATE_TEST_SUITE_P(Stations, TheCheckPointEnd, ::testing::Values(xpressNetFamilie, p50xFamilie, dimaxFamilie),
                         [](const auto& info) { return std::string(info.param.station.name); });

namespace {

class TheEndsHold : public EndeLauf<Familie> {
protected:
    const Familie& familie() const override { return GetParam(); }
};

} // namespace

// While the end dialog stands, nothing starts the interface again: neither a
// framing error on the port nor a decoder read that lost its answer. Either
// would send GO; the end's off stays the last power command.
TEST_P(TheEndsHold, RefusesTheStartsOfAPortErrorAndADecoderRead)
{
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    endeBereit();
    ASSERT_FALSE(HasFatalFailure());

    vb::SerialControl& com = frmKVL().trfCom;
    int rahmenFehler = 0;
    com.setOnComm([&] {
        const bool rahmen = com.commEvent() == vb::comEventFrame;
        frmKVL_trfCom_OnComm();
        if (rahmen)
            ++rahmenFehler;
    });
    port.answerModal(QStringLiteral("frmEnde"), [&] {
        ASSERT_TRUE(kommt(aus(), 0)) << "no off of the end: " << text(frames());
        ASSERT_TRUE(com.portOpen());
        com.reportLineEvent(vb::comEventFrame);
        EXPECT_TRUE(sim::waitUntil([&] { return rahmenFehler > 0; }, 5000)) << "the framing error was not handled";
        const int16_t lesemodus = G().CV_Lesemodus;
        G().CV_Lesemodus = -1;
        int16_t antwort = 0;
        Fehler_Melden(26027, 0, 0, QString(), antwort);
        G().CV_Lesemodus = lesemodus;
        frmEnde().sevEnde[Abbruch].click();
    });
    menue("DatMen_9");
    com.setOnComm(frmKVL_trfCom_OnComm);
    EXPECT_EQ(port.unmet(), QString());
    ausBleibtLetztes(frames());
}

INSTANTIATE_TEST_SUITE_P(Stations, TheEndsHold, ::testing::Values(xpressNetFamilie, p50xFamilie, dimaxFamilie),
                         [](const auto& info) { return std::string(info.param.station.name); });

} // namespace kvl::test
