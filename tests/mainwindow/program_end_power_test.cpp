// The end dialog ("Beendigung") never leaves the track powered: a station
// simulated on a pseudo-terminal, the real main window view. Ctrl+E sends
// the end's own off; F9 in the dialog opens the emergency-stop window over
// it, whose F4 ends the stop without powering the track or reopening the
// port; whatever the dialog is answered, the off is the last power command
// the station got before the port closed. After a cancel F9 opens the
// stop's window with NOTAUS on the panel. The check-point end still sends
// its loco stops.

#include "emergency_off_fixture.h"

#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"

#include <string>
#include <tuple>

namespace kvl::test {

namespace {

using namespace notaus;

// The answers of the end dialog.
enum Antwort { Normal = 0, Checkpoint = 1, Sichern = 2, Abbruch = 3 };

struct Familie {
    Station station;
    const char* lokStopp;  // how a speed frame of loco 3 begins
};

const char* const antwortName[] = {"NormalEnd", "CheckPointEnd", "SaveAndEnd", "Cancel"};

class TheEndDialog : public NotausLauf, public ::testing::WithParamInterface<std::tuple<Familie, int>> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        // The link's state afresh: an end before leaves it as it ended.
        resetLinkDaten();
        stationAufbauen(std::get<0>(GetParam()).station);
    }
    void TearDown() override
    {
        resetDiensteHooks();
        Prozess_Status() = Abbruch_Status;
        NotausLauf::TearDown();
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
        sim::runEventsFor(200);
        station->clear();

        bool fensterImDialog = false;
        size_t vorAntwort = 0;
        port.answerModal(QStringLiteral("frmEnde"), [&] {
            port.answerModal(QStringLiteral("frmNotaus"), [&] {
                fensterImDialog = true;
                sim::runEventsFor(200);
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
        const std::vector<QString> befehle = leistung(alle);
        ASSERT_FALSE(befehle.empty()) << text(alle);
        EXPECT_EQ(befehle.back().toStdString(), aus().toStdString()) << "the track stays powered: " << text(alle);
        // Nothing powers the track after the end's own off.
        const std::ptrdiff_t endeAus = erster(alle, aus());
        ASSERT_GE(endeAus, 0) << text(alle);
        EXPECT_LT(erster(alle, go(), size_t(endeAus)), 0) << "GO inside the end: " << text(alle);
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
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, TheEndDialog,
                         ::testing::Combine(::testing::Values(Familie{xpressNet, "E4 "},
                                                              Familie{p50x, "58 80 03 00"}, Familie{dimax, "61 "}),
                                            ::testing::Values(Normal, Checkpoint, Sichern, Abbruch)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).station.name) + "_" +
                                    antwortName[std::get<1>(info.param)];
                         });

} // namespace kvl::test
