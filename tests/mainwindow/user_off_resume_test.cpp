// While the user's off stands no GO goes out but the user's own: a station
// simulated on a pseudo-terminal, the real main window view. The loco-data
// command run under the standing stop's window stops the run for itself and
// would resume it ("Fortsetzung", a GO); it leaves that resume to the stop's
// window, whose F4 resumes the run with one GO. A start of the interface
// from elsewhere (a decoder read that lost its answer) sends nothing
// meanwhile.

#include "emergency_off_fixture.h"

#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/services/error_handler.h"

#include <algorithm>
#include <string>

namespace kvl::test {

namespace {

using namespace notaus;

class TheUsersOff : public NotausLauf, public ::testing::WithParamInterface<Station> {
protected:
    void SetUp() override
    {
        NotausLauf::SetUp();
        stationAufbauen(GetParam());
    }
    size_t anzahl(const QString& frame, size_t ab) const
    {
        const std::vector<QString> alle = frames();
        return size_t(std::count(alle.begin() + std::ptrdiff_t(std::min(ab, alle.size())), alle.end(), frame));
    }
};

} // namespace

TEST_P(TheUsersOff, LeavesACommandsResumeToTheStopWindowsF4WithOneGo)
{
    FrmKVL& f = frmKVL();
    laufen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(kommt(go(), 0)) << "the run's start sent no GO: " << text(frames());
    const size_t nachStart = frames().size();

    size_t abBefehl = 0;
    bool gestopptUnterDemFenster = false;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        ASSERT_TRUE(kommt(aus(), nachStart)) << "no off of F9: " << text(frames());
        abBefehl = frames().size();
        // The loco-data command while the stop's window stands: its own
        // stop (an off) and its resume.
        frmKVL_DatMen_Click(2);
        EXPECT_TRUE(kommt(aus(), abBefehl)) << "no off of the command's stop: " << text(frames());
        // A decoder read that lost its answer starts the interface again.
        const int16_t lesemodus = G().CV_Lesemodus;
        G().CV_Lesemodus = -1;
        int16_t antwort = 0;
        Fehler_Melden(26027, 0, 0, QString(), antwort);
        G().CV_Lesemodus = lesemodus;
        gestopptUnterDemFenster = HF().Ablauf_Gestoppt == -1;
        fensterTaste(kF4);
    });
    taste(kF9);
    EXPECT_EQ(port.unmet(), QString()) << "no stop window";
    EXPECT_TRUE(gestopptUnterDemFenster) << "the command resumed the run under the user's off";
    ASSERT_TRUE(kommt(go(), abBefehl)) << "F4 gave no GO: " << text(frames());
    // F4 resumed the run as the command's resume would have.
    EXPECT_TRUE(sim::waitUntil([] { return HF().Ablauf_Gestoppt == 0 && !L().Start_Laeuft; }, 5000))
        << "the run stayed stopped after F4";
    EXPECT_TRUE(f.trmTimer1.enabled());
    EXPECT_EQ(anzahl(go(), abBefehl), 1u) << text(frames());
    EXPECT_FALSE(frmNotaus().visible());
}

INSTANTIATE_TEST_SUITE_P(Stations, TheUsersOff, ::testing::Values(xpressNet, dimax),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace kvl::test
