// The built Kvl_Conv, started as a user starts it, on the wrapper's virtual
// X server: START pressed by Return or Space, its file dialog cancelled by
// Escape, then the same key twice. The first presses "Neustart", the second
// START again, whose file dialog opens; "Abbruch", which ends the program,
// never takes the keys meant for START. What the program did is read from
// the X server: its windows on the screen, and once it has answered two
// pings sent after a key, it has handled the key.
// Run by ctest under mit_fenstermanager.sh (KVL_TESTFENSTERMANAGER names
// the display it prepared); the program's path is built in.

#include "tests/sim/wait.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Frist = 60000;
// A start on a busy machine (the program is built with the sanitizers).
constexpr int StartFrist = 180000;

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(Frist) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The program's windows as the X server has them, from a connection of the
// test's own.
class XSicht {
public:
    XSicht()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // Qt answers a ping to the root with the structure mask.
        const uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &maske);
        pid_ = atom("_NET_WM_PID");
        protokolle_ = atom("WM_PROTOCOLS");
        ping_ = atom("_NET_WM_PING");
        xcb_flush(c_);
        melder_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(melder_.get(), &QSocketNotifier::activated, [this] { lesen(); });
    }
    ~XSicht()
    {
        melder_.reset();
        if (c_)
            xcb_disconnect(c_);
    }
    bool da() const { return c_ && !xcb_connection_has_error(c_); }

    // The process's windows on the screen, framed by a window manager or not.
    std::vector<xcb_window_t> sichtbar(uint32_t pid)
    {
        std::vector<xcb_window_t> s;
        suchen(root_, pid, s);
        return s;
    }
    // The window of a process that holds the X focus (XCB_NONE for none).
    xcb_window_t fokusFenster()
    {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        xcb_window_t w = r ? r->focus : xcb_window_t(XCB_NONE);
        free(r);
        for (int i = 0; i < 32 && w != XCB_NONE && w != root_ && w != XCB_INPUT_FOCUS_POINTER_ROOT; ++i) {
            if (pidVon(w))
                return w;
            xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            w = t ? t->parent : xcb_window_t(XCB_NONE);
            free(t);
        }
        return XCB_NONE;
    }
    // The client that made the window has handled every event sent before
    // now: it answered a ping sent after them, and a second one sent after
    // that answer (the first may come while the keys read with it are still
    // to be delivered). It waits no longer once vorbei() holds (the
    // program has ended).
    bool gehandelt(xcb_window_t w, const std::function<bool()>& vorbei = [] { return false; })
    {
        for (int runde = 0; runde < 2; ++runde) {
            const uint32_t marke = ++marke_;
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = w;
            m.type = protokolle_;
            m.data.data32[0] = ping_;
            m.data.data32[1] = marke;
            m.data.data32[2] = w;
            xcb_send_event(c_, false, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
            xcb_flush(c_);
            if (!sim::waitUntil([&] { return lesen(), antwort_ >= marke || vorbei(); }, Frist) || vorbei())
                return false;
        }
        return true;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    uint32_t pidVon(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t pid = 0;
        if (r && r->type == XCB_ATOM_CARDINAL && xcb_get_property_value_length(r) >= 4)
            memcpy(&pid, xcb_get_property_value(r), 4);
        free(r);
        return pid;
    }
    // The viewable windows below w: a client's own, or a frame's client.
    void suchen(xcb_window_t w, uint32_t pid, std::vector<xcb_window_t>& s)
    {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        if (!t)
            return;
        const xcb_window_t* kinder = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kinder[i]), nullptr);
            const bool zu_sehen = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            free(a);
            if (!zu_sehen)
                continue;
            const uint32_t von = pidVon(kinder[i]);
            if (von == pid)
                s.push_back(kinder[i]);
            else if (von == 0)
                suchen(kinder[i], pid, s);
        }
        free(t);
    }
    void lesen()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE && m->type == protokolle_
                && m->data.data32[0] == ping_ && m->window == root_)
                antwort_ = std::max(antwort_, m->data.data32[1]);
            free(e);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pid_ = XCB_ATOM_NONE;
    xcb_atom_t protokolle_ = XCB_ATOM_NONE;
    xcb_atom_t ping_ = XCB_ATOM_NONE;
    uint32_t marke_ = 0;
    uint32_t antwort_ = 0;
    std::unique_ptr<QSocketNotifier> melder_;
};

class KvlConvStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KVL_TESTFENSTERMANAGER"))
            GTEST_SKIP() << "types through the X server: only on the display mit_fenstermanager.sh prepares";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(x.da()) << "no X server";
        // An X server without a window manager resets as its last client
        // leaves: one connection stays open from the first test to the end.
        static xcb_connection_t* bleibt = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(bleibt));
    }
    void TearDown() override
    {
        if (conv.state() != QProcess::NotRunning) {
            conv.kill();
            conv.waitForFinished(Frist);
        }
    }

    // Kvl_Conv started, once its window is on the screen and it has handled
    // the events up to then.
    xcb_window_t starten()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        conv.setProcessEnvironment(env);
        conv.setWorkingDirectory(dir.path());
        conv.setProcessChannelMode(QProcess::MergedChannels);
        conv.start(QStringLiteral(KVL_CONV_PROGRAMM), QStringList());
        if (!conv.waitForStarted(Frist))
            return XCB_NONE;
        pid = uint32_t(conv.processId());
        xcb_window_t fenster = XCB_NONE;
        sim::waitUntil(
            [&] {
                const auto s = x.sichtbar(pid);
                fenster = s.empty() ? xcb_window_t(XCB_NONE) : s.front();
                return fenster != XCB_NONE || conv.state() == QProcess::NotRunning;
            },
            StartFrist);
        return fenster && x.gehandelt(fenster) ? fenster : xcb_window_t(XCB_NONE);
    }

    // Waits until the program has so many windows on the screen (or has ended).
    bool fenster(size_t anzahl)
    {
        return sim::waitUntil(
                   [&] { return x.sichtbar(pid).size() == anzahl || conv.state() == QProcess::NotRunning; }, Frist)
            && conv.state() == QProcess::Running;
    }

    // The key typed; true once the program has handled it (false when it ended).
    bool tippen(const QString& taste, xcb_window_t haupt)
    {
        if (!xdotool({QStringLiteral("key"), taste}))
            return false;
        return x.gehandelt(haupt, [&] { return conv.state() != QProcess::Running; });
    }

    std::string ausgabe() { return QString::fromLocal8Bit(conv.readAll()).toStdString(); }

    QTemporaryDir dir;
    XSicht x;
    QProcess conv;
    uint32_t pid = 0;
};

TEST_F(KvlConvStart, AReturnOrSpaceAfterStartsDialogWasCancelledPressesNeustartAndThenStartNeverAbbruch)
{
    for (const char* name : {"Return", "space"}) {
        SCOPED_TRACE(name);
        const QString taste = QString::fromLatin1(name);
        const xcb_window_t haupt = starten();
        ASSERT_NE(haupt, XCB_NONE) << ausgabe();
        const QString id = QString::number(haupt);
        xdotool({QStringLiteral("windowfocus"), id});
        // START stands at 5100, 3840 twips (1800 x 540) under the menu bar:
        // a press there gives it the keys; the pointer leaves it before the
        // button goes up, so nothing is pressed.
        QProcess geometrie;
        geometrie.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id});
        ASSERT_TRUE(geometrie.waitForFinished(Frist));
        const QString groesse = QString::fromUtf8(geometrie.readAllStandardOutput()).trimmed();
        const int h = groesse.section(u'x', -1).trimmed().toInt();
        ASSERT_GT(h, 356) << groesse.toStdString();
        const QString y = QString::number(h - 356 + 274);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("400"), y});
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("400"),
                 QString::number(h - 356 + 474)});
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_TRUE(x.gehandelt(haupt));
        ASSERT_EQ(x.fokusFenster(), haupt) << "Kvl_Conv has the keys";

        // START: its first file dialog.
        ASSERT_TRUE(tippen(taste, haupt)) << ausgabe();
        ASSERT_TRUE(fenster(2)) << "START opened no file dialog " << ausgabe();
        const auto s = x.sichtbar(pid);
        const xcb_window_t dialog = s.front() == haupt ? s.back() : s.front();
        ASSERT_TRUE(x.gehandelt(dialog));
        ASSERT_TRUE(sim::waitUntil([&] { return x.fokusFenster() == dialog; }, Frist)) << "the dialog has the keys";
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        ASSERT_TRUE(fenster(1)) << "the file dialog stays " << ausgabe();
        ASSERT_TRUE(x.gehandelt(haupt));
        ASSERT_TRUE(sim::waitUntil([&] { return x.fokusFenster() == haupt; }, Frist)) << "Kvl_Conv has the keys";

        // "Neustart", then START again.
        EXPECT_TRUE(tippen(taste, haupt)) << "Kvl_Conv ended: the key pressed Abbruch " << ausgabe();
        if (conv.state() != QProcess::Running)
            continue; // the next key's row still runs
        EXPECT_EQ(x.sichtbar(pid).size(), 1u) << "Neustart opens nothing";
        EXPECT_TRUE(tippen(taste, haupt)) << "Kvl_Conv ended: the key pressed Abbruch " << ausgabe();
        EXPECT_TRUE(fenster(2)) << "START has not the keys: no file dialog " << ausgabe();
        conv.kill();
        conv.waitForFinished(Frist);
    }
}

} // namespace
