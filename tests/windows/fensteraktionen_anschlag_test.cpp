// One press per key stroke, through the X server, without losing a press:
// Space typed as two strokes whose second press the program reads before it
// has handled the first stroke's release (typed while its event loop stands,
// held at the first key it reads) presses the focused button twice, as two
// strokes typed 5 ms apart do, and as two strokes do whose events share one
// millisecond of the X server's (typed as fast as xdotool types, or the
// events measured so sent to the window): KVLEdit's "Löschen Zeile" deletes
// two lines, a Kvl_Conv checkbox toggles twice. Space held a second (the
// X server's own repeat, or such events sent) presses once.

#include "fensteraktionen.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"
#include "tasten_wiederholung.h"
#include "tasten_zaehler.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "platform/scripted_ui_port.h"
#include "tests/sim/wait.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace kvl::forms_test {

namespace {

enum class Art { Gehalten, Schnell, EineMillisekunde, Gesendet, Festgehalten, FestgehaltenGesendet };

const Art arten[] = {Art::Gehalten,    Art::Schnell,     Art::EineMillisekunde,
                     Art::Gesendet,    Art::Festgehalten, Art::FestgehaltenGesendet};

const char* name(Art art)
{
    switch (art) {
    case Art::Gehalten: return "held between the strokes";
    case Art::Schnell: return "5 ms apart";
    case Art::EineMillisekunde: return "in one millisecond";
    case Art::Gesendet: return "the measured events sent";
    case Art::Festgehalten: return "one stroke held a second";
    case Art::FestgehaltenGesendet: return "one stroke held, its events sent";
    }
    return "";
}

// The presses the strokes make.
int druecke(Art art) { return art == Art::Festgehalten || art == Art::FestgehaltenGesendet ? 1 : 2; }

// Strokes as fast as xdotool types them share a millisecond often, not
// always: rounds are typed until this many have.
constexpr int kRundenGelaufen = 3;
constexpr int kRundenHoechstens = 30;

// Key events of Space sent to the window, with times of the last second
// (none later than the X server's time now, which a later request of the
// program may use): press or release, milliseconds after the first. The
// program reads them as it reads any key's events.
struct Gesendet {
    bool druck;
    uint32_t nach;
};
void senden(const QWidget* fenster, std::initializer_list<Gesendet> folge)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const TastenZaehler leer(XK_space);
    const uint32_t t = serverZeit(c) - 1000;
    const auto ziel = xcb_window_t(fenster->winId());
    for (const Gesendet& f : folge) {
        xcb_key_press_event_t e{};
        e.response_type = f.druck ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = leer.code();
        e.time = t + f.nach;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        e.event = ziel;
        e.child = XCB_NONE;
        e.same_screen = 1;
        xcb_send_event(c, 0, ziel, f.druck ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&e));
    }
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// The X events of the last round typed in one millisecond, with their
// times, as the test's own connection saw them.
std::string zeiten;

// Two strokes of Space. Held: the first stroke's press read stops the
// program's event loop; meanwhile its release and the second press are
// typed, and the loop goes on once the X server has taken them (the test's
// own connection saw them), so the program reads both before it delivers
// the first release; the second release comes after. Quick: `key --delay 5
// space space`, no hold. In one millisecond: `key --delay 0 space space`;
// the round counts as run only where the second press has the time of the
// release the server gave before it, as the test's own connection saw them.
// Sent: the measured events. Held a second: one stroke, the X server
// repeating it; or its events sent. Whether the round ran.
bool zweiStriche(Art art, const QWidget* fenster)
{
    switch (art) {
    case Art::Schnell:
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("space"),
                 QStringLiteral("space")});
        return true;
    case Art::Gesendet:
        // The events measured where two strokes pressed nothing: xdotool's
        // release before each press, the second stroke in the millisecond
        // of the first stroke's release.
        senden(fenster, {{false, 0}, {true, 0}, {false, 1}, {false, 1}, {true, 1}, {false, 1}});
        return true;
    case Art::FestgehaltenGesendet:
        // A held key as the server repeats it where it grants detectable
        // repeats (presses alone), xdotool's release before its press.
        senden(fenster, {{false, 0}, {true, 0}, {true, 660}, {true, 700}, {true, 740}, {false, 760}});
        return true;
    case Art::Festgehalten: {
        EXPECT_TRUE(tastenWiederholungEin()) << "the X server's key repeat";
        TastenZaehler zaehler(XK_space);
        xdotool({QStringLiteral("keydown"), QStringLiteral("space")});
        sim::runEventsFor(1000);
        xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
        EXPECT_TRUE(bis([&] { return zaehler.losgelassen > 0; })) << "the release never came";
        EXPECT_GE(zaehler.zahl, 5) << "the X server did not repeat the held key";
        return true;
    }
    case Art::EineMillisekunde: {
        RoheTasten roh;
        EXPECT_TRUE(roh.da()) << "no input extension";
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("space"),
                 QStringLiteral("space")});
        EXPECT_TRUE(roh.losgelassenNach(2)) << "the X server took not both strokes";
        zeiten.clear();
        for (const RoheTasten::Roh& r : roh.folge)
            zeiten += (r.druck ? " P " : " R ") + std::to_string(r.zeit);
        int druck = 0;
        for (size_t i = 0; i < roh.folge.size(); ++i)
            if (roh.folge[i].druck && ++druck == 2)
                return i > 0 && !roh.folge[i - 1].druck && roh.folge[i - 1].zeit == roh.folge[i].zeit;
        return false;
    }
    case Art::Gehalten:
        break;
    }
    RoheTasten roh;
    EXPECT_TRUE(roh.da()) << "no input extension";
    bool gehalten = false;
    bool genommen = false;
    {
        HalteHier halt(QStringLiteral("keys-read"), [&](const char*) {
            gehalten = true;
            xdotool({QStringLiteral("keyup"), QStringLiteral("space"), QStringLiteral("keydown"),
                     QStringLiteral("space")});
            genommen = roh.ereignisse(3);
        });
        xdotool({QStringLiteral("keydown"), QStringLiteral("space")});
        EXPECT_TRUE(bis([&] { return gehalten; })) << "the program read no key: " << tastenText();
    }
    EXPECT_TRUE(genommen) << "the X server took not all keys typed during the hold";
    xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
    return true;
}

// The failures the running test has had so far.
int fehler() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// The strokes on the button, its window active and the button focused
// first; the program has handled them all once it returns. Whether the
// round ran.
bool zweiStricheAuf(QWidget* fenster, QWidget* knopf, Art art)
{
    const int vorher = fehler();
    wmctrlAktivieren(fenster);
    knopf->setFocus();
    EXPECT_TRUE(bis([&] { return xFokus() == fenster->winId() && knopf->hasFocus(); }))
        << "before the keys: " << tastenText();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    if (fehler() > vorher)
        return false;
    const bool lief = zweiStriche(art, fenster);
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    return lief;
}

// Runs `runde` (which sets up a round, types it and checks it) once, or
// for strokes in one millisecond until enough rounds have run: each that
// ran must hold, and one at least has to run.
template<class Runde>
void runden(Art art, Runde runde)
{
    int gelaufen = 0;
    const int ziel = art == Art::EineMillisekunde ? kRundenGelaufen : 1;
    for (int i = 0; i < kRundenHoechstens && gelaufen < ziel; ++i) {
        const int vorher = fehler();
        if (runde())
            ++gelaufen;
        if (fehler() > vorher)
            return;
    }
    EXPECT_GT(gelaufen, 0) << "no round's strokes shared a millisecond in " << kRundenHoechstens;
}

} // namespace

TEST_F(FensterAktionen, TwoStrokesOfSpaceOnKVLEditsLoeschenZeileDeleteTwoLines)
{
    const auto [editor, liste] = kvleditGestartet();
    if (!liste)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    auto& g = kvledit::Glob();
    auto& f = kvledit::W().KVLEdit;
    auto* loeschen = editor->findChild<QPushButton*>(QStringLiteral("cmdLoe_Zei"));
    ASSERT_NE(loeschen, nullptr);
    int gedrueckt = 0;
    QObject::connect(loeschen, &QAbstractButton::clicked, loeschen, [&] { ++gedrueckt; });
    for (const Art art : arten) {
        SCOPED_TRACE(name(art));
        runden(art, [&] {
            for (int i = 1; i <= 4; ++i) {
                g.Zeilen_Tab[i] = QStringLiteral("* Zeile %1").arg(i);
                f.grdFahrpl.setTextMatrix(i, 1, g.Zeilen_Tab[i]);
            }
            f.grdFahrpl.setRow(1);
            gedrueckt = 0;
            const bool lief = zweiStricheAuf(editor, loeschen, art);
            if (!lief)
                return false;
            EXPECT_EQ(gedrueckt, druecke(art)) << tastenText() << (art == Art::EineMillisekunde ? zeiten : "");
            EXPECT_EQ(g.Zeilen_Tab[1], QStringLiteral("* Zeile %1").arg(druecke(art) + 1)) << "the first line now";
            return true;
        });
    }
}

TEST_F(FensterAktionen, TwoStrokesOfSpaceOnAKvlConvCheckboxToggleItTwice)
{
    starten(QStringLiteral("Kvl_Conv"));
    for (const Fenster_Eintrag& e : fenster())
        if (e.name == QLatin1String("frmConv"))
            e.oeffnen();
    ASSERT_TRUE(bis([] { return gezeigt(QStringLiteral("frmConv")) != nullptr; })) << "Kvl_Conv's window";
    QWidget* conv = gezeigt(QStringLiteral("frmConv"));
    bisPlatziert(conv);
    if (HasFatalFailure())
        return;
    QCheckBox* folie = nullptr;
    for (QCheckBox* c : conv->findChildren<QCheckBox*>())
        if (c->text().contains(QLatin1String("Grafik-Folie")))
            folie = c;
    ASSERT_NE(folie, nullptr) << "no checkbox \"Grafik-Folie\"";
    int umgeschaltet = 0;
    QObject::connect(folie, &QAbstractButton::toggled, folie, [&] { ++umgeschaltet; });
    for (const Art art : arten) {
        SCOPED_TRACE(name(art));
        runden(art, [&] {
            const bool vorher = folie->isChecked();
            umgeschaltet = 0;
            const bool lief = zweiStricheAuf(conv, folie, art);
            if (!lief)
                return false;
            EXPECT_EQ(umgeschaltet, druecke(art)) << tastenText() << (art == Art::EineMillisekunde ? zeiten : "");
            EXPECT_EQ(folie->isChecked(), druecke(art) == 2 ? vorher : !vorher);
            return true;
        });
    }
}

} // namespace kvl::forms_test
