// The menu tree of the main window: captions in both languages, shortcuts,
// initial check marks, visibility and enabled state, and which items the
// view lets the user choose.

#include "mainwindow_fixture.h"

#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "kvl2001/services/window_registry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kvl::test {

namespace {

// Compares a table of expected menu rows first with the controls of the main window, then with the
// Qt actions the view builds from them. A row names a control array and an index; item() turns
// that pair into the live control, pruefeBaum() compares it with the row in one language, and the
// view test finds the matching action by the control's name. All of them work on global state, so
// the printer hooks are set in SetUp() before starten() brings the menu into the state the table
// describes.
struct Punkt {
    const char* array;
    // -1 marks a top-level menu, which is a single control and no array element.
    int index;
    const char* de; // "-" separator
    const char* en;
    // Written as QKeySequence::fromString() reads it; an empty string stands for no shortcut.
    const char* shortcut;
    bool checked;
    // Independent of enabled: DatMen(5) is expected hidden and enabled at the same time, so
    // neither flag can be derived from the other.
    bool visible;
    bool enabled;
};

// Returns a reference to the control itself, so a caller that looks it up again after a click sees
// the changed state.
vb::Control& item(const char* array, int index)
{
    FrmKVL& f = frmKVL();
    const QString a = QString::fromLatin1(array);
    for (vb::ControlArray* arr : {&f.DatMen, &f.EinlMen, &f.SichMen, &f.chkpMen, &f.MyFiles, &f.MySchedules,
                                  &f.AblMen, &f.DokMen, &f.OptMen, &f.HilfeMen})
        if (arr->name() == a)
            return (*arr)[index];
    // The top-level menus are matched by name alone; the index is not used for them.
    for (vb::Control* t : {&f.MenDat, &f.MenAbl, &f.MenDok, &f.MenOpt, &f.MenHilfe})
        if (t->name() == a)
            return *t;
    // A name in the table that fits no control ends the test with that name as the message,
    // instead of comparing a wrong control.
    throw std::runtime_error(array);
}

// As the start-up leaves them with a printer installed and schedule control
// off (the default settings).
const Punkt kBaum[] = {
    {"MenDat", -1, "Datei", "File", "", false, true, true},
    {"DatMen", 0, "&Neu", "&New", "Ctrl+N", false, true, true},
    {"DatMen", 1, "Erstellen/Verändern Gleisbild", "Define/Modify track layout", "F2", false, true, true},
    {"DatMen", 2, "Erstellen/Verändern &Loks", "Define/Modify &locomotives", "Ctrl+L", false, true, true},
    {"DatMen", 3, "-", "-", "", false, true, true},
    {"DatMen", 4, "Öffnen", "Open", "", false, true, true},
    {"EinlMen", 0, "KARVINDOL-Daten (kvl)", "KARVINDOL Data (kvl)", "", false, true, true},
    {"EinlMen", 1, "-", "-", "", false, true, true},
    {"EinlMen", 2, "Fahrplan-Daten (sfp)", "Schedule Data (sfp)", "", false, true, false},
    {"EinlMen", 3, "-", "-", "", false, true, true},
    {"EinlMen", 4, "Grafikfolie (bmp)", "Graphic folio (bmp)", "", false, true, true},
    {"DatMen", 5, "Speichern", "Save", "", false, false, true},
    {"DatMen", 6, "Speichern als...", "Save as...", "", false, true, false},
    {"SichMen", 0, "&KARVINDOL-Daten (kvl)", "&KARVINDOL Data (kvl)", "Ctrl+S", false, true, true},
    {"SichMen", 1, "-", "-", "", false, true, true},
    {"SichMen", 2, "Fahrplan-Daten (sfp)", "Schedule Data (sfp)", "", false, false, false},
    {"SichMen", 3, "Grafikbild-Ausgabe (bmp)", "Graphic picture output (bmp)", "", false, true, true},
    {"DatMen", 7, "Wiederanlauf", "Checkpoint", "", false, true, true},
    {"chkpMen", 0, "Checkpoint einlesen", "Checkpoint reading", "", false, true, true},
    {"chkpMen", 1, "-", "-", "", false, true, true},
    {"chkpMen", 2, "Checkpoint ausgeben", "Checkpoint writing", "", false, true, false},
    {"DatMen", 8, "-", "-", "", false, true, true},
    {"DatMen", 9, "Programm-&Ende", "Program &End", "Ctrl+E", false, true, true},
    {"MyFiles", 0, "-", "-", "", false, true, true},
    {"MyFiles", 1, "", "", "", false, true, true},
    {"MyFiles", 2, "", "", "", false, true, true},
    {"MyFiles", 3, "", "", "", false, true, true},
    {"MyFiles", 4, "", "", "", false, true, true},
    {"MySchedules", 0, "-", "-", "", false, false, true},
    {"MySchedules", 1, "", "", "", false, false, true},
    {"MySchedules", 4, "", "", "", false, false, true},
    {"MenAbl", -1, "Ablauf", "Processing", "", false, true, true},
    {"AblMen", 0, "Erst-Start", "Fist start", "F6", false, true, false},
    {"AblMen", 1, "Fortsetzung", "Continue", "F7", false, true, false},
    {"AblMen", 2, "Stop", "Stop", "", false, true, false},
    {"MenDok", -1, "Betriebsdaten", "Data", "", false, true, true},
    {"DokMen", 0, "Ansicht", "Display", "Ctrl+D", false, true, true},
    {"DokMen", 1, "Drucken", "Print", "Ctrl+P", false, true, true},
    {"DokMen", 2, "Systemdaten Lenz Digital plus", "System Data Lenz Digital plus", "", false, false, false},
    {"MenOpt", -1, "Optionen", "Options", "", false, true, true},
    {"OptMen", 0, "Sprache englisch", "Language German", "", false, true, true},
    {"OptMen", 1, "Neu-Zeichnen", "New drawing", "", false, true, true},
    {"OptMen", 2, "Anzeige &ToolTip", "Display &ToolTip", "Ctrl+T", true, true, true},
    {"OptMen", 3, "-", "-", "", false, true, true},
    {"OptMen", 4, "Initialisierungs-Parameter", "Initialization Parameter", "Ctrl+I", false, true, true},
    {"OptMen", 5, "Farb-Parameter", "Color Parameter", "", false, true, true},
    {"OptMen", 6, "Uhrzeit-Steuerungen", "Controlling by Timer", "", false, true, true},
    {"OptMen", 7, "Lokverfolgung", "Locomotive tracking", "", false, true, true},
    {"OptMen", 8, "Doppeltraktion", "Double traction/heading", "", false, true, false},
    {"OptMen", 9, "Programmieren Lokdecoder", "Programming loco decoder", "", false, true, true},
    {"OptMen", 10, "Umrechnung von Kontaktnummern LGB -> DIMAX", "Tool to convert contact numbers LGB -> DIMAX", "", false, false, true},
    {"MenHilfe", -1, "Hilfe", "Help", "", false, true, true},
    {"HilfeMen", 0, "Hilfe-Index   F1", "Help index   F1", "", false, true, true},
    {"HilfeMen", 1, "&Info", "&Info", "", false, true, true},
};

} // namespace

class MenuTreeTest : public MainWindowTest {
protected:
    // The base set-up goes first because it resets the main-window hooks; printer hooks assigned
    // before it would be lost. The tests call starten() themselves, so that they can create a view
    // beforehand.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        mainWindowHooks().Drucker_Schrift = [] { return DruckerSchrift{QStringLiteral("Arial"), 10.0f}; };
    }

    // Uses EXPECT throughout, so one run reports each row that differs, labelled for example
    // "DatMen(2)". Just the caption depends on the language; the shortcut and the three flags must
    // be the same in both.
    void pruefeBaum(bool deutsch)
    {
        for (const Punkt& p : kBaum) {
            const vb::Control& c = item(p.array, p.index);
            const std::string wo = std::string(p.array) + "(" + std::to_string(p.index) + ")";
            // The captions hold umlauts, as in "Öffnen", and are decoded as UTF-8; the shortcuts
            // are plain ASCII, for which Latin-1 is enough.
            EXPECT_EQ(c.caption(), QString::fromUtf8(deutsch ? p.de : p.en)) << wo;
            EXPECT_EQ(c.extra(QStringLiteral("Shortcut")).toString(), QString::fromLatin1(p.shortcut)) << wo;
            EXPECT_EQ(c.checked(), p.checked) << wo;
            EXPECT_EQ(c.visible(), p.visible) << wo;
            EXPECT_EQ(c.enabled(), p.enabled) << wo;
        }
    }
};

// The third pass shows that switching back restores the German captions and that two switches
// leave no shortcut or flag changed.
TEST_F(MenuTreeTest, GermanAtStartEnglishAfterSwitchGermanAgain)
{
    starten();
    pruefeBaum(true);
    // The caption names the language the click leads to: "Sprache englisch" while German is
    // active, "Language German" while English is. The same item therefore gives "E" on the first
    // click and "D" on the second.
    frmKVL().OptMen[0].click();
    EXPECT_EQ(G().Sprache, QStringLiteral("E"));
    pruefeBaum(false);
    frmKVL().OptMen[0].click();
    EXPECT_EQ(G().Sprache, QStringLiteral("D"));
    pruefeBaum(true);
}

TEST_F(MenuTreeTest, ViewOffersOnlyItemsWhoseActionIsBuilt)
{
    // The view exists before the start-up runs, so its actions have to follow the changes the
    // start-up makes to the controls.
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    // Counts the rows really compared, so that a loop skipping too much cannot pass unnoticed. The
    // table has 40 rows that are neither separators nor top-level menus.
    int geprueft = 0;
    for (const Punkt& p : kBaum) {
        // Top-level menus and separators offer nothing to choose, so the rule about built actions
        // does not apply to them.
        if (p.index < 0 || QLatin1String(p.de) == QLatin1String("-"))
            continue;
        const vb::Control& c = item(p.array, p.index);
        auto* a = view.findChild<QAction*>(c.name());
        // ASSERT instead of EXPECT, because the pointer is dereferenced in the lines below.
        ASSERT_NE(a, nullptr) << c.name().toStdString();
        // An item with a submenu only opens it and needs no action of its own, so it may be
        // enabled without being built. For DatMen(5) the control is enabled but hidden: true &&
        // false gives a disabled action, whatever is built.
        const bool submenu = a->menu() != nullptr;
        const bool gebaut = Menue_Aktion_Gebaut(QString::fromLatin1(p.array), p.index);
        // A hidden action cannot be chosen either.
        EXPECT_EQ(a->isEnabled(), c.enabled() && c.visible() && (submenu || gebaut)) << c.name().toStdString();
        EXPECT_EQ(a->isVisible(), p.visible) << c.name().toStdString();
        EXPECT_EQ(a->text(), c.caption()) << c.name().toStdString();
        // Compared as key sequences, not as text, so a different spelling of the same keys would
        // not count as a difference.
        EXPECT_EQ(a->shortcut(), QKeySequence::fromString(QString::fromLatin1(p.shortcut)));
        EXPECT_EQ(a->isChecked(), p.checked);
        ++geprueft;
    }
    EXPECT_GT(geprueft, 30);
    // Built: among others the language and tool-tip switches and New.
    EXPECT_TRUE(view.findChild<QAction*>(QStringLiteral("OptMen_0"))->isEnabled());
    EXPECT_TRUE(view.findChild<QAction*>(QStringLiteral("OptMen_2"))->isEnabled());
    EXPECT_TRUE(view.findChild<QAction*>(QStringLiteral("DatMen_0"))->isEnabled());
    // The loco editor's item, once its window has registered.
    EXPECT_TRUE(view.findChild<QAction*>(QStringLiteral("DatMen_2"))->isEnabled());

    // Choosing the tool-tip item in the view runs its handler, which moves the mark.
    view.findChild<QAction*>(QStringLiteral("OptMen_2"))->trigger();
    // The table expects the mark set at start, so one trigger must clear it in three places: the
    // control, the view's action and the global flag.
    EXPECT_FALSE(frmKVL().OptMen[2].checked());
    EXPECT_FALSE(view.findChild<QAction*>(QStringLiteral("OptMen_2"))->isChecked());
    EXPECT_EQ(G().ToolTip_Ein, 0);
}

TEST_F(MenuTreeTest, ItemShowingAWindowIsChoosableOnceTheWindowRegisters)
{
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    const QString fenster = QStringLiteral("frmTestFenster");
    // Ties the item to a window name before such a window is registered. From here on, whether
    // DokMen(1) counts as built depends on the registry, as the checks before and after
    // Fenster_Anmelden() show.
    Menue_Fenster_Zuordnen(QStringLiteral("DokMen"), 1, fenster);
    auto* a = view.findChild<QAction*>(QStringLiteral("DokMen_1"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(Menue_Aktion_Gebaut(QStringLiteral("DokMen"), 1));
    EXPECT_FALSE(Fenster_Zeigen(fenster, true));

    // Collects the modal argument of each call that reaches the window.
    std::vector<bool> gezeigt;
    // The callback refers to the local gezeigt, so it must be out of the registry again before
    // this test returns.
    Fenster_Anmelden(fenster, [&gezeigt](bool modal) { gezeigt.push_back(modal); });
    EXPECT_TRUE(Menue_Aktion_Gebaut(QStringLiteral("DokMen"), 1));
    // The action was fetched before the registration and is not looked up again: the existing
    // action has to take over the control's enabled state.
    EXPECT_EQ(a->isEnabled(), frmKVL().DokMen[1].enabled());
    EXPECT_TRUE(Fenster_Zeigen(fenster, true));
    EXPECT_TRUE(Fenster_Zeigen(fenster, false));
    // Two entries, not three: the attempt made before the registration returned false and left no
    // trace here.
    EXPECT_EQ(gezeigt, (std::vector<bool>{true, false}));

    // Leave the registry as other tests expect it.
    Fenster_Anmelden(fenster, {});
    EXPECT_FALSE(Menue_Aktion_Gebaut(QStringLiteral("DokMen"), 1));
}

} // namespace kvl::test
