// The frame of the contact dialog: load, activation, captions and lists,
// the OK rule, Cancel, clearing all activities, keys, help and closing.

#include "kvl2001/editors/kont_dialog.h"

#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

// Assigns the help topic to the control only. The callers here set G().HilfeID themselves
// beforehand.
void hilfe(vb::Control& c, int16_t id) { HilfeID_Zuweisen(c, 1, id); }

// Tags are text, so an empty tag, as on a field not yet filled, counts as not true. Upper and
// lower case do not matter.
bool wahr(const QString& mark) { return mark.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// The range hint: the number with the blank that stands for its sign.
QString mitVorzeichenplatz(int n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }


// Connects one page. The handlers hold a reference to the page, so they are valid only as long as
// the form it belongs to. Both pages share the handlers, which tell them apart by the page passed
// in and by frei().
void seiteVerbinden(KontSeite& s)
{
    for (int i = 0; i <= 5; ++i)
        Bei_Wert(s.chkStell[i], [&s, i] { chkStell_Click(s, i); });
    for (int i = 1; i <= 4; ++i)
        Bei_Text(s.txbStell[i], [&s, i] { txbStell_Change(s, i); });
    for (int i = 0; i <= 1; ++i) {
        Bei_Text(s.txbMark[i], [&s, i] { txbMark_Change(s, i); });
        Bei_Text(s.txbMarkFst[i], [&s, i] { txbMarkFst_Change(s, i); });
    }
    // The sound label reacts to a click on the free page and to a new caption on the other. On the
    // free page a changed caption alone therefore does not update the play button.
    if (s.frei())
        s.labWAV.onClick([] { labBfr_WAV_Click(); });
    else
        Bei_Text(s.labWAV, [] { labWAV_Change(); });
    s.sevTon.onClick([&s] { sevTon_Click(s); });
    Knopf_Tasten_Verbinden(s.sevTon);
    // Only the first page gets tool tips, since txbStell_MouseMove works on that page whatever
    // control calls it.
    if (!s.frei())
        for (int i = 1; i <= 4; ++i)
            s.txbStell[i].events.MouseMove = [i](int16_t&, int16_t&, float&, float&) { txbStell_MouseMove(i); };
    for (auto& gruppe : s.optionGruppen())
        Optionen_Verbinden(gruppe);
    // These two groups also need a reaction to the choice, so they are connected with a handler
    // that receives the index of the option.
    Optionen_Verbinden({&s.optGsArt[0], &s.optGsArt[1]}, [&s](int i) { optGsArt_Click(s, i); });
    Optionen_Verbinden({&s.optRicht[0], &s.optRicht[1], &s.optRicht[2], &s.optRicht[3]},
                       [&s](int i) { optRicht_Click(s, i); });
    Bei_Wert(s.vsbGeschw, [&s] { vsbGeschw_Change(s); });
    Bei_Text(s.txbVz, [&s] { txbVz_Change(s); });
    Bei_Wert(s.vsbFunkt, [&s] { vsbFunkt_Change(s); });
}

} // namespace

// Makes a fresh form, attaches the handlers and loads it. The contact itself is brought in later,
// by frmKont_Activate.
void frmKont_Laden()
{
    // The reference below must be taken after this call, otherwise the handlers would be attached
    // to the former form.
    frmKont_Neu();
    FrmKont& f = frmKont();
    f.onLoad = [] {
        auto& g = G();
        const int16_t art = g.Aufbau_Art;
        // A kind outside the name table gives a caption without a name instead of an access beyond
        // the table.
        const QString name = art >= 0 && art <= g.Sym_Namen.ubound() ? g.Sym_Namen(art) : QString();
        frmKont().setCaption(QStringLiteral(" ") + Txt().Kontakt_Definitionen + Txt().fuer + name);
    };
    f.onActivate = frmKont_Activate;
    f.onUnload = frmKont_Unload;
    f.events.KeyDown = frmKont_KeyDown;
    f.events.MouseDown = [](int16_t& Button, int16_t&, float&, float&) { frmKont_MouseDown(Button); };

    Bei_Text(f.txbKNr, txbKNr_Change);
    Bei_Auswahl(f.lstGrSt, lstGrSt_Click);
    Bei_Auswahl(f.lstKArt, lstKArt_Click);
    Bei_Text(f.txbSpZ, txbSpZ_Change);
    Bei_Wert(f.chkAutofr, chkAutofr_Click);
    Bei_Text(f.txbZKNr, txbZKNr_Change);
    Bei_Text(f.txbKBem, txbKBem_Change);
    Bei_Wert(f.chkCheckKont, chkCheckKont_Click);
    Bei_Wert(f.chkPLokNr, chkPLokNr_Click);
    Bei_Text(f.txtCheckKNr, txtCheckKNr_Change);
    for (int i = 0; i <= 4; ++i)
        Bei_Text(f.txtPLokNr[i], [i] { txtPLokNr_Change(i); });
    Optionen_Verbinden({&f.optBel_Frei[0], &f.optBel_Frei[1]}, optBel_Frei_Click);
    for (KontSeite& s : f.seite) {
        // Every icon the store and the display know, so a stored icon above
        // the form's 37 is not cut down by the scroll bar.
        s.vsbFunkt.setMax(G().FktBild_Anzahl);
        seiteVerbinden(s);
    }
    f.sevKOK.onClick(sevKOK_Click);
    f.sevKCanc.onClick(sevKCanc_Click);
    f.sevAkt.onClick(sevAkt_Click);
    for (vb::Control* k : {&f.sevKOK, &f.sevKCanc, &f.sevAkt})
        Knopf_Tasten_Verbinden(*k);
    // Loading comes last, when onLoad and the other handlers are in place; the caption of the
    // window is set by onLoad.
    f.load();
}

// Runs the dialog from creation to closing. It returns after the modal part has ended and the form
// is unloaded.
void Kont_Dialog_Zeigen()
{
    frmKont_Laden();
    FrmKont& f = frmKont();
    const StartEnvironment& env = startEnvironment();
    // Centres the form, both sizes in twips: a screen of 15360 and a form of 9000 give a left edge
    // of 3180.
    f.setLeft((env.screenWidthTwips() - f.width()) / 2);
    f.setTop((env.screenHeightTwips() - f.height()) / 2);
    f.show();
    f.activate();
    // Activation has already run the whole filling of the dialog, so the form is asked again
    // whether it is still loaded before it goes modal.
    if (f.loaded())
        vb::ui().showModal(f.name());
    // Closed by the window system rather than OK or Cancel: as Cancel, so the
    // edit buffer is left with its defaults.
    if (frmKont().loaded())
        sevKCanc_Click();
}

// The order is fixed: Kont_Init empties and refills the lists, KontNr_holen selects entries in
// them, and Ueberpr_OK reads the tags set on the way. Run later, Kont_Init would remove the
// selections again.
void frmKont_Activate()
{
    auto& g = G();
    FrmKont& f = frmKont();
    g.HilfeID = 52;
    hilfe(f, g.HilfeID);
    Kont_Init();
    KontNr_holen(ED().Akt_KontNr);
    Ueberpr_OK();
    // Showing the contact ran handlers such as chkStell_Click, which store their own help topics.
    // The topic of the dialog is therefore set a second time.
    g.HilfeID = 52;
    hilfe(f, g.HilfeID);
}

// Puts texts and lists into the dialog before a contact is shown. After an error the steps can
// start again from the first, which works because captions are simply set again and the lists are
// emptied before they are filled.
void Kont_Init()
{
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Kont_Init"), 30, fehler, antwort);
        return static_cast<int>(antwort);
    };
    trap.retry = vb::RetryFrom::FirstStep;
    const Texte& t = Txt();
    const QString dp = QStringLiteral(":");
    vb::runSteps(trap, {
        [] {
            FrmKont& f = frmKont();
            // The dialog opens on the first page. The loco parts of both pages stay hidden until a
            // loco line or a page change shows them.
            f.seite[1].fraKont.setVisible(false);
            f.seite[1].fraFunkt.setVisible(false);
            f.seite[0].fraKont.setVisible(true);
            f.seite[0].fraFunkt.setVisible(false);
        },
        [&] {
            FrmKont& f = frmKont();
            // The number brings its own leading blank, so a limit of 200 ends the hint with " 200"
            // and no separator has to be added here.
            const QString bereich = QStringLiteral("1 ") + t.bis + t.max + mitVorzeichenplatz(highestContact());
            f.slbKNr.setCaption(t.Kontakt_Nr + dp);
            f.labGrst.setCaption(t.Grundstellung + dp);
            f.labKTyp.setCaption(t.Kontakt_Typ + dp);
            f.labKText.setCaption(bereich);
            f.labTxt0.setCaption(bereich);
            f.chkCheckKont.setCaption(t.Warten_auf_anderes_Kontakt);
            f.labCheckKNr.setCaption(t.Belegung_von_Kontakt_Nr);
            f.labCheckLNr.setCaption(t.durch_Loknummer);
            f.chkPLokNr.setCaption(t.bei_speziellen_Loknummern + QStringLiteral("?"));
            f.optBel_Frei[0].setCaption(t.Kontakt_BELEGT_erzeugt);
            f.optBel_Frei[1].setCaption(t.Kontakt_FREI_erzeugt);
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.chkStell[0].setCaption(QStringLiteral("1.) ") + t.Sound_Datei + dp);
                s.chkStell[3].setCaption(QStringLiteral("2.) ") + t.Magnetartikel_Nr + dp);
                s.chkStell[1].setCaption(QStringLiteral("3.) ") + t.Erste + QStringLiteral(" ") + t.Fahrstrassen_Nr + dp);
                s.chkStell[2].setCaption(QStringLiteral("4.) ") + t.Zweite + QStringLiteral(" ") + t.Fahrstrassen_Nr + dp);
                s.chkStell[4].setCaption(QStringLiteral("6.) ") + t.Lok_Nr + dp);
                s.chkStell[5].setCaption(t.Fahrstrasse);
                s.fraRahm5.setCaption(QStringLiteral("   5.) ") + t.Marker);
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                // Even places release and odd places set, for both route lines and for the marker
                // line at 4 and 5. routeZeigen and markerZeigen rely on this when they choose an
                // option.
                s.sevoptFSt[0].setCaption(t.freigeben);
                s.sevoptFSt[1].setCaption(t.stellen);
                s.sevoptFSt[2].setCaption(t.freigeben);
                s.sevoptFSt[3].setCaption(t.stellen);
                s.optFSt[4].setCaption(t.freigeben);
                s.optFSt[5].setCaption(t.stellen);
            }
        },
        [&] {
            auto& g = G();
            for (KontSeite& s : frmKont().seite) {
                // The order of the three options matches magnetZeigen, which maps positions 2 and
                // 3 to the first two and the rest to the third.
                s.sevoptMag[0].setCaption(vb::Trim(g.Zustand_Texte(2)));
                s.sevoptMag[1].setCaption(vb::Trim(g.Zustand_Texte(3)));
                // The third caption is put together from the first seven characters of text 4 and
                // the whole of text 7, both trimmed and joined without a blank.
                s.sevoptMag[2].setCaption(vb::Trim(vb::Left(g.Zustand_Texte(4), 7)) + vb::Trim(g.Zustand_Texte(7)));
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.fraRicht.setCaption(t.Fahrtrichtung + QStringLiteral("?"));
                // This order of keep, reverse, forward and backward is the one lokZeigen uses for
                // the stored values 0, 9, 1 and -1.
                s.optRicht[0].setCaption(t.beibehalten);
                s.optRicht[1].setCaption(t.umkehren + QStringLiteral(" <->"));
                s.optRicht[2].setCaption(t.vorwaerts + QStringLiteral(" ->"));
                s.optRicht[3].setCaption(t.rueckwaerts + QStringLiteral(" <-"));
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.optGsArt[0].setCaption(t.absolut);
                s.optGsArt[1].setCaption(QStringLiteral("% ") + t.von + QStringLiteral(" ") + vb::Trim(t.max));
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.optFunkt[0].setCaption(vb::Trim(vb::UCase(t.EIN)));
                s.optFunkt[1].setCaption(vb::Trim(vb::UCase(t.AUS)));
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.labK2T.setCaption(t.Loknummer_von_Kontakt + dp);
                s.labTxt2.setCaption(t.Lok_Geschwindigkeit + dp);
                s.labTxt3.setCaption(t.Funktion_ueber_Nummer + dp);
                s.labTxt4.setCaption(t.ohne_Funktion);
            }
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.fraLicht.setCaption(t.Licht + QStringLiteral("?"));
                // Captions start at option 1. Option 0, which belongs to the stored light value
                // -1, gets no text here.
                s.optLicht[1].setCaption(vb::LCase(t.AUS));
                s.optLicht[2].setCaption(vb::LCase(t.EIN));
                s.optLicht[3].setCaption(t.Wechsel);
            }
        },
        [&] {
            FrmKont& f = frmKont();
            f.labTxt5.setCaption(t.Kontakt_wird_anschliessend + dp);
            f.labTxt6.setCaption(t.Sekunde_n + QStringLiteral("."));
            f.labTxt7.setCaption(t.Koppeln_mit_weiterer_Kontakt + dp);
            f.labTxt8.setCaption(t.Ein_gekoppelter_Kontakt_kann);
        },
        [&] {
            for (KontSeite& s : frmKont().seite) {
                s.labTxt(9).setCaption(t.Marker_Nr);
                s.labTxt(12).setCaption(t.Marker_Nr);
                s.labTxt(10).setCaption(t.fuellen_mit_Wert);
                s.labTxt(11).setCaption(t.via_Marker_Nr);
                s.labTxt(13).setCaption(t.Wert_loeschen);
                s.labTxt(14).setCaption(QStringLiteral("= ") + t.Fahrstrassen_Nr);
            }
        },
        [&] {
            FrmKont& f = frmKont();
            f.slbKBez.setCaption(t.Kontakt_Bezeichnung + dp);
            f.sevKCanc.setCaption(t.Abbruch);
            f.sevAkt.setCaption(t.Loeschen_aller_Aktivitaeten);
        },
        [] {
            auto& g = G();
            FrmKont& f = frmKont();
            // The selection is taken away before the entries are, so the list never points at an
            // entry that is gone.
            f.lstKArt.setValue(-1);
            f.lstKArt.clearItems();
            // The entries must stay in this order: entry 0 stands for KontArt 1 and entry 3 for
            // KontArt 4.
            for (int i = 0; i <= 3; ++i)
                f.lstKArt.addItem(g.KontArt_Namen(i));
        },
        [] {
            auto& g = G();
            FrmKont& f = frmKont();
            f.lstGrSt.setValue(-1);
            f.lstGrSt.clearItems();
            // The texts come from places 0 and 1, but the entries stand for the states 2 and 3 of
            // I_St, as the step in zeigenSchritte converts them.
            f.lstGrSt.addItem(g.Zustand_Texte(0));
            f.lstGrSt.addItem(g.Zustand_Texte(1));
        },
        [&] { frmKont().chkAutofr.setCaption(t.Kontakt_automatisch_frei + QStringLiteral("?")); },
        [] { frmKont().txbSpZ.setText(QString::number(G().Kont_Sperrzeit)); },
    });
}

// Number, initial state and contact kind each leave a mark in the tag of their control, and only
// the three together enable OK. The button that clears the activities follows the same rule. Has
// to be called again after a tag has changed.
void Ueberpr_OK()
{
    FrmKont& f = frmKont();
    const bool ok = wahr(f.txbKNr.tag()) && wahr(f.lstGrSt.tag()) && wahr(f.lstKArt.tag());
    f.sevKOK.setEnabled(ok);
    f.sevAkt.setEnabled(ok);
}

// Also the way out for Kont_Dialog_Zeigen when the window was closed without a button. Must leave
// the form unloaded, since that is what the caller checks.
void sevKCanc_Click()
{
    auto& g = G();
    FrmKont& f = frmKont();
    g.HilfeID = 52;
    hilfe(f.sevKCanc, g.HilfeID);
    ED().Kont_OK = 0;
    // First and last record are both 0, so the range given to KontSatz_Init covers the edit buffer
    // alone and no stored contact.
    int16_t erste = 0, letzte = 0;
    KontSatz_Init(erste, letzte);
    frmKVL().setMousePointer(vbDefault);
    // Unloading comes last because the steps above still use the form; it also closes the help
    // through frmKont_Unload.
    f.unload();
}

void sevAkt_Click()
{
    auto& g = G();
    FrmKont& f = frmKont();
    g.HilfeID = 52;
    hilfe(f.sevAkt, g.HilfeID);
    f.chkPLokNr.setChecked(false);
    f.chkCheckKont.setChecked(false);
    for (int i = 0; i <= 5; ++i) {
        f.seite[0].chkStell[i].setChecked(false);
        f.seite[1].chkStell[i].setChecked(false);
    }
}

// KeyCode is passed on by reference, so a change made by Dialog_Taste reaches the caller of the
// event.
void frmKont_KeyDown(int16_t& KeyCode, int16_t&)
{
    Dialog_Taste(frmKont(), KeyCode);
}

void frmKont_MouseDown(int16_t Button)
{
    Dialog_Verschieben(frmKont(), Button);
}

void frmKont_Unload()
{
    Hilfe_Schliessen();
}

} // namespace kvl
