// Maximise by the window manager, under openbox, by a double click on the
// title bar and by a request. KVLEdit's editor and search window keep their
// size, so the window manager offers no maximise for them; the command list
// is sized by the user and comes back at the size and the place it had.

#include "fensteraktionen.h"

#include "kvledit/logic/forms.h"
#include "kvledit/logic/start.h"
#include "platform/scripted_ui_port.h"
#include "kvledit/views/fenster_bindung.h"
#include "platform/ui/window_place.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>

#include <functional>
#include <string>

namespace kvl::forms_test {

namespace {

// Every size the window had while it was watched.
class Groessen : public QObject {
public:
    explicit Groessen(QWidget* w)
        : w_(w)
    {
        w->installEventFilter(this);
    }
    QList<QSize> gesehen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && e->type() == QEvent::Resize)
            gesehen << static_cast<QResizeEvent*>(e)->size();
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// A property of the window, read as 32-bit values each time the window
// manager or the program writes it, while it is watched.
class Eigenschaftswache : public QAbstractNativeEventFilter {
public:
    Eigenschaftswache(const QWidget* w, xcb_atom_t eigenschaft, xcb_atom_t art,
                      std::function<void(const QList<uint32_t>&)> gelesen)
        : w_(w)
        , eigenschaft_(eigenschaft)
        , art_(art)
        , gelesen_(std::move(gelesen))
    {
        qApp->installNativeEventFilter(this);
    }
    ~Eigenschaftswache() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        if (art != "xcb_generic_event_t" || !nachricht || !w_)
            return false;
        const auto* e = static_cast<const xcb_property_notify_event_t*>(nachricht);
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || e->atom != eigenschaft_
            || e->state != XCB_PROPERTY_NEW_VALUE || e->window != w_->winId())
            return false;
        xcb_connection_t* c = vb::x11Connection();
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, e->window, eigenschaft_, art_, 0, 64), nullptr);
        if (r) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
            gelesen_(QList<uint32_t>(v, v + xcb_get_property_value_length(r) / int(sizeof(uint32_t))));
            std::free(r);
        }
        return false;
    }

private:
    QPointer<const QWidget> w_;
    xcb_atom_t eigenschaft_;
    xcb_atom_t art_;
    std::function<void(const QList<uint32_t>&)> gelesen_;
};

// Every size the program wrote into the window's size hints (WM_NORMAL_HINTS)
// as the size the user gave it, while it was watched.
struct Groessenhinweise {
    explicit Groessenhinweise(const QWidget* w)
        : wache(w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, [this](const QList<uint32_t>& v) {
            // The flags USSize and PSize: the size fields say the window's size.
            if (v.size() >= 5 && (v[0] & (2 | 8)))
                geschrieben << QSize(int(v[3]), int(v[4]));
        })
    {
    }
    QList<QSize> geschrieben;
    Eigenschaftswache wache;
};

// Whether the window manager reported the window maximised vertically or
// horizontally while it was watched (Qt passes on a geometry only as it
// last heard it: one the window manager took back at once may never reach
// the window).
struct Maximierungen {
    explicit Maximierungen(const QWidget* w)
        : wache(w, vb::x11Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, [this](const QList<uint32_t>& atome) {
            senkrecht = senkrecht || atome.contains(vb::x11Atom("_NET_WM_STATE_MAXIMIZED_VERT"));
            waagerecht = waagerecht || atome.contains(vb::x11Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
        })
    {
    }
    bool senkrecht = false;
    bool waagerecht = false;
    Eigenschaftswache wache;
};

QString eigenschaft(const QWidget* w, const char* name)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QString::fromLatin1(name)});
    return a.ok ? a.text : QStringLiteral("(xprop failed: ") + a.text + QLatin1Char(')');
}

void doppelklickTitel(const QWidget* w)
{
    const QRect r = frameOf(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2), QString::number(r.y() + 5),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QStringLiteral("1")});
}

void maximierenLassen(const QWidget* w)
{
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                      QStringLiteral("add,maximized_vert,maximized_horz")});
}

// The size a user drags the window to, asked of the window manager for its
// client.
void groesseZiehen(const QWidget* w, QSize groesse)
{
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-e"),
                                      QStringLiteral("1,-1,-1,%1,%2").arg(groesse.width()).arg(groesse.height())});
}

// The maximise button of openbox's title bar (the tests' theme: iconify,
// maximise and close at the right end).
void maximierenKnopf(const QWidget* w)
{
    const QRect r = frameOf(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.right() - 26), QString::number(r.y() + 10),
             QStringLiteral("click"), QStringLiteral("1")});
}

// The editor and the search window ask the window system for their size
// only: their size hints give the window's size as minimum and maximum
// alike, at start and after each request (a window manager that honours a
// smaller maximum would cut the window down), so openbox offers neither a
// resize nor a maximise for them; and a maximise request or a double click
// on the title bar leaves them at their size and place, never for a moment
// at another size.
void festeFensterPruefen(const std::function<void()>& starten)
{
    starten();
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    kvledit::menSu_Ers_Click(1);
    QApplication::processEvents();
    for (const auto& [was, name] : {std::pair{"editor", QStringLiteral("KVLEdit")},
                                    std::pair{"search window", QStringLiteral("KVLEdit_Such")}}) {
        QWidget* w = gezeigt(name);
        bisPlatziert(w);
        if (::testing::Test::HasFatalFailure())
            return;
        auto hinweiseFest = [&, was = was](const char* wann) {
            const QString groesse = QStringLiteral("%1 by %2").arg(w->width()).arg(w->height());
            const QString hinweise = eigenschaft(w, "WM_NORMAL_HINTS");
            EXPECT_TRUE(hinweise.contains(QStringLiteral("minimum size: ") + groesse))
                << was << wann << ": " << hinweise.toStdString();
            EXPECT_TRUE(hinweise.contains(QStringLiteral("maximum size: ") + groesse))
                << was << wann << ": " << hinweise.toStdString();
        };
        hinweiseFest(" at start");
        QString aktionen;
        EXPECT_TRUE(bis([&] { return (aktionen = eigenschaft(w, "_NET_WM_ALLOWED_ACTIONS")).contains(QLatin1String("_NET_WM_ACTION_MOVE")); }))
            << was << ": " << aktionen.toStdString();
        EXPECT_FALSE(aktionen.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE"))) << was << ": " << aktionen.toStdString();
        EXPECT_FALSE(aktionen.contains(QLatin1String("_NET_WM_ACTION_RESIZE"))) << was << ": " << aktionen.toStdString();

        const QRect platz = frameOf(w);
        for (bool klicken : {true, false}) {
            const std::string wie = std::string(was) + (klicken ? " double click" : " request");
            Zustaende zustaende(w);
            Groessen groessen(w);
            if (klicken)
                doppelklickTitel(w);
            else
                maximierenLassen(w);
            // Whatever the window manager does with it is done.
            EXPECT_TRUE(fenstermanagerFertig()) << wie;
            abgleichen();
            EXPECT_FALSE(zustaende.gesehen & Qt::WindowMaximized) << wie;
            EXPECT_FALSE(maximiertFuerOpenbox(w)) << wie;
            for (const QSize& s : groessen.gesehen)
                EXPECT_EQ(s, w->size()) << wie << ": for a moment at another size";
            EXPECT_EQ(frameOf(w), platz) << wie << ": " << lage(w);
            hinweiseFest(klicken ? " after a double click" : " after a request");
        }
    }
}

} // namespace

// In either language: the menu bar's captions set its height, and with it
// the editor's.
TEST_F(FensterAktionen, KVLEditsFixedWindowsOfferNoMaximiseAndKeepTheirSize)
{
    for (Sprache sprache : {Sprache::Deutsch, Sprache::Englisch}) {
        SCOPED_TRACE(sprache == Sprache::Deutsch ? "German" : "English");
        festeFensterPruefen([&] { starten(QStringLiteral("KVLEdit"), sprache); });
        if (HasFatalFailure())
            return;
    }
}

// The command list, moved by the user, maximised six times by a double click
// on its title bar and six times by a request: after each, once the window
// manager's state and the frame hold still, it stands where the user put it,
// at its size.
TEST_F(FensterAktionen, KVLEditGivesBackEveryMaximiseAtItsSizeAndPlace)
{
    starten(QStringLiteral("KVLEdit"));
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    QWidget* w = gezeigt(QStringLiteral("KVLEdit_FPL"));
    bisPlatziert(w);
    if (HasFatalFailure())
        return;
    const QPoint ziel(20, 300);
    verschieben(w, ziel);
    ASSERT_TRUE(bis([&] { return frameOf(w).topLeft() == ziel && !vb::windowBeingPlaced(w); }))
        << "not moved, " << lage(w);
    abgleichen();
    // The user lets go of the window before reaching for the title bar again.
    QTest::qWait(300);
    const QRect platz = frameOf(w);
    const QSize groesse = w->size();
    for (int i = 1; i <= 12; ++i) {
        const bool klicken = i <= 6;
        Zustaende zustaende(w);
        if (klicken)
            doppelklickTitel(w);
        else
            maximierenLassen(w);
        const std::string was = std::string("command list") + (klicken ? " double click " : " request ") + std::to_string(i);
        EXPECT_TRUE(bis([&] { return bool(zustaende.gesehen & Qt::WindowMaximized); }))
            << was << ": the maximise never reached the window";
        auto zurueck = [&] {
            return !maximiertFuerOpenbox(w) && !(w->windowState() & Qt::WindowMaximized) && frameOf(w) == platz
                   && w->size() == groesse;
        };
        EXPECT_TRUE(bis(zurueck)) << was << ": " << lage(w) << ", not back at " << text(platz);
        // Still there once everything the window system sent is handled
        // and a user's next click would come.
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << was;
        abgleichen();
        EXPECT_TRUE(zurueck()) << was << ": did not stay, " << lage(w);
    }
    EXPECT_TRUE(kvledit::W().KVLEdit_FPL.Vom_Benutzer_Bewegt);
}

// A resize by the user right after a maximise was given back is the user's:
// the command list takes the height it was dragged to, its left edge stays,
// and its top stands at the editor's top, as after every resize of it.
TEST_F(FensterAktionen, AResizeRightAfterAMaximiseGivenBackIsTheUsers)
{
    starten(QStringLiteral("KVLEdit"));
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    QWidget* editor = gezeigt(QStringLiteral("KVLEdit"));
    QWidget* w = gezeigt(QStringLiteral("KVLEdit_FPL"));
    bisPlatziert(editor);
    bisPlatziert(w);
    if (HasFatalFailure())
        return;
    const QRect platz = frameOf(w);
    const QSize groesse = w->size();
    Zustaende zustaende(w);
    maximierenLassen(w);
    ASSERT_TRUE(bis([&] { return bool(zustaende.gesehen & Qt::WindowMaximized); }))
        << "the maximise never reached the window";
    ASSERT_TRUE(bis([&] {
        return !maximiertFuerOpenbox(w) && !(w->windowState() & Qt::WindowMaximized) && frameOf(w) == platz
               && w->size() == groesse;
    })) << "not given back: " << lage(w) << ", was " << text(platz);

    const QSize gezogen(groesse.width(), groesse.height() + 60);
    groesseZiehen(w, gezogen);
    auto gestreckt = [&] {
        const QRect f = frameOf(w);
        return w->size() == gezogen && f.left() == platz.left() && f.top() == frameOf(editor).top();
    };
    EXPECT_TRUE(bis(gestreckt)) << lage(w) << ", the editor " << lage(editor);
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    EXPECT_TRUE(gestreckt()) << "did not stay: " << lage(w) << ", the editor " << lage(editor);
}

// The command list maximised by a request and dragged by the user as soon
// as it is back: its bottom edge after one request, its title bar after the
// next (by a request, and with the pointer as a user drags it), once 0.2 s
// and once 1 s after the request (however soon the program has handled the
// window manager's answer); then the editor moved by its title bar. Each
// drag is the user's: the list takes the height dragged to (its top at the
// editor's, as after every resize of it) and the place dragged to. Then six
// maximises each by the title bar's button, a double click on the title bar
// and a request, each once the window manager has done the last: after
// each the list stands where the user put it, at its size.
TEST_F(FensterAktionen, KVLEditKeepsTheUsersDragsAfterMaximisesAndGivesEveryMaximiseBackThere)
{
    starten(QStringLiteral("KVLEdit"));
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    QWidget* editor = gezeigt(QStringLiteral("KVLEdit"));
    QWidget* w = gezeigt(QStringLiteral("KVLEdit_FPL"));
    bisPlatziert(editor);
    bisPlatziert(w);
    if (HasFatalFailure())
        return;
    // Maximised by a request and, once the window manager shows it normal
    // again and the user's pause is over, in the user's hands.
    // Back means at its place and size again, not only reported normal: the
    // window manager sizes the window after its report, and a drag from the
    // maximised frame is not the drag the test makes.
    auto maximiertUndZurueck = [&](int pause, const std::string& was) {
        const QRect vorher = frameOf(w);
        Zustaende zustaende(w);
        maximierenLassen(w);
        QTest::qWait(pause);
        EXPECT_TRUE(bis([&] {
            return bool(zustaende.gesehen & Qt::WindowMaximized) && !maximiertFuerOpenbox(w) && frameOf(w) == vorher;
        })) << was << ": " << lage(w) << ", not back at " << text(vorher);
    };
    QPoint benutzerPlatz;
    struct Runde {
        int pause;
        bool zeiger;
    };
    for (const Runde r : {Runde{200, false}, Runde{1000, false}, Runde{200, true}, Runde{1000, true}}) {
        const int pause = r.pause;
        const std::string runde =
            " (" + std::to_string(pause) + " ms after the request" + (r.zeiger ? ", dragged with the pointer)" : ")");
        const int links = frameOf(w).left();
        const QSize gezogen(w->width(), w->height() + 60);
        maximiertUndZurueck(pause, "maximise before the bottom edge" + runde);
        groesseZiehen(w, gezogen);
        auto gestreckt = [&] {
            const QRect f = frameOf(w);
            return w->size() == gezogen && f.left() == links && f.top() == frameOf(editor).top();
        };
        EXPECT_TRUE(bis(gestreckt)) << "bottom edge" << runde << ": " << lage(w) << ", the editor " << lage(editor);
        abgleichen();

        const QPoint ziel = frameOf(w).topLeft() + QPoint(40, 50);
        maximiertUndZurueck(pause, "maximise before the title bar" + runde);
        if (r.zeiger)
            titelZiehen(w, ziel);
        else
            verschieben(w, ziel);
        auto verschoben = [&] { return frameOf(w).topLeft() == ziel && w->size() == gezogen; };
        EXPECT_TRUE(bis(verschoben)) << "title bar" << runde << ": " << lage(w) << ", not at "
                                     << ::testing::PrintToString(ziel);
        abgleichen();
        benutzerPlatz = ziel;
    }
    const QPoint editorZiel = frameOf(editor).topLeft() + QPoint(-30, 40);
    verschieben(editor, editorZiel);
    EXPECT_TRUE(bis([&] { return frameOf(editor).topLeft() == editorZiel; })) << "the editor " << lage(editor);
    abgleichen();
    // The window manager has done the move before the user reaches for the
    // list again.
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    const QRect platz = frameOf(w);
    const QSize groesse = w->size();
    EXPECT_EQ(platz.topLeft(), benutzerPlatz) << "the list left the user's place when the editor moved";
    enum class Wie { Knopf, Doppelklick, Auftrag };
    for (int i = 1; i <= 18; ++i) {
        const Wie wie = i <= 6 ? Wie::Knopf : i <= 12 ? Wie::Doppelklick : Wie::Auftrag;
        Zustaende zustaende(w);
        if (wie == Wie::Knopf)
            maximierenKnopf(w);
        else if (wie == Wie::Doppelklick)
            doppelklickTitel(w);
        else
            maximierenLassen(w);
        const std::string was = (wie == Wie::Knopf ? "button " : wie == Wie::Doppelklick ? "double click " : "request ")
                                + std::to_string(i);
        EXPECT_TRUE(bis([&] { return bool(zustaende.gesehen & Qt::WindowMaximized); }))
            << was << ": the maximise never reached the window";
        auto zurueck = [&] {
            return !maximiertFuerOpenbox(w) && !(w->windowState() & Qt::WindowMaximized) && frameOf(w) == platz
                   && w->size() == groesse;
        };
        EXPECT_TRUE(bis(zurueck)) << was << ": " << lage(w) << ", not back at " << text(platz);
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << was;
        abgleichen();
        EXPECT_TRUE(zurueck()) << was << ": did not stay, " << lage(w);
    }
}

// The command list, sized and moved by the user (its title bar dragged with
// the pointer), maximised in one axis by a request, horizontally and
// vertically: once given back by the program, once undone by the user at
// once. After each it stands where the user put it, at the user's size, its
// state holds what it held, and the program wrote no other size into its
// size hints as the user's.
TEST_F(FensterAktionen, KVLEditGivesBackAMaximiseOfOneAxisToTheUsersPlaceAndSize)
{
    const auto [editor, w] = kvleditGestartet();
    if (!w)
        return;
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    // Sized: the list's resize puts its top at the editor's.
    const QSize groesse(300, 380);
    groesseZiehen(w, groesse);
    ASSERT_TRUE(bis([&] {
        return w->size() == groesse && kvledit::W().KVLEdit_FPL.width() == groesse.width() * kvledit::Twips
               && frameOf(w).top() == frameOf(editor).top();
    })) << lage(w);
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    const QPoint ziel(30, 300);
    titelZiehen(w, ziel);
    ASSERT_TRUE(bis([&] { return frameOf(w).topLeft() == ziel && w->size() == groesse; })) << lage(w);
    abgleichen();
    EXPECT_TRUE(fenstermanagerFertig());
    abgleichen();
    const QRect platz = frameOf(w);
    auto zustand = [] {
        const auto& z = kvledit::W().KVLEdit_FPL;
        return QRect(z.left(), z.top(), z.width(), z.height());
    };
    const QRect vorher = zustand();
    EXPECT_TRUE(kvledit::W().KVLEdit_FPL.Vom_Benutzer_Bewegt);
    struct Fall {
        const char* was;
        const char* achse;
        bool senkrecht;
        bool rueckgaengig;
    };
    const Fall faelle[] = {
        {"horizontal", "maximized_horz", false, false},
        {"vertical", "maximized_vert", true, false},
        {"vertical, undone at once", "maximized_vert", true, true},
        {"horizontal, undone at once", "maximized_horz", false, true},
    };
    for (const Fall& f : faelle) {
        Maximierungen gemeldet(w);
        Groessenhinweise hinweise(w);
        auto wmctrl = [&](const char* wie) {
            auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-b"),
                                              QStringLiteral("%1,%2").arg(QLatin1String(wie), QLatin1String(f.achse))});
        };
        wmctrl("add");
        if (f.rueckgaengig)
            wmctrl("remove");
        if (!f.rueckgaengig) {
            EXPECT_TRUE(bis([&] { return f.senkrecht ? gemeldet.senkrecht : gemeldet.waagerecht; }))
                << f.was << ": the window manager never reported the maximise";
        }
        auto zurueck = [&] { return !maximiertFuerOpenbox(w) && frameOf(w) == platz && w->size() == groesse; };
        EXPECT_TRUE(bis(zurueck)) << f.was << ": " << lage(w) << ", not back at " << text(platz);
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << f.was;
        abgleichen();
        EXPECT_TRUE(zurueck()) << f.was << ": did not stay, " << lage(w);
        EXPECT_EQ(zustand(), vorher) << f.was;
        for (const QSize& s : hinweise.geschrieben)
            EXPECT_EQ(s, groesse) << f.was << ": another size in the size hints";
    }
    EXPECT_TRUE(kvledit::W().KVLEdit_FPL.Vom_Benutzer_Bewegt);
}

// The command list sized by the user to the whole screen, as large as a
// maximise: its frame's bottom right corner dragged with the pointer to the
// screen's, and by a request. Nothing reports a maximise, so the size is the
// user's: the list keeps it, its state takes it, and its list box fills it
// as the list's resize fits it (the frame's width less 12, its height less
// 35).
TEST_F(FensterAktionen, AResizeOfTheListToTheWholeScreenIsTheUsersAndRefitsItsList)
{
    for (bool zeiger : {true, false}) {
        const char* wie = zeiger ? "corner dragged with the pointer" : "by a request";
        QWidget* w = kvleditGestartet().liste;
        if (!w)
            return;
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        const QRect bildschirm = w->screen()->availableGeometry();
        ASSERT_EQ(frameOf(w).topLeft(), bildschirm.topLeft()) << wie << ": " << lage(w);
        const QRect r = frameOf(w);
        if (zeiger) {
            // Pressed inside the corner's outermost pixel, let go as far inside
            // the screen's.
            zeigerZiehen(r.bottomRight() - QPoint(1, 1), bildschirm.bottomRight() - QPoint(1, 1));
        } else {
            groesseZiehen(w, bildschirm.size() - (r.size() - w->size()));
        }
        auto* liste = w->findChild<QListWidget*>(QStringLiteral("lstBefehle"));
        ASSERT_NE(liste, nullptr);
        auto gefolgt = [&] {
            const auto& z = kvledit::W().KVLEdit_FPL;
            return frameOf(w) == bildschirm && !maximiertFuerOpenbox(w) && z.width() / kvledit::Twips == w->width()
                   && z.height() / kvledit::Twips == w->height()
                   && liste->size() == bildschirm.size() - QSize(12, 35);
        };
        auto zeigen = [&] {
            const auto& z = kvledit::W().KVLEdit_FPL;
            return lage(w) + ", its state " + std::to_string(z.width() / kvledit::Twips) + "x"
                   + std::to_string(z.height() / kvledit::Twips) + ", its list box "
                   + ::testing::PrintToString(liste->size());
        };
        EXPECT_TRUE(bis(gefolgt)) << wie << ": " << zeigen();
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << wie;
        abgleichen();
        EXPECT_TRUE(gefolgt()) << wie << ": did not stay, " << zeigen();
        beenden();
        beenden = nullptr;
    }
}

// The command list dragged by its title bar with the pointer to a place
// whose top is not the editor's, then its frame's bottom right corner
// dragged with the pointer, in steps as a hand drags it, to the screen's
// corner. The size the drag ends at is the user's: the list's state takes
// it, and its list box fits it (the frame's width less 12, its height less
// 35), however the window manager treats the list's top meanwhile.
TEST_F(FensterAktionen, KVLEditsListDraggedByItsCornerFitsItsListBoxToTheFinalSize)
{
    for (const QPoint start : {QPoint(60, 240), QPoint(-20, 300)}) {
        const std::string von = "from " + ::testing::PrintToString(start);
        QWidget* w = kvleditGestartet().liste;
        if (!w)
            return;
        vb::ScriptedUiPort port;
        vb::ScopedUi use{port};
        titelZiehen(w, start);
        EXPECT_TRUE(bis([&] { return frameOf(w).left() < 100 && frameOf(w).top() > 200; })) << von << ": " << lage(w);
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << von;
        abgleichen();
        const QRect r = frameOf(w);
        const QSize vorher = w->size();
        ASSERT_NE(r.top(), kvledit::W().KVLEdit.top() / kvledit::Twips) << von;
        const QRect bildschirm = w->screen()->availableGeometry();
        // Inside the corner's outermost pixel of a frame with borders; just
        // outside a frame without (metacity's grip lies beyond it).
        const QPoint griff = klient(w).bottom() < r.bottom() ? QPoint(-1, -1) : QPoint(3, 3);
        const QPoint von_ = r.bottomRight() + griff;
        const QPoint nach = bildschirm.bottomRight() - QPoint(4, 4);
        handZiehen(von_, nach);
        if (HasFatalFailure())
            return;
        auto* liste = w->findChild<QListWidget*>(QStringLiteral("lstBefehle"));
        ASSERT_NE(liste, nullptr);
        auto gefolgt = [&] {
            const auto& z = kvledit::W().KVLEdit_FPL;
            return w->width() > vorher.width() + 200 && w->height() > vorher.height() + 200
                   && !maximiertFuerOpenbox(w) && z.width() / kvledit::Twips == w->width()
                   && z.height() / kvledit::Twips == w->height()
                   && liste->size() == frameOf(w).size() - QSize(12, 35);
        };
        auto zeigen = [&] {
            const auto& z = kvledit::W().KVLEdit_FPL;
            return lage(w) + ", its state " + std::to_string(z.width() / kvledit::Twips) + "x"
                   + std::to_string(z.height() / kvledit::Twips) + ", its list box "
                   + ::testing::PrintToString(liste->size());
        };
        EXPECT_TRUE(bis(gefolgt)) << von << ": " << zeigen();
        abgleichen();
        EXPECT_TRUE(fenstermanagerFertig()) << von;
        abgleichen();
        EXPECT_TRUE(gefolgt()) << von << ": did not stay, " << zeigen();
        EXPECT_FALSE(vb::windowBeingPlaced(w)) << von << ": still being placed, " << lage(w);
        beenden();
        beenden = nullptr;
    }
}

} // namespace kvl::forms_test
