// The start-up every program makes before its application object: Qt's own
// dialogs, and the X window system asked for wherever an X server is there
// and no platform was named. (The real programs on a Wayland compositor
// with and without an X server are run in tests/wayland.)

#include "platform/ui/desktop_start.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Sets (or, with nothing, unsets) an environment variable for one case and
// gives the old value back.
class Umgebung {
public:
    Umgebung(const char* name, std::optional<QByteArray> wert)
        : name_(name)
        , alt_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        setzen(wert);
    }
    ~Umgebung() { setzen(alt_); }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    void setzen(const std::optional<QByteArray>& wert)
    {
        if (wert)
            qputenv(name_, *wert);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> alt_;
};

QStringList argumente(int argc, char** argv)
{
    QStringList a;
    for (int i = 0; i < argc; ++i)
        a << QString::fromLocal8Bit(argv[i]);
    return a;
}

TEST(DesktopStart, AsksForXWhereAnXServerIsThereAndNoPlatformIsNamed)
{
    struct Fall {
        const char* was;
        std::optional<QByteArray> platform, display, wayland;
        QStringList gegeben, erwartet;
    };
    const std::vector<Fall> faelle{
        // Wayland after X: a Wayland session's compositor on its default
        // socket takes the program when the X server named does not answer.
        {"an X session", std::nullopt, ":5", std::nullopt, {"KVL2001", "Anlage"},
         {"KVL2001", "-platform", "xcb;wayland", "Anlage"}},
        {"an empty WAYLAND_DISPLAY", std::nullopt, ":5", "", {"KVL2001"}, {"KVL2001", "-platform", "xcb;wayland"}},
        {"a Wayland session with XWayland", "", ":1", "wayland-0", {"KVLEdit"},
         {"KVLEdit", "-platform", "xcb;wayland"}},
        {"Wayland alone: Qt's own choice", std::nullopt, std::nullopt, "wayland-0", {"KVL2001"}, {"KVL2001"}},
        {"an empty DISPLAY", std::nullopt, "", "wayland-0", {"KVL2001"}, {"KVL2001"}},
        {"QT_QPA_PLATFORM named", "wayland", ":1", "wayland-0", {"Kvl_Conv"}, {"Kvl_Conv"}},
        {"-platform named", std::nullopt, ":1", std::nullopt, {"KVL2001", "-platform", "offscreen"},
         {"KVL2001", "-platform", "offscreen"}},
        {"--platform named", std::nullopt, ":1", "wayland-0", {"KVL2001", "--platform", "wayland"},
         {"KVL2001", "--platform", "wayland"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Umgebung platform("QT_QPA_PLATFORM", fall.platform);
        Umgebung display("DISPLAY", fall.display);
        Umgebung wayland("WAYLAND_DISPLAY", fall.wayland);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);

        std::vector<QByteArray> texte;
        for (const QString& a : fall.gegeben)
            texte.push_back(a.toLocal8Bit());
        std::vector<char*> gegeben;
        for (QByteArray& t : texte)
            gegeben.push_back(t.data());
        gegeben.push_back(nullptr);
        int argc = int(texte.size());
        char** argv = gegeben.data();

        vb::prepareDesktop(argc, argv);
        EXPECT_EQ(argumente(argc, argv), fall.erwartet);
        EXPECT_EQ(argv[argc], nullptr) << "the arguments end with a null, as main's do";
        EXPECT_EQ(argumente(int(texte.size()), gegeben.data()), fall.gegeben) << "main's own arguments changed";
        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) << "a dialog may be native";
    }
}

} // namespace
