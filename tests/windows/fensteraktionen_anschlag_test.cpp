// One press per key stroke, through the X server, without losing a press:
// Space typed as two strokes whose second press the program reads before it
// has handled the first stroke's release (typed while its event loop stands,
// held at the first key it reads) presses the focused button twice, as two
// strokes typed 5 ms apart do: KVLEdit's "Löschen Zeile" deletes two lines,
// a Kvl_Conv checkbox toggles twice.

#include "fensteraktionen.h"
#include "halte_punkt.h"
#include "rohe_tasten.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/glob.h"
#include "platform/scripted_ui_port.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <string>

namespace kvl::forms_test {

namespace {

enum class Art { Gehalten, Schnell };

const char* name(Art art) { return art == Art::Gehalten ? "held between the strokes" : "5 ms apart"; }

// Two strokes of Space. Held: the first stroke's press read stops the
// program's event loop; meanwhile its release and the second press are
// typed, and the loop goes on once the X server has taken them (the test's
// own connection saw them), so the program reads both before it delivers
// the first release; the second release comes after. Quick: `key --delay 5
// space space`, no hold.
void zweiStriche(Art art)
{
    if (art == Art::Schnell) {
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("space"),
                 QStringLiteral("space")});
        return;
    }
    RoheTasten roh;
    ASSERT_TRUE(roh.da()) << "no input extension";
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
        ASSERT_TRUE(bis([&] { return gehalten; })) << "the program read no key: " << tastenText();
    }
    ASSERT_TRUE(genommen) << "the X server took not all keys typed during the hold";
    xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
}

// The two strokes on the button, its window active and the button focused
// first; the program has handled them all once it returns.
void zweiStricheAuf(QWidget* fenster, QWidget* knopf, Art art)
{
    wmctrlAktivieren(fenster);
    knopf->setFocus();
    ASSERT_TRUE(bis([&] { return xFokus() == fenster->winId() && knopf->hasFocus(); }))
        << "before the keys: " << tastenText();
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
    zweiStriche(art);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(fenstermanagerFertig());
    abgleichen();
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
    for (const Art art : {Art::Gehalten, Art::Schnell}) {
        SCOPED_TRACE(name(art));
        for (int i = 1; i <= 4; ++i) {
            g.Zeilen_Tab[i] = QStringLiteral("* Zeile %1").arg(i);
            f.grdFahrpl.setTextMatrix(i, 1, g.Zeilen_Tab[i]);
        }
        f.grdFahrpl.setRow(1);
        gedrueckt = 0;
        zweiStricheAuf(editor, loeschen, art);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(gedrueckt, 2) << tastenText();
        EXPECT_EQ(g.Zeilen_Tab[1], QStringLiteral("* Zeile 3")) << "the first line now";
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
    for (const Art art : {Art::Gehalten, Art::Schnell}) {
        SCOPED_TRACE(name(art));
        const bool vorher = folie->isChecked();
        umgeschaltet = 0;
        zweiStricheAuf(conv, folie, art);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(umgeschaltet, 2) << tastenText();
        EXPECT_EQ(folie->isChecked(), vorher);
    }
}

} // namespace kvl::forms_test
