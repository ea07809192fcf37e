#include "fuzz/harness/receiver.h"

#include "fuzz/harness/main_program.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/engine/serial_events.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/xpressnet_data.h"
#include "platform/serial_control.h"

#include <deque>

namespace kvl::fuzz {

namespace {

constexpr int Port = 7;
const QDateTime Startzeit(QDate(2004, 12, 25), QTime(13, 5, 7), Qt::UTC);

// The large tables that no receive path writes (the diagram, routes,
// schedules, train tracking, texts, colours, sounds, the job tables of the
// cycle: only the cycle, the editors and the text fill touch them). They are
// moved aside while the rest of the globals is copied back, so a fresh start
// costs only the tables a receiver can reach.
void grosseTauschen(Glob& a, Glob& b)
{
    using std::swap;
    swap(a.Sym_Tab, b.Sym_Tab);
    swap(a.SymCode, b.SymCode);
    swap(a.SymCode_Basis, b.SymCode_Basis);
    swap(a.Mag_Teil_Tab, b.Mag_Teil_Tab);
    swap(a.VS_Tab, b.VS_Tab);
    swap(a.Mag_SperrKont, b.Mag_SperrKont);
    swap(a.Lok_FktBild, b.Lok_FktBild);
    swap(a.FSt_Kopf, b.FSt_Kopf);
    swap(a.FSt_Elemente, b.FSt_Elemente);
    swap(a.Wav_Tab, b.Wav_Tab);
    swap(a.LokV_Tab, b.LokV_Tab);
    swap(a.UhrSt_Zeit, b.UhrSt_Zeit);
    swap(a.UhrSt_Takt, b.UhrSt_Takt);
    swap(a.Farb_Tab, b.Farb_Tab);
    swap(a.Farbpalette, b.Farbpalette);
    swap(a.FarbParam_Namen, b.FarbParam_Namen);
    swap(a.Lok_Auftrag_Tab, b.Lok_Auftrag_Tab);
    swap(a.Schaltauftrag_Tab, b.Schaltauftrag_Tab);
    swap(a.SymFarben, b.SymFarben);
    swap(a.Stellwerk_Arbeit, b.Stellwerk_Arbeit);
    swap(a.Fpl_Tab, b.Fpl_Tab);
    swap(a.FplZeilen, b.FplZeilen);
    swap(a.Fpl_Namen, b.Fpl_Namen);
    swap(a.Fpl_Dateien, b.Fpl_Dateien);
    swap(a.Fpl_Dateien_Anlage, b.Fpl_Dateien_Anlage);
    swap(a.Fpl_AdrName, b.Fpl_AdrName);
    swap(a.Fpl_AdrZeile, b.Fpl_AdrZeile);
    swap(a.Fpl_TraceZusatz, b.Fpl_TraceZusatz);
    swap(a.Fpl_Queue, b.Fpl_Queue);
    for (auto t : {&Glob::FehlerTexte, &Glob::FehlerTexte_Zentrale, &Glob::Interface_Antworten, &Glob::DigSys_Namen,
                   &Glob::COM_Namen, &Glob::Sym_Namen, &Glob::Richtung_Namen, &Glob::Diagonal_Namen,
                   &Glob::MagStell_Texte, &Glob::Zustand_Texte, &Glob::Stell_Namen, &Glob::KontArt_Namen,
                   &Glob::Antrieb_Namen, &Glob::FSt_Hinweise, &Glob::LokV_Texte, &Glob::FktBild_Namen,
                   &Glob::SymLeiste_Tipps, &Glob::Seiten_Titel, &Glob::Seiten_Namen, &Glob::DateiFehler_Texte,
                   &Glob::KontZustand_Namen, &Glob::LGB_Nummern, &Glob::Hersteller_Namen})
        swap(a.*t, b.*t);
    swap(a.Beschr_Versatz, b.Beschr_Versatz);
}

// The contact tables: only the feedback merge writes them, so they are put
// back only after an input that reached it.
void kontakteTauschen(Glob& a, Glob& b)
{
    using std::swap;
    swap(a.Kont_Tab, b.Kont_Tab);
    swap(a.Kont_Zusatz, b.Kont_Zusatz);
    swap(a.Zeitauftrag_Tab, b.Zeitauftrag_Tab);
    swap(a.bTime, b.bTime);
}

bool kontakteBeruehrt = false;

} // namespace

struct Empfangsziel::Daten {
    // The program state after the start, put back before every input.
    std::unique_ptr<Glob> g;       // without the large tables
    std::unique_ptr<Glob> lager;   // holds them while g is copied back
    std::unique_ptr<Glob> kontakte;  // the contact tables after the start
    std::unique_ptr<Link_Daten> l;
    std::unique_ptr<Engine_Daten> e;
    Lenz_Empfang_Daten le;
    int schwelle = 0;
    QString einstellungen;
    std::deque<QByteArray> warten;  // pieces not on the line yet
};

Empfangsziel::Empfangsziel() : d_(std::make_unique<Daten>()) {}
Empfangsziel::~Empfangsziel()
{
    uhr().onSleep({});
}

void Empfangsziel::einrichten()
{
    Hauptprogramm_Starten();
    // The station answers nothing; a pseudo-terminal would only add a system
    // call to every byte the receivers read.
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.portOpen())
        com.setPortOpen(false);
    com.setWithoutDevice(true);
    Glob& g = G();
    g.ComPortNr = Port;
    g.ComName = QStringLiteral("COM7");
    g.BaudZahl = QStringLiteral("9600");
    familie();
    Interf_Einstellen();
    if (!com.portOpen())
        com.setPortOpen(true);
    d_->schwelle = com.rThreshold();
    d_->einstellungen = com.settings();
    d_->g = std::make_unique<Glob>(G());
    d_->lager = std::make_unique<Glob>();
    grosseTauschen(*d_->g, *d_->lager);
    d_->kontakte = std::make_unique<Glob>();
    kontakteTauschen(*d_->g, *d_->kontakte);
    d_->lager = std::make_unique<Glob>();
    linkHooks().RM_Uebernehmen = [] {
        kontakteBeruehrt = true;
        RM_Uebernehmen();
    };
    d_->l = std::make_unique<Link_Daten>(L());
    d_->e = std::make_unique<Engine_Daten>(E());
    d_->le = LE();
    // The program waits for more bytes: the next piece comes meanwhile.
    uhr().onSleep([this](double) {
        if (!d_->warten.empty()) {
            frmKVL().trfCom.injectReceived(d_->warten.front());
            d_->warten.pop_front();
        }
    });
}

void Empfangsziel::ruecksetzen()
{
    antworten().indexFehler = 0;
    uhr().set(Startzeit);
    d_->warten.clear();
    Glob& g = G();
    grosseTauschen(g, *d_->lager);
    kontakteTauschen(g, *d_->lager);
    g = *d_->g;
    grosseTauschen(g, *d_->lager);
    kontakteTauschen(g, *d_->lager);
    if (kontakteBeruehrt) {
        g.Kont_Tab = d_->kontakte->Kont_Tab;
        g.Kont_Zusatz = d_->kontakte->Kont_Zusatz;
        g.Zeitauftrag_Tab = d_->kontakte->Zeitauftrag_Tab;
        g.bTime = d_->kontakte->bTime;
        kontakteBeruehrt = false;
    }
    L() = *d_->l;
    E() = *d_->e;
    LE() = d_->le;
    vb::SerialControl& com = frmKVL().trfCom;
    if (!com.portOpen()) {
        com.setCommPort(Port);
        com.setSettings(d_->einstellungen);
        com.setPortOpen(true);
    }
    com.setInBufferCount(0);
    com.setRThreshold(d_->schwelle);
    // Events left from the last input (an overrun) are not this one's.
    com.setOnComm({});
    com.deliverPendingEvents();
    com.setOnComm(frmKVL_trfCom_OnComm);
}

void Empfangsziel::lauf(Eingabe& e)
{
    zustand(e);
    senden(e);
}

void Empfangsziel::vormerken(std::vector<QByteArray> stuecke)
{
    d_->warten.insert(d_->warten.end(), stuecke.begin(), stuecke.end());
}

void Empfangsziel::zustellen()
{
    vb::SerialControl& com = frmKVL().trfCom;
    while (!d_->warten.empty()) {
        com.injectReceived(d_->warten.front());
        d_->warten.pop_front();
        com.deliverPendingEvents();
    }
    com.deliverPendingEvents();
}

QString Empfangsziel::pruefen()
{
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.inBufferCount() > com.inBufferSize())
        return QStringLiteral("%1 bytes in a receive buffer of %2").arg(com.inBufferCount()).arg(com.inBufferSize());
    // Station bytes must never index past a table; the serial event's trap
    // would show it as run-time error 9.
    if (antworten().indexFehler > 0)
        return QStringLiteral("a table index past its bound: ") + antworten().indexBox;
    const QString tabellen = Tabellen_Pruefen();
    if (!tabellen.isEmpty())
        return tabellen;
    return familiePruefen();
}

} // namespace kvl::fuzz
