// Return and the keypad's Enter on a focused command button, in windows of
// the three programs opened as each program opens them: the user tabs to the
// button, presses the key, and the button's command runs (the focused button
// alone; a button whose own keys keep Enter off stays as it is). Held down,
// the key presses once: its repeats go to the control that has the keys
// then, as the window system sends them, and press nothing there.

#include "form_registry.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_stuhr.h"
#include "kvl2001/forms/frm_kont.h"
#include "kvlconv/conv_run.h"
#include "kvledit/logic/forms.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>

namespace kvl::forms_test {
namespace {

QWidget* gezeigt(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

const Fenster_Eintrag* eintrag(const QString& programm, const QString& name)
{
    for (const Fenster_Eintrag& e : fenster())
        if (e.programm == programm && e.name == name)
            return &e;
    return nullptr;
}

const Programm* programm(const QString& name)
{
    for (const Programm& p : programme())
        if (p.name == name)
            return &p;
    return nullptr;
}

// From the control that has the focus when the window comes up, Tab until
// the button has it, as a user gets there.
bool perTabZumKnopf(QWidget& fenster, QPushButton* knopf)
{
    fenster.activateWindow();
    (void)QTest::qWaitForWindowActive(&fenster, 5000);
    for (int i = 0; i < 200 && fenster.focusWidget() != knopf; ++i) {
        QWidget* fokus = fenster.focusWidget();
        QTest::keyClick(fokus ? fokus : &fenster, Qt::Key_Tab);
    }
    return fenster.focusWidget() == knopf && knopf->hasFocus();
}

int& konverterBeendet()
{
    static int n = 0;
    return n;
}

bool eineDrehscheibe()
{
    const auto& g = G();
    for (int32_t i = 1; i <= g.Sym_Anzahl; ++i)
        if (g.Sym_Tab(i).Code == QLatin1String("DDS"))
            return true;
    return false;
}

struct Fall {
    QString programm;
    QString fenster;
    QString knopf;
    bool ziffernblock; // the keypad's Enter, else Return
    // What the program holds before the key: texts typed, the boxes the
    // command is to ask.
    std::function<void(vb::ScriptedUiPort&)> vorher;
    // Right after the key: whether the state is the command's.
    std::function<bool(const vb::ScriptedUiPort&)> danach;
    const char* erwartet;
    // The key's auto-repeats after its press while it is held (a second of
    // it), 0 for a stroke.
    int wiederholungen = 0;
};

constexpr int kEineSekunde = 10;

bool kvleditFensterZu(const vb::DesignedWindow& f) { return !f.loaded(); }

std::vector<Fall> faelle()
{
    const QString kvl = QStringLiteral("KVL2001");
    const QString ed = QStringLiteral("KVLEdit");
    const QString conv = QStringLiteral("Kvl_Conv");
    auto zu = [](FormState& (*form)()) {
        return [form](const vb::ScriptedUiPort&) { return !form().loaded(); };
    };
    auto nichtGefunden = [](vb::ScriptedUiPort& port) { port.answerMsgBox(vb::vbOK); };
    auto gefragt = [](const vb::ScriptedUiPort& port) { return port.pending() == 0; };
    return {
        {ed, QStringLiteral("KVLEdit_Such"), QStringLiteral("sevCmdBef_1"), false, {},
         [](const vb::ScriptedUiPort&) { return kvleditFensterZu(kvledit::W().KVLEdit_Such); }, "closed"},
        {ed, QStringLiteral("KVLEdit_Such"), QStringLiteral("sevCmdBef_0"), true,
         [nichtGefunden](vb::ScriptedUiPort& port) {
             kvledit::W().KVLEdit_Such.txbSuchtext.setText(QStringLiteral("QQQ"));
             nichtGefunden(port);
         },
         gefragt, "searched (its box that the text is nowhere shown)"},
        // Held: one search, one box, the window still there.
        {ed, QStringLiteral("KVLEdit_Such"), QStringLiteral("sevCmdBef_0"), false,
         [nichtGefunden](vb::ScriptedUiPort& port) {
             kvledit::W().KVLEdit_Such.txbSuchtext.setText(QStringLiteral("QQQ"));
             nichtGefunden(port);
         },
         [gefragt](const vb::ScriptedUiPort& port) {
             return gefragt(port) && kvledit::W().KVLEdit_Such.loaded();
         },
         "searched once (one box), the window open", kEineSekunde},
        {ed, QStringLiteral("KVLEdit_ZErs"), QStringLiteral("sevCmdBef_2"), true, {},
         [](const vb::ScriptedUiPort&) { return kvleditFensterZu(kvledit::W().KVLEdit_ZErs); }, "closed"},
        {ed, QStringLiteral("KVLEdit_ZErs"), QStringLiteral("sevCmdBef_0"), false,
         [nichtGefunden](vb::ScriptedUiPort& port) {
             kvledit::W().KVLEdit_ZErs.txbvon_Text.setText(QStringLiteral("QQQ"));
             nichtGefunden(port);
         },
         gefragt, "searched (its box that the text is nowhere shown)"},
        {ed, QStringLiteral("KVLEdit_Info"), QStringLiteral("sevOK"), false, {},
         [](const vb::ScriptedUiPort&) { return kvleditFensterZu(kvledit::W().KVLEdit_Info); }, "closed"},
        {ed, QStringLiteral("KVLEdit_Info"), QStringLiteral("sevOK"), true, {},
         [](const vb::ScriptedUiPort&) { return kvleditFensterZu(kvledit::W().KVLEdit_Info); }, "closed"},

        {kvl, QStringLiteral("frmEnde"), QStringLiteral("sevEnde_3"), false, {},
         [](const vb::ScriptedUiPort&) { return !frmEnde().loaded() && HF().Ende_Antwort == 7; },
         "closed, the program going on"},
        {kvl, QStringLiteral("frmEnde"), QStringLiteral("sevEnde_3"), true, {},
         [](const vb::ScriptedUiPort&) { return !frmEnde().loaded() && HF().Ende_Antwort == 7; },
         "closed, the program going on"},
        {kvl, QStringLiteral("frmInfo"), QStringLiteral("sevIOK"), false, {},
         zu([]() -> FormState& { return frmInfo(); }), "closed"},
        {kvl, QStringLiteral("frmLaDat"), QStringLiteral("sevOK"), true, {},
         zu([]() -> FormState& { return frmLaDat(); }), "closed"},
        // The number typed enables OK, the dialog's default button: Cancel
        // alone runs, no turntable is drawn.
        {kvl, QStringLiteral("frmDDs"), QStringLiteral("sevDCanc"), false,
         [](vb::ScriptedUiPort&) { frmDDs().txtKNr.setText(QStringLiteral("14")); },
         [](const vb::ScriptedUiPort&) { return !frmDDs().loaded() && !eineDrehscheibe(); },
         "cancelled, without the default OK's turntable"},
        {kvl, QStringLiteral("frmDDs"), QStringLiteral("sevDOK"), true,
         [](vb::ScriptedUiPort&) { frmDDs().txtKNr.setText(QStringLiteral("14")); },
         [](const vb::ScriptedUiPort&) { return !frmDDs().loaded() && eineDrehscheibe(); },
         "the turntable drawn"},
        {kvl, QStringLiteral("frmKont"), QStringLiteral("sevKCanc"), false, {},
         zu([]() -> FormState& { return frmKont(); }), "cancelled"},
        {kvl, QStringLiteral("frmUhr"), QStringLiteral("sevBef_3"), false, {},
         zu([]() -> FormState& { return frmUhr(); }), "cancelled"},
        {kvl, QStringLiteral("frmStUhr"), QStringLiteral("sevBef_1"), true, {},
         zu([]() -> FormState& { return frmStUhr(); }), "cancelled"},
        {kvl, QStringLiteral("frmDTrakt"), QStringLiteral("sevDTrCanc"), false, {},
         zu([]() -> FormState& { return frmDTrakt(); }), "cancelled"},
        {kvl, QStringLiteral("frmKBel"), QStringLiteral("sevKCanc"), false, {},
         zu([]() -> FormState& { return frmKBel(); }), "cancelled"},
        // Its own keys leave every key on OK unused: only a click stores.
        {kvl, QStringLiteral("frmKBel"), QStringLiteral("sevKOK"), false,
         [](vb::ScriptedUiPort&) { frmKBel().txtKonNr.setText(QStringLiteral("5")); },
         [](const vb::ScriptedUiPort&) { return frmKBel().loaded(); }, "left open, nothing stored"},
        // Held: one file dialog, the loco dialog still open.
        {kvl, QStringLiteral("frmLok"), QStringLiteral("sevLBild"), false,
         [](vb::ScriptedUiPort& port) { port.answerFileOpen(std::nullopt); },
         [gefragt](const vb::ScriptedUiPort& port) { return gefragt(port) && frmLok().loaded(); },
         "one file dialog, the dialog open", kEineSekunde},

        {conv, QStringLiteral("frmConv"), QStringLiteral("sevCom_1"), false, {},
         [](const vb::ScriptedUiPort&) { return konverterBeendet() == 1; }, "the program ended"},
        {conv, QStringLiteral("frmConv"), QStringLiteral("sevCom_1"), true, {},
         [](const vb::ScriptedUiPort&) { return konverterBeendet() == 1; }, "the program ended"},
        // START held: its file dialog cancelled, the conversion aborts and
        // START is disabled meanwhile, so the keys have gone on to
        // "Abbruch"; the repeats end nothing.
        {conv, QStringLiteral("frmConv"), QStringLiteral("sevCom_0"), false,
         [](vb::ScriptedUiPort& port) { port.answerFileOpen(std::nullopt); },
         [gefragt](const vb::ScriptedUiPort& port) { return gefragt(port) && konverterBeendet() == 0; },
         "aborted once, the program still there", kEineSekunde},
    };
}

// Starts the program, opens the window, tabs to the button and presses the
// key; what went wrong, empty when the command ran as the case says.
QString fallPruefen(const Fall& f)
{
    const Programm* p = programm(f.programm);
    const Fenster_Eintrag* e = eintrag(f.programm, f.fenster);
    if (!p || !e)
        return QStringLiteral("not registered");
    {
        vb::ScriptedUiPort start;
        vb::ScopedUi use{start};
        p->starten(Sprache::Deutsch);
    }
    konverterBeendet() = 0;
    kvlconv::Programm_Ende() = [] { ++konverterBeendet(); };
    QString fehler;
    vb::ScriptedUiPort port;
    {
        vb::ScopedUi use{port};
        auto druecken = [&](QWidget& fenster) {
            auto* knopf = fenster.findChild<QPushButton*>(f.knopf);
            if (!knopf) {
                fehler = QStringLiteral("no button");
                return;
            }
            if (f.vorher)
                f.vorher(port);
            if (!perTabZumKnopf(fenster, knopf)) {
                fehler = QStringLiteral("Tab never reached the button");
                return;
            }
            const Qt::Key taste = f.ziffernblock ? Qt::Key_Enter : Qt::Key_Return;
            const Qt::KeyboardModifiers mod = f.ziffernblock ? Qt::KeypadModifier : Qt::NoModifier;
            if (f.wiederholungen == 0) {
                QTest::keyClick(knopf, taste, mod);
            } else {
                QTest::keyPress(knopf, taste, mod);
                // Each repeat goes where the keys are when it comes.
                try {
                    for (int i = 0; i < f.wiederholungen; ++i) {
                        QWidget* ziel = QApplication::focusWidget();
                        QKeyEvent wieder(QEvent::KeyPress, taste, mod, QStringLiteral("\r"), true);
                        QApplication::sendEvent(ziel ? ziel : &fenster, &wieder);
                        QApplication::processEvents();
                    }
                } catch (const std::exception& e) {
                    fehler = QStringLiteral("a repeat asked: ") + QString::fromUtf8(e.what());
                    return;
                }
                QWidget* ziel = QApplication::focusWidget();
                QTest::keyRelease(ziel ? ziel : &fenster, taste, mod);
            }
            if (!f.danach(port))
                fehler = QStringLiteral("after the key not ") + QString::fromUtf8(f.erwartet);
        };
        if (e->modal) {
            port.answerModal(e->name, [&] {
                std::unique_ptr<QWidget> v = modaleAnsicht(e->name);
                if (!v) {
                    fehler = QStringLiteral("no view");
                    return;
                }
                v->show();
                druecken(*v);
                v->hide();
            });
            e->oeffnen();
        } else {
            e->oeffnen();
            QApplication::processEvents();
            if (QWidget* w = gezeigt(e->name))
                druecken(*w);
            else
                fehler = QStringLiteral("not shown");
        }
    }
    if (fehler.isEmpty() && !port.failures().isEmpty())
        fehler = port.failures().join(QStringLiteral("; "));
    vb::ScriptedUiPort ende;
    vb::ScopedUi use{ende};
    kvlconv::Programm_Ende() = nullptr;
    p->beenden();
    return fehler;
}

TEST(FocusedButton, ReturnOrKeypadEnterRunsItsCommandAloneInEveryProgram)
{
    for (const Fall& f : faelle()) {
        const QString wo = QStringLiteral("%1 %2.%3 %4%5")
                               .arg(f.programm, f.fenster, f.knopf,
                                    f.ziffernblock ? QStringLiteral("keypad Enter") : QStringLiteral("Return"),
                                    f.wiederholungen ? QStringLiteral(" held") : QString());
        const QString fehler = fallPruefen(f);
        EXPECT_TRUE(fehler.isEmpty()) << wo.toStdString() << ": " << fehler.toStdString();
    }
}

} // namespace
} // namespace kvl::forms_test
