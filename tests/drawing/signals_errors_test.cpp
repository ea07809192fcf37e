// The signal renderer's error tail: the report and what each answer does.

#include "signals_support.h"

#include "platform/scripted_ui_port.h"
#include "platform/vb_msgbox.h"

#include <limits>

namespace kvl::signal_test {
namespace {

using SignalErrorTail = SignalTest;

TEST_F(SignalErrorTail, AnswerDecidesHowTheRendererGoesOn)
{
    struct Fall {
        int fehler, antwort;
        Signal_Fehlerfolge folge;
    };
    const Fall faelle[] = {
        {9, vb::vbRetry, Signal_Fehlerfolge::Wiederholen},
        {9, vb::vbCancel, Signal_Fehlerfolge::Verlassen},
        {9, vb::vbAbort, Signal_Fehlerfolge::Verlassen},
        {9, vb::vbIgnore, Signal_Fehlerfolge::Verlassen},
        {420, vb::vbRetry, Signal_Fehlerfolge::Wiederholen},
        {420, vb::vbCancel, Signal_Fehlerfolge::Programmende},
        {420, vb::vbAbort, Signal_Fehlerfolge::Programmende},
        {420, vb::vbIgnore, Signal_Fehlerfolge::Verlassen},
        {480, vb::vbAbort, Signal_Fehlerfolge::Programmende},
        {480, vb::vbCancel, Signal_Fehlerfolge::Verlassen},
        {480, vb::vbIgnore, Signal_Fehlerfolge::Verlassen},
        {481, vb::vbAbort, Signal_Fehlerfolge::Verlassen},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Signal_Fehlerantwort(f.fehler, f.antwort), f.folge) << f.fehler << " " << f.antwort;
}

// Without its colour set the renderer fails at its first step (subscript
// out of range); the report offers Retry and Cancel and names the place.
TEST_F(SignalErrorTail, ReportsTheFailureAndLeavesOnCancel)
{
    G().SymFarben.erase();
    vb::ScriptedUiPort port;
    vb::ScopedUi use(port);
    port.answerMsgBox(vb::vbCancel);

    auto box = bild();
    box->setFillColor(0x123456);
    Signal_Zeichnen(*box, AnkerX, AnkerY, 10, 0, 0, 0);

    EXPECT_EQ(port.unmet(), "");
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Index außerhalb des gültigen Bereichs (9)\r\nZeichnen Symbol(Signal)"));
    EXPECT_EQ(port.last().style & 7, vb::vbRetryCancel);
    EXPECT_TRUE(gezeichnet(*box).empty());
    EXPECT_EQ(box->fillColor(), 0x123456u);
}

TEST_F(SignalErrorTail, RetryRunsTheFailingOperationAgain)
{
    G().SymFarben.erase();
    vb::ScriptedUiPort port;
    vb::ScopedUi use(port);
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);

    auto box = bild();
    Signal_Zeichnen(*box, AnkerX, AnkerY, 13, 3, 2, 0);
    EXPECT_EQ(port.unmet(), "");
    EXPECT_EQ(port.asked().size(), 3u);
}

// An anchor so far right that a point of the figure lies beyond the 32-bit
// range overflows (error 6) in the middle of the figure: the steps before it
// have run, the ones after it do not.
TEST_F(SignalErrorTail, AnchorBeyondTheCoordinateRangeIsAnOverflow)
{
    vb::ScriptedUiPort port;
    vb::ScopedUi use(port);
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);

    auto box = bild();
    zeichne(*box, 10, 0, 0); // the colour set of kind 10
    box->cls();
    box->setDrawWidth(1);
    // The mast and the foot reach x + 3; the edge line at the far end x + 4.
    Signal_Zeichnen(*box, std::numeric_limits<int32_t>::max() - 3, AnkerY, 10, 0, 0, 0);
    EXPECT_EQ(port.unmet(), "");
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.asked()[0].prompt, QStringLiteral("Überlauf (6)\r\nZeichnen Symbol(Signal)"));
    EXPECT_EQ(box->drawWidth(), 1); // the second pen change ran, the screen did not
    EXPECT_TRUE(gezeichnet(*box).empty());
}

} // namespace
} // namespace kvl::signal_test
