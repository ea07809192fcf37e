// The one decision of the emergency key, as the key owner asks it: as a key
// arrives for the window the X server gave it to, and as it is delivered
// where that window no longer takes it. F9 alone in a run is the off for
// every window and at every delivery; arriving in the main window it goes
// that window's own way (its Ctrl mark, its key command).

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/mainwindow/emergency_key.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kvl::test {

namespace {

enum class Fenster { Haupt, Anderes, Popup, Keines };

const char* name(Fenster f)
{
    switch (f) {
    case Fenster::Haupt: return "the main window";
    case Fenster::Anderes: return "another window";
    case Fenster::Popup: return "a popup";
    case Fenster::Keines: return "none (gone or blocked)";
    }
    return "";
}

struct Lage {
    int16_t ablauf;
    bool panel;
};

class Raeumen {
public:
    Raeumen()
        : ablauf_(G().Ablauf_Aktiv)
        , panel_(frmKVL().picTools[4].visible())
    {
    }
    ~Raeumen()
    {
        G().Ablauf_Aktiv = ablauf_;
        frmKVL().picTools[4].setVisible(panel_);
    }
    Raeumen(const Raeumen&) = delete;
    Raeumen& operator=(const Raeumen&) = delete;

private:
    int16_t ablauf_;
    bool panel_;
};

} // namespace

TEST(EmergencyKeyDecision, F9AloneInARunIsTheOffForEveryWindowAndAtEveryDeliveryButItsArrivalInTheMainWindow)
{
    const Raeumen raeumen;
    QWidget haupt;
    haupt.setObjectName(QStringLiteral("frmKVL"));
    QWidget anderes;
    anderes.setObjectName(QStringLiteral("frmInfo"));
    QWidget popup(nullptr, Qt::Popup);
    const auto fenster = [&](Fenster f) -> const QWidget* {
        switch (f) {
        case Fenster::Haupt: return &haupt;
        case Fenster::Anderes: return &anderes;
        case Fenster::Popup: return &popup;
        case Fenster::Keines: return nullptr;
        }
        return nullptr;
    };
    const Qt::KeyboardModifiers umschalter[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                Qt::AltModifier};
    for (const bool lauf : {true, false})
        for (const Fenster f : {Fenster::Haupt, Fenster::Anderes, Fenster::Popup, Fenster::Keines})
            for (const Qt::KeyboardModifiers m : umschalter)
                for (const vb::KeyMoment wann : {vb::KeyMoment::Arrival, vb::KeyMoment::Delivery}) {
                    G().Ablauf_Aktiv = lauf ? int16_t(-1) : int16_t(0);
                    frmKVL().picTools[4].setVisible(lauf);
                    const bool aus = lauf && m == Qt::NoModifier
                                     && !(f == Fenster::Haupt && wann == vb::KeyMoment::Arrival);
                    EXPECT_EQ(Notaus_Entscheiden(fenster(f), Qt::Key_F9, m, wann), aus)
                        << (lauf ? "run" : "build mode") << ", " << name(f) << ", modifiers " << int(m) << ", "
                        << (wann == vb::KeyMoment::Arrival ? "as it arrives" : "as it is delivered");
                }
    // Another key is never the off.
    G().Ablauf_Aktiv = -1;
    frmKVL().picTools[4].setVisible(true);
    EXPECT_FALSE(Notaus_Entscheiden(&anderes, Qt::Key_F8, Qt::NoModifier, vb::KeyMoment::Arrival));
    EXPECT_FALSE(Notaus_Entscheiden(nullptr, Qt::Key_Escape, Qt::NoModifier, vb::KeyMoment::Delivery));
}

} // namespace kvl::test
