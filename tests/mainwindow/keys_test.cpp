// Keyboard commands of run mode: (key, modifiers, state) -> command.

#include "mainwindow_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/mainwindow/ctrl_watch.h"
#include "kvl2001/mainwindow/keys.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvl::test {

class KeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        starten();
        FrmKVL& f = frmKVL();
        // Run view with power on.
        for (int i : {3, 4}) {
            f.picTools[i].setVisible(true);
            f.picTools[i].setEnabled(true);
        }
        G().Betriebs_Flags[1] = 0;
        linkHooks().Lok_Waehlen = [this](int16_t n) { gewaehlt.push_back(n); };
        mainWindowHooks().Lok_Befehl = [this](int16_t lok, int16_t geschw, int16_t, int16_t art, int16_t, int16_t,
                                              float) {
            auftraege.push_back({lok, geschw});
            EXPECT_EQ(art, -99);
        };
        f.picFrei.onClick([this] { ++go; });
        f.picNothalt.onClick([this] { ++halt; });
    }

    void taste(int16_t code, int16_t shift = 0)
    {
        int16_t k = code;
        int16_t s = shift;
        Tasten_Befehl(k, s);
        letzteTaste = k;
    }

    void tippen(const char* ziffern)
    {
        for (const char* z = ziffern; *z; ++z)
            taste(static_cast<int16_t>(*z == '\n' ? 13 : *z));
    }

    std::vector<int16_t> gewaehlt;
    std::vector<std::pair<int16_t, int16_t>> auftraege;
    int go = 0;
    int halt = 0;
    int16_t letzteTaste = 0;
    vb::ScopedManualClock uhr;
};

TEST_F(KeysTest, TypedLocoNumbers)
{
    struct Fall {
        const char* name;
        int16_t maxLok;
        int16_t lokDaten;
        int16_t definiert; // loco defined besides 5
        const char* tasten;
        int16_t aktLok;
        std::vector<int16_t> gewaehlt;
        size_t auftraege;
    };
    const Fall faelle[] = {
        {"two digits select 73", 80, 0, 0, "73", 73, {73}, 1},
        {"99 beyond MaxLok clears", 80, 0, 0, "99", 5, {}, 0},
        {"undefined 42 keeps loco, still a job", 80, -1, 0, "42", 5, {}, 1},
        {"defined 42 is selected", 80, -1, 42, "42", 42, {42}, 1},
        {"1 Enter with three digits", 250, 0, 0, "1\n", 1, {1}, 1},
        {"Enter without digits", 250, 0, 0, "\n", 5, {}, 0},
        {"keypad digits", 80, 0, 0, "", 12, {12}, 1},
    };
    for (const Fall& fall : faelle) {
        auto& g = G();
        g.MaxLok = fall.maxLok;
        g.Lok_Tab.redimPreserve(std::max<int>(fall.maxLok, g.Lok_Tab.ubound()));
        for (int i = 0; i <= g.Lok_Tab.ubound(); ++i)
            g.Lok_Tab(i).Definiert = 0;
        g.AktLokNr = 5;
        FD().LokVorhanden = fall.lokDaten;
        if (fall.definiert)
            g.Lok_Tab(fall.definiert).Definiert = -1;
        gewaehlt.clear();
        auftraege.clear();
        tippen(fall.tasten);
        if (std::string(fall.name) == "keypad digits") {
            taste(96 + 1);
            taste(96 + 2);
        }
        EXPECT_EQ(g.AktLokNr, fall.aktLok) << fall.name;
        EXPECT_EQ(gewaehlt, fall.gewaehlt) << fall.name;
        EXPECT_EQ(auftraege.size(), fall.auftraege) << fall.name;
        EXPECT_EQ(HF().Ziffer_Zahl, 0) << fall.name;
    }
}

TEST_F(KeysTest, DigitsNeedPowerAndTheLocoBar)
{
    G().MaxLok = 80;
    G().Betriebs_Flags[1] = -1;
    tippen("7");
    EXPECT_EQ(HF().Ziffer_Zahl, 0);
    G().Betriebs_Flags[1] = 0;
    frmKVL().picTools[3].setVisible(false);
    tippen("7");
    EXPECT_EQ(HF().Ziffer_Zahl, 0);
}

// The Ctrl mark, from what the user does between Ctrl's press at the run's
// windows and the F4 after it: the program's own key watch hears every key
// and shortcut (here sent to it as Qt delivers them) and the presses the X
// server reports anywhere on the display, the handler Ctrl's press. Only
// Ctrl pressed and released alone turns F4 into route 4.
TEST_F(KeysTest, OnlyCtrlPressedAndReleasedAloneTurnsTheNextF4IntoARoute)
{
    QObject irgendwo;
    const auto senden = [&](QInputEvent&& e, uint32_t zeit) {
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(&irgendwo, &e);
    };
    // Qt hands a key to the window first, then to its control.
    QObject fenster;
    const auto zuDen = [&](QInputEvent&& e, uint32_t zeit) {
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(&fenster, &e);
        QCoreApplication::sendEvent(&irgendwo, &e);
    };
    // The left (L) or right (R) Ctrl key as Qt delivers it: its press asked
    // as a shortcut, then pressed at the window and at its control, which
    // hands it to the handler; its release (l, r) likewise.
    const auto strgDruck = [&](quint32 code, quint32 zeichen, uint32_t t) {
        zuDen(QKeyEvent(QEvent::ShortcutOverride, Qt::Key_Control, Qt::ControlModifier, code, zeichen, 0), t);
        zuDen(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, code, zeichen, 0), t);
        taste(17);
    };
    const auto strgLos = [&](quint32 code, quint32 zeichen, uint32_t t) {
        zuDen(QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, code, zeichen, 0), t);
    };
    constexpr quint32 kLinks = 37, kControlL = 0xffe3, kRechts = 105, kControlR = 0xffe4;
    std::unique_ptr<StrgWache> wache;
    // One step each, at the window system's time given: C Ctrl's press
    // (through the watch to the handler), c its release, L l and R r the
    // left and the right Ctrl key's press and release, N a key with Ctrl
    // held (asked as a shortcut, then pressed: Ctrl+N, Ctrl+D, Ctrl+Left), 1
    // a digit without it, F7 and F2 taken by their menu shortcuts, M a mouse
    // press, W a wheel step on a window of the program, P a press anywhere
    // as the X server reports it: ahead of the keys Qt still has to hand out.
    const std::map<std::string, std::function<void(uint32_t)>> schritte{
        {"C",
         [&](uint32_t t) {
             senden(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier), t);
             taste(17);
         }},
        {"c", [&](uint32_t t) { senden(QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier), t); }},
        {"L", [&](uint32_t t) { strgDruck(kLinks, kControlL, t); }},
        {"l", [&](uint32_t t) { strgLos(kLinks, kControlL, t); }},
        {"R", [&](uint32_t t) { strgDruck(kRechts, kControlR, t); }},
        {"r", [&](uint32_t t) { strgLos(kRechts, kControlR, t); }},
        {"N",
         [&](uint32_t t) {
             senden(QKeyEvent(QEvent::ShortcutOverride, Qt::Key_N, Qt::ControlModifier), t);
             senden(QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier), t);
         }},
        {"1", [&](uint32_t t) { senden(QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier), t); }},
        {"F7",
         [&](uint32_t) {
             QShortcutEvent e(QKeySequence(Qt::Key_F7), 0);
             QCoreApplication::sendEvent(&irgendwo, &e);
         }},
        {"F2",
         [&](uint32_t) {
             QShortcutEvent e(QKeySequence(Qt::Key_F2), 0);
             QCoreApplication::sendEvent(&irgendwo, &e);
         }},
        {"M",
         [&](uint32_t t) {
             senden(QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                Qt::LeftButton, Qt::ControlModifier),
                    t);
         }},
        {"W",
         [&](uint32_t t) {
             senden(QWheelEvent(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                                Qt::ControlModifier, Qt::NoScrollPhase, false),
                    t);
         }},
        {"P", [&](uint32_t t) { wache->druckGemeldet(t); }},
    };
    struct Schritt {
        std::string was;
        uint32_t zeit = 0;
    };
    struct Fall {
        const char* name;
        std::vector<Schritt> tun;
        bool route;
    };
    const Fall faelle[] = {
        {"Ctrl alone", {{"C"}, {"c"}}, true},
        {"Ctrl+N", {{"C"}, {"N"}, {"c"}}, false},
        {"Ctrl alone, then Ctrl+N", {{"C"}, {"c"}, {"C"}, {"N"}, {"c"}}, false},
        {"Ctrl+N, the box's Ctrl held past its release, then Ctrl alone", {{"C"}, {"N"}, {"c"}, {"C"}, {"c"}}, true},
        {"Ctrl alone, then a digit", {{"C"}, {"c"}, {"1"}}, true},
        {"Ctrl alone, then F7 taken by its menu shortcut", {{"C"}, {"c"}, {"F7"}}, false},
        {"Ctrl alone, then F2 taken by its menu shortcut", {{"C"}, {"c"}, {"F2"}}, true},
        {"Ctrl held through a mouse press", {{"C"}, {"M"}, {"c"}}, false},
        {"Ctrl held through a wheel step", {{"C"}, {"W"}, {"c"}}, false},
        {"a press elsewhere while Ctrl is held", {{"C", 100}, {"P", 150}, {"c", 200}}, false},
        {"a press elsewhere between Ctrl's press and release, reported before both",
         {{"P", 150}, {"C", 100}, {"c", 200}},
         false},
        {"a press elsewhere before Ctrl's press, reported with it", {{"P", 50}, {"C", 100}, {"c", 200}}, true},
        {"a press elsewhere after Ctrl's release, reported before it", {{"P", 250}, {"C", 100}, {"c", 200}}, true},
        {"Ctrl released where its press was not heard", {{"c"}}, false},
        {"Ctrl's press heard, not yet released", {{"C"}}, false},
        // The two Ctrl keys make one hold, from the first press to the last
        // release.
        {"the two Ctrl keys with nothing between", {{"L"}, {"R"}, {"r"}, {"l"}}, true},
        {"the two Ctrl keys released in the order pressed", {{"L"}, {"R"}, {"l"}, {"r"}}, true},
        {"the left Ctrl held through a wheel step, the right one pressed and released",
         {{"L"}, {"W"}, {"R"}, {"r"}, {"l"}},
         false},
        {"a press elsewhere while the left Ctrl is held, before the right one's press",
         {{"L", 100}, {"P", 150}, {"R", 200}, {"r", 250}, {"l", 300}},
         false},
        {"a press elsewhere between the right Ctrl's release and the left one's",
         {{"L", 100}, {"R", 150}, {"r", 200}, {"P", 250}, {"l", 300}},
         false},
        {"the left Ctrl still held after the right one's release", {{"L"}, {"R"}, {"r"}}, false},
        {"the left Ctrl pressed anew, its release gone to another program, a press elsewhere before",
         {{"L", 100}, {"P", 150}, {"L", 200}, {"l", 250}},
         true},
    };
    auto& g = G();
    g.FSt_Kopf(4).Definiert = -1;
    g.FSt_Kopf(4).FStNr = 4;
    for (const Fall& fall : faelle) {
        wache = std::make_unique<StrgWache>(nullptr);
        HF().Strg_Taste = 0;
        HF().Strg_Allein = false;
        g.FSt_Kopf(4).Aktiv = 0;
        frmKVL().slbAblaufMeldung.setCaption(QString());
        go = 0;
        for (const Schritt& s : fall.tun)
            schritte.at(s.was)(s.zeit);
        taste(115);
        EXPECT_EQ(g.FSt_Kopf(4).Aktiv, fall.route ? -1 : 0) << fall.name;
        EXPECT_EQ(go, fall.route ? 0 : 1) << fall.name;
        if (fall.route) {
            EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(
                QStringLiteral("Fahrstr. 4ausgelöst (0 Schaltungen)")))
                << fall.name;
        }
        // F4 ended the mark: the next F4 is GO.
        go = 0;
        taste(115);
        EXPECT_EQ(go, 1) << fall.name;
    }
}

TEST_F(KeysTest, FunctionKeyRoutesByModifier)
{
    struct Fall { int16_t taste, shift, route; };
    const Fall faelle[] = {{123, 1, 22}, {112, 1, 11}, {123, 2, 12}, {112, 2, 1}};
    for (const Fall& fall : faelle) {
        auto& g = G();
        g.FSt_Kopf(fall.route).Definiert = -1;
        g.FSt_Kopf(fall.route).FStNr = fall.route;
        g.FSt_Kopf(fall.route).Aktiv = 0;
        taste(fall.taste, fall.shift);
        EXPECT_EQ(g.FSt_Kopf(fall.route).Aktiv, -1) << fall.taste << "/" << fall.shift;
        g.FSt_Kopf(fall.route).Aktiv = 0;
    }
}

TEST_F(KeysTest, CtrlF12IsTheContactTestOnlyWhileItIsOn)
{
    auto& g = G();
    g.FSt_Kopf(12).Definiert = -1;
    taste(123, 6); // Ctrl+Alt: contact test on
    EXPECT_EQ(g.KTest_Ein, -1);
    taste(123, 4); // Alt: off
    EXPECT_EQ(g.KTest_Ein, 0);
    taste(123, 2);
    EXPECT_EQ(g.FSt_Kopf(12).Aktiv, -1);
}

TEST_F(KeysTest, SpaceHaltsOnlyWithTheButtonEnabledAndIsAlwaysUsedUp)
{
    FrmKVL& f = frmKVL();
    f.picNothalt.setEnabled(false);
    taste(32);
    EXPECT_EQ(halt, 0);
    EXPECT_EQ(letzteTaste, 0);
    f.picNothalt.setEnabled(true);
    taste(32);
    EXPECT_EQ(halt, 1);
    f.picTools[4].setVisible(false);
    taste(32);
    EXPECT_EQ(halt, 1);
}

TEST_F(KeysTest, SpeedStepsKeepToTheLocosLimits)
{
    struct Fall { int16_t taste; int16_t vorher, min, max; int16_t nachher; };
    const Fall faelle[] = {
        {38, 0, 1, 14, 1},   // Up on a stopped loco with minimum 1
        {40, 1, 1, 14, 0},   // Down at the minimum stops
        {39, 14, 1, 14, 14}, // Right at the maximum stays
        {37, 5, 1, 14, 4},
        {34, 3, 2, 14, 0},   // Page Down below the minimum stops
        {33, 12, 1, 14, 14}, // Page Up capped
    };
    for (const Fall& fall : faelle) {
        auto& g = G();
        frmKVL().lblLokNr.setCaption(QStringLiteral("3"));
        g.AktLokNr = 3;
        Lok_Satz& l = g.Lok_Tab(3);
        l.Fahrstufe = fall.vorher;
        l.MinStufe = fall.min;
        l.MaxStufe = fall.max;
        taste(fall.taste);
        EXPECT_EQ(l.Fahrstufe, fall.nachher) << fall.taste << " from " << fall.vorher;
    }
}

TEST_F(KeysTest, ASecondKeyWhileOneIsHandledIsIgnored)
{
    HF().Taste_Aktiv = -1;
    taste(115);
    EXPECT_EQ(go, 0);
    HF().Taste_Aktiv = 0;
    taste(115);
    EXPECT_EQ(go, 1);
}

// A key the Ctrl mark is for, typed while a key's command runs, is ignored
// but uses the mark up: the F4 after it is GO, not route 4.
TEST_F(KeysTest, AMarkedKeyWhileOneIsHandledSpendsTheMark)
{
    auto& g = G();
    g.FSt_Kopf(4).Definiert = -1;
    g.FSt_Kopf(4).FStNr = 4;
    for (int16_t k : {115, 117, 118, 119, 121, 122, 123}) {
        HF().Strg_Taste = 17;
        HF().Taste_Aktiv = -1;
        taste(k);
        HF().Taste_Aktiv = 0;
        go = 0;
        taste(115);
        EXPECT_EQ(go, 1) << k;
        EXPECT_EQ(g.FSt_Kopf(4).Aktiv, 0) << k;
        g.FSt_Kopf(4).Aktiv = 0;
    }
}

TEST_F(KeysTest, F10JumpsTheModelClockToTheNextEntryOnTheNextDay)
{
    auto& g = G();
    int ticks = 0;
    g.UhrSt_Zeit(2).Zeit = 6 * 3600.0f;
    mainWindowHooks().UhrSt_naechste = [](int16_t& e) { e = 2; };
    mainWindowHooks().Modellzeit_Tick = [&] { ++ticks; };
    FD().Modellzeit = 22 * 3600.0f;
    taste(121);
    EXPECT_EQ(FD().Modellzeit, 6 * 3600.0f + 86400.0f);
    EXPECT_EQ(ticks, 1);
    mainWindowHooks().UhrSt_naechste = [](int16_t& e) { e = -1; };
    taste(121);
    EXPECT_EQ(ticks, 1);
}

} // namespace kvl::test

namespace kvl::test {

TEST_F(KeysTest, CtrlArrowsChangeDirectionByStation)
{
    struct Fall { int16_t system; int16_t taste; int16_t richtung; int knopf; };
    const Fall faelle[] = {
        {1, 39, 1, 1},   // 6050 family: always the panel's change
        {5, 37, -1, 1},
        {9, 39, -1, 2},  // XpressNet: right turns a backward loco
        {9, 39, 1, 0},   // already forward
        {9, 37, 1, 1},   // left/up/down turn a forward loco
        {9, 40, -1, 0},
        {11, 39, -1, 0}, // DIMAX: no change
    };
    for (const Fall& fall : faelle) {
        auto& g = G();
        g.DigSysNr = fall.system;
        frmKVL().lblLokNr.setCaption(QStringLiteral("3"));
        g.Lok_Tab(3).Fahrtrichtung = fall.richtung;
        int knopf = 0;
        frmKVL().picUmschalt.events.MouseUp = [&](int16_t& b, int16_t&, float&, float&) { knopf = b; };
        taste(fall.taste, 2);
        EXPECT_EQ(knopf, fall.knopf) << fall.system << "/" << fall.taste;
    }
}

TEST_F(KeysTest, EndStopsTheLocoOfThePanelThroughASpeedJob)
{
    frmKVL().lblLokNr.setCaption(QStringLiteral("7"));
    taste(35);
    ASSERT_EQ(auftraege.size(), 1u);
    EXPECT_EQ(auftraege[0], (std::pair<int16_t, int16_t>{7, 0}));
    EXPECT_EQ(G().AktLokNr, 7);
    frmKVL().picTools[3].setVisible(false);
    taste(35);
    EXPECT_EQ(auftraege.size(), 1u);
}

} // namespace kvl::test
