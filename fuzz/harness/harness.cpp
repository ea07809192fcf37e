#include "fuzz/harness/harness.h"

#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

#include <QFile>
#include <QGuiApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace kvl::fuzz {

namespace {

// Never destroyed: the windows' timers and the serial control outlive the
// targets until the process ends.
QGuiApplication* app = nullptr;

// The serial control catches what escapes an event handler and only warns;
// here that is a finding.
void meldungen(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (typ == QtFatalMsg || typ == QtCriticalMsg || text.contains(QStringLiteral("handler failed")))
        Befund(QStringLiteral("Qt: ") + text);
}

// The slowest input of the run and the mean time of a fresh start (what
// every input pays before its bytes), printed when the process ends.
qint64 langsamsteNs = 0;
size_t langsamsteLaenge = 0;
qint64 startNs = 0;
qint64 starts = 0;

void langsamsteMelden()
{
    std::fprintf(stderr, "==FUZZ== slowest input: %.3f ms (%zu bytes)\n", static_cast<double>(langsamsteNs) / 1e6,
                 langsamsteLaenge);
    if (starts > 0)
        std::fprintf(stderr, "==FUZZ== fresh start: %.1f us\n", static_cast<double>(startNs) / 1e3 / starts);
}

} // namespace

QByteArray Eingabe::bytes(size_t n)
{
    n = std::min(n, uebrig());
    QByteArray b(reinterpret_cast<const char*>(d_ + pos_), static_cast<qsizetype>(n));
    pos_ += n;
    return b;
}

int Eingabe::zahl(int a, int b)
{
    const long breite = static_cast<long>(b) - a + 1;
    const long roh = breite <= 256 ? byte() : byte() << 8 | byte();
    return static_cast<int>(a + roh % breite);
}

std::vector<QByteArray> Eingabe::stuecke()
{
    const int schnitt = byte();
    return schneiden(rest(), schnitt);
}

std::vector<QByteArray> schneiden(const QByteArray& bytes, int schnitt)
{
    std::vector<QByteArray> teile;
    if (bytes.isEmpty())
        return teile;
    if (schnitt == 0) {
        teile.push_back(bytes);
        return teile;
    }
    // A small generator of its own: the cut depends on the byte alone.
    uint32_t z = 0x9E3779B9u * static_cast<uint32_t>(schnitt);
    for (qsizetype pos = 0; pos < bytes.size();) {
        z ^= z << 13;
        z ^= z >> 17;
        z ^= z << 5;
        const qsizetype n = 1 + z % 16;
        teile.push_back(bytes.mid(pos, n));
        pos += n;
    }
    return teile;
}

int AntwortPort::msgBox(const QString& prompt, int style, const QString&)
{
    ++boxen;
    letzteBox = prompt;
    if (prompt.contains(QStringLiteral("Subscript out of range")) || prompt.startsWith(QStringLiteral("No. 9 at"))) {
        ++indexFehler;
        indexBox = prompt;
    }
    switch (style & 7) {
    case vb::vbOKCancel:
    case vb::vbYesNoCancel:
    case vb::vbRetryCancel:
        return vb::vbCancel;
    case vb::vbAbortRetryIgnore:
        return vb::vbAbort;
    case vb::vbYesNo:
        return vb::vbYes;
    default:
        return vb::vbOK;
    }
}

AntwortPort& antworten()
{
    static AntwortPort port;
    return port;
}

vb::ManualClock& uhr()
{
    // In UTC: every wait moves the clock on, and local time would look up
    // the time zone each time.
    static vb::ManualClock u(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7), Qt::UTC));
    return u;
}

void Befund(const QString& was)
{
    std::fprintf(stderr, "\n==FUZZ== %s\n", qPrintable(was));
    std::fflush(stderr);
    std::abort();
}

void starten(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int n = 1;
    static char* args[] = {argc && *argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    app = new QGuiApplication(n, args);
    qInstallMessageHandler(meldungen);
    vb::installUi(&antworten());
    vb::installClock(&uhr());
    std::atexit(langsamsteMelden);
}

int ausfuehren(Ziel& ziel, const uint8_t* daten, size_t laenge)
{
    Eingabe e(daten, laenge);
    QElapsedTimer zeit;
    zeit.start();
    try {
        ziel.ruecksetzen();
    } catch (const std::exception& x) {
        Befund(QStringLiteral("reset failed: ") + QString::fromUtf8(x.what()));
    }
    startNs += zeit.nsecsElapsed();
    ++starts;
    try {
        ziel.lauf(e);
    } catch (const vb::VbError& x) {
        Befund(QStringLiteral("run-time error %1 left the reader: %2").arg(x.number()).arg(x.description()));
    } catch (const std::exception& x) {
        Befund(QStringLiteral("exception left the reader: ") + QString::fromUtf8(x.what()));
    }
    const QString bruch = ziel.pruefen();
    if (!bruch.isEmpty())
        Befund(QStringLiteral("check failed: ") + bruch);
    const qint64 ns = zeit.nsecsElapsed();
    if (ns > langsamsteNs) {
        langsamsteNs = ns;
        langsamsteLaenge = laenge;
        // Kept for a look when asked for: KVL_FUZZ_SLOWEST=file.
        if (const QByteArray pfad = qgetenv("KVL_FUZZ_SLOWEST"); !pfad.isEmpty()) {
            QFile f(QString::fromLocal8Bit(pfad));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(laenge));
        }
    }
    return 0;
}

} // namespace kvl::fuzz
