/*
 * Supplies the handlers the dialogs attach to their control states, working on those states and
 * not on widgets. Key events on a button pass through Taste_Zeichen, which turns a key code into a
 * character, and then Knopf_Taste, which acts on it. Change handlers filter a control's
 * notifications down to one property. Focus requests are remembered and passed to one replaceable
 * target, so they also work with no view present.
 */
#include "kvl2001/editors/dialog_basics.h"

#include "kvl2001/core/environment.h"
#include "kvl2001/services/help.h"
#include "platform/ui_port.h"
#include "platform/vb_error.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <algorithm>
#include <cmath>

namespace kvl {

void Knopf_Taste(vb::Control& knopf, int16_t& KeyAscii)
{
    if (KeyAscii == vbKeyReturn) {
        knopf.click();
        KeyAscii = 0; // pressed once: the button's own press of Enter does not follow
    } else if (KeyAscii != vbKeySpace)
        vb::Beep();
}

int16_t Taste_Zeichen(int16_t KeyCode)
{
    // The ranges leave out keys that type nothing: F1 (112) falls in the gap between 111 and 186
    // and gives 0, while the digit 5 (53) passes.
    const int k = KeyCode;
    const bool zeichen = k == 8 || k == 13 || k == 27 || k == 32 || (k >= 48 && k <= 57) || (k >= 65 && k <= 90)
        || (k >= 96 && k <= 111) || (k >= 186 && k <= 226);
    return zeichen ? KeyCode : int16_t(0);
}

void Knopf_Tasten_Verbinden(vb::Control& knopf)
{
    // The handler holds a reference, so the button must outlive its events. Knopf_Taste works on a
    // local copy, and the key itself is cleared only if that copy was used up: Enter turns 13 into
    // 0, Space stays 32.
    knopf.events.KeyDown = [&knopf](int16_t& KeyCode, int16_t&) {
        int16_t zeichen = Taste_Zeichen(KeyCode);
        if (zeichen != 0) {
            Knopf_Taste(knopf, zeichen);
            if (zeichen == 0)
                KeyCode = 0;
        }
    };
}

void Dialog_Taste(const FormState& form, int16_t& KeyCode)
{
    Hilfe_Taste(form, KeyCode);
}

void Dialog_Verschieben(FormState& form, int16_t Button)
{
    const int schritt = Button == vb::vbLeftButton ? -200 : 200;
    const StartEnvironment& env = startEnvironment();
    // For a form taller than the screen the difference is negative; raising it to 0 keeps the
    // bounds of clamp in order. A form at 100 moved up would reach -100 and stops at 0.
    const int unten = std::max(0, env.screenHeightTwips() - form.height());
    form.setTop(std::clamp(form.top() + schritt, 0, unten));
}

void Bei_Aenderung(vb::Control& c, vb::Prop p, std::function<void()> handler)
{
    c.listen([p, handler = std::move(handler)](vb::Control&, vb::Prop q) {
        if (q == p)
            handler();
    });
}

void Bei_Auswahl(vb::Control& liste, std::function<void()> handler)
{
    liste.listen([handler = std::move(handler)](vb::Control& c, vb::Prop q) {
        if (q == vb::Prop::Value && c.value() >= 0)
            handler();
    });
}

void Optionen_Verbinden(const std::vector<vb::Control*>& gruppe, std::function<void(int)> handler)
{
    for (size_t i = 0; i < gruppe.size(); ++i) {
        vb::Control* eigene = gruppe[i];
        eigene->onClick([gruppe, eigene, i, handler] {
            // The others are cleared before this one is set, so the handler finds exactly one
            // option of the group checked.
            for (vb::Control* andere : gruppe)
                if (andere != eigene)
                    andere->setChecked(false);
            eigene->setChecked(true);
            if (handler)
                handler(static_cast<int>(i));
        });
    }
}

void Option_Waehlen(vb::Control& option)
{
    option.setChecked(true);
    option.click();
}

int16_t Zahl(const QString& text)
{
    double v = 0;
    try {
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        v = vb::roundHalfEven(vb::Val(text));
    } catch (const vb::VbError&) {
        // When the conversion throws there is no number to clamp, so the sign of the text picks
        // the bound.
        v = text.trimmed().startsWith(u'-') ? -32768.0 : 32767.0;
    }
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(v))
        return 0;
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

QString Zahl_Text(long long n) { return QString::number(n); }

} // namespace kvl

namespace kvl {

namespace {
vb::Control*& letzterFokus()
{
    static vb::Control* c = nullptr;
    return c;
}
std::function<void(vb::Control&)>& fokusZiel()
{
    static std::function<void(vb::Control&)> f;
    return f;
}
} // namespace

void Fokus_Setzen(vb::Control& c)
{
    // Stored before the target runs, so the request is recorded even when no view has set a
    // target.
    letzterFokus() = &c;
    if (fokusZiel())
        fokusZiel()(c);
}

vb::Control* Fokus_Letzter() { return letzterFokus(); }
void Fokus_Vergessen() { letzterFokus() = nullptr; }
void Fokus_Ziel_Setzen(std::function<void(vb::Control&)> ziel) { fokusZiel() = std::move(ziel); }

} // namespace kvl
