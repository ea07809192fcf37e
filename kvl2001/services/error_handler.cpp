#include "kvl2001/services/error_handler.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

constexpr int stilStandard = vb::vbCritical | vb::vbDefaultButton2 | vb::vbSystemModal;
// Abort, Retry and Ignore, critical icon, Retry as default, system modal.
constexpr int stilUndefiniert = 4370;
constexpr int stilFehlerBox = vb::vbAbortRetryIgnore | vb::vbInformation | vb::vbSystemModal; // 4162

const QString crlf = QStringLiteral("\r\n");

// Entry n of a text list. The start-up can fail before the lists are sized
// and filled; the report then shows empty texts instead of failing itself.
QString listenText(const Table<QString>& liste, int n) { return liste.contains(n) ? liste(n) : QString(); }
QString eintrag(int n) { return listenText(G().FehlerTexte, n); }

// The caller's button set may already carry the critical icon (the serial
// link passes 21 for Retry/Cancel with it); the branch's own flags are
// combined with it so that icon is not turned into another one.
int stil(int16_t knoepfe, int flags) { return static_cast<uint16_t>(knoepfe) | flags; }

// Shows the box, stores the answer and, on Abort or Cancel, shuts the serial
// link down and closes the schedule trace.
void boxMitAbschluss(const QString& prompt, int style, const QString& titel, int16_t& antwort)
{
    antwort = static_cast<int16_t>(vb::MsgBox(prompt, style, titel));
    if (antwort != vb::vbAbort && antwort != vb::vbCancel)
        return;
    DiensteHooks& h = diensteHooks();
    if (h.Schnittstelle_Schliessen)
        h.Schnittstelle_Schliessen();
    if (h.Fpl_Trace_Schliessen)
        h.Fpl_Trace_Schliessen();
}

void undefinierterCode(int16_t code, int16_t& antwort)
{
    boxMitAbschluss(eintrag(6) + vorzeichenZahl(code), stilUndefiniert, eintrag(1), antwort);
}

// Interface states go to the run-status line of the main window.
void statusMeldung(int16_t code, int16_t ort, const QString& text, int16_t& antwort)
{
    auto& g = G();
    const Texte& t = Txt();
    vb::Control& label = frmKVL().slbAblaufMeldung;
    label.setForeColor(g.Farb_Tab(0, 4));
    label.setCaption(QString());
    const int n = code - 26000;
    if (code == 26027) {
        if (g.CV_Lesemodus == -1) {
            // A decoder read was waiting for its answer: start the interface again.
            if (auto& start = diensteHooks().Interf_Start)
                start();
            return;
        }
        label.setCaption(t.Fehler + vorzeichenZahl(n) + QStringLiteral(": ") + eintrag(27));
        return;
    }
    if (code == 26028) {
        label.setCaption(vorzeichenZahl(n) + QStringLiteral(": Interface <-> PC OK? (") + vorzeichenZahl(ort) +
                         QStringLiteral(")"));
        return;
    }
    if (code <= 26026) {
        label.setCaption(t.Fehler_Doppelpunkt.chopped(std::min<qsizetype>(2, t.Fehler_Doppelpunkt.size())) +
                         vorzeichenZahl(n) + QStringLiteral("(") + QString::number(ort) + QStringLiteral("): ") +
                         eintrag(n) + QStringLiteral(" ") + text);
        antwort = vb::vbIgnore;
    }
    // 26029 is not used: the line stays empty.
}

// The name of the selected port; a port number beyond the name list is
// named as the link names it.
QString portName()
{
    const auto& g = G();
    if (g.COM_Namen.contains(g.ComPortNr))
        return g.COM_Namen(g.ComPortNr);
    return QStringLiteral("COM") + QString::number(g.ComPortNr);
}

} // namespace

QString vorzeichenZahl(long long n)
{
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

void Fehler_Melden(int16_t Code, int16_t Ort, int16_t Knoepfe, const QString& Text, int16_t& Antwort)
{
    const Texte& t = Txt();

    if (Code == vb::errDeviceUnavailable) {
        const QString prompt = vb::errorDescription(Code) + QStringLiteral(" ") + t.ODER + QStringLiteral(" (") +
                               QString::number(Code) + QStringLiteral(")") + crlf + Text;
        boxMitAbschluss(prompt, stil(Knoepfe, stilStandard), QStringLiteral("Karvindol ") + t.allgemeiner_Fehler,
                        Antwort);
        return;
    }

    if (Code >= 1 && Code <= 100) {
        const QString beschreibung = vb::errorDescription(Code);
        if (beschreibung.isEmpty()) {
            undefinierterCode(Code, Antwort);
            return;
        }
        const QString prompt =
            beschreibung + QStringLiteral(" (") + QString::number(Code) + QStringLiteral(")") + crlf + Text;
        boxMitAbschluss(prompt, stil(Knoepfe, stilStandard), eintrag(1), Antwort);
        return;
    }

    if (Code == 420 || Code == 480) {
        boxMitAbschluss(QStringLiteral("26008 ") + eintrag(8) + crlf + Text, stilUndefiniert,
                        eintrag(4) + vorzeichenZahl(Code), Antwort);
        return;
    }

    if (Code >= 26001 && Code <= 26010) {
        boxMitAbschluss(eintrag(Code - 26000) + crlf + Text, stil(Knoepfe, stilStandard),
                        eintrag(4) + vorzeichenZahl(Code), Antwort);
        return;
    }

    if (Code >= 26011 && Code <= 26020) {
        // Place 80 + n names part n of a layout file.
        const QString vorspann = Ort >= 80 && Ort <= 92
                                     ? QStringLiteral("###") + vorzeichenZahl(Ort - 80) + QStringLiteral(" ###")
                                     : QString();
        QString prompt = eintrag(Code - 26000) + crlf + Text + crlf;
        if (Code == 26013 || Code == 26014)
            prompt += crlf;
        prompt += vorspann;
        boxMitAbschluss(prompt, stil(Knoepfe, vb::vbQuestion | vb::vbDefaultButton2 | vb::vbSystemModal),
                        eintrag(5) + vorzeichenZahl(Code), Antwort);
        return;
    }

    if (Code >= 26021 && Code <= 26029) {
        statusMeldung(Code, Ort, Text, Antwort);
        return;
    }

    if (Code >= 8000 && Code <= 8021) {
        // The link decides itself what to do about its port: no closing step.
        const QString prompt = listenText(G().Interface_Antworten, 7) + QStringLiteral("!") + crlf + Text +
                               QStringLiteral(" (") + portName() + QStringLiteral(")") + crlf + t.Fehler +
                               QStringLiteral("-") + t.Nr + vorzeichenZahl(Code);
        Antwort = static_cast<int16_t>(vb::MsgBox(prompt, stil(Knoepfe, vb::vbSystemModal),
                                                  eintrag(5) + QStringLiteral(" ") + t.FEHLER));
        return;
    }

    undefinierterCode(Code, Antwort);
}

void Fehler_Box(const QString& Ort, int16_t Position, const vb::VbError& Fehler, int16_t& Antwort)
{
    // The line feed before the carriage return is how this box always broke its line.
    const QString prompt = QStringLiteral("No. ") + QString::number(Fehler.number()) + QStringLiteral(" at ") + Ort +
                           QStringLiteral("(") + QString::number(Position) + QStringLiteral(")\n\r") +
                           Fehler.description();
    Antwort = static_cast<int16_t>(vb::MsgBox(prompt, stilFehlerBox, QStringLiteral("E R R O R")));
}

} // namespace kvl
