/*
 * Owns the state objects of many of the program's windows and the main window's globals in one
 * function-local static, and hands out references to them. The first accessor call builds the
 * whole set. resetForms() replaces the windows one after another and also renews those kept
 * elsewhere through their own _Neu functions, while HF_Laufzustand_Ruecksetzen() clears only some
 * of the globals.
 */
#include "kvl2001/forms/forms.h"

#include "kvl2001/forms/frm_einst.h"
#include "kvl2001/forms/frm_farben.h"
#include "kvl2001/forms/frm_kont.h"
#include "kvl2001/forms/frm_lokv.h"
#include "kvl2001/forms/frm_fst.h"
#include "kvl2001/forms/frm_magn.h"
#include "kvl2001/forms/frm_wav.h"
#include "kvl2001/forms/frm_zaehl.h"
#include "kvl2001/forms/frm_rmlgb.h"

#include <memory>

namespace kvl {

namespace {

// Members are built in the order they stand here and destroyed in reverse. A window added here
// also needs its accessor and a line in resetForms(), or a reset would leave its old state in
// place.
struct Forms {
    std::unique_ptr<FrmStart> start = makeForm<FrmStart>();
    std::unique_ptr<FrmKVL> kvl = makeForm<FrmKVL>();
    std::unique_ptr<FrmAbl> abl = makeForm<FrmAbl>();
    std::unique_ptr<FrmLoDec> loDec = makeForm<FrmLoDec>();
    std::unique_ptr<FrmNotaus> notaus = makeForm<FrmNotaus>();
    // One class serves two windows; the name passed in tells them apart and has to match the one
    // in resetForms().
    std::unique_ptr<FrmStationInfo> ibInf = makeForm<FrmStationInfo>(QStringLiteral("frmIBinf"));
    std::unique_ptr<FrmStationInfo> ecInf = makeForm<FrmStationInfo>(QStringLiteral("frmECInf"));
    FrmKVL_Daten daten;
    std::unique_ptr<FrmLenzInf> lenzInf = makeForm<FrmLenzInf>();
    std::unique_ptr<FrmDTrakt> dTrakt = makeForm<FrmDTrakt>();
    std::unique_ptr<FrmDxInf> dxInf = makeForm<FrmDxInf>();
    std::unique_ptr<FrmLaDat> laDat = makeForm<FrmLaDat>();
    std::unique_ptr<FrmEnde> ende = makeForm<FrmEnde>();
    std::unique_ptr<FrmInfo> info = makeForm<FrmInfo>();
    std::unique_ptr<FrmDialog> dialog = makeForm<FrmDialog>();
    std::unique_ptr<FrmSonderZ> sonderZ = makeForm<FrmSonderZ>();
    std::unique_ptr<FrmDDs> dds = makeForm<FrmDDs>();
    std::unique_ptr<FrmKBel> kbel = makeForm<FrmKBel>();
    std::unique_ptr<FrmUhr> uhr = makeForm<FrmUhr>();
    std::unique_ptr<FrmAnz> anz = makeForm<FrmAnz>();
    std::unique_ptr<FrmDru> dru = makeForm<FrmDru>();
};

Forms& forms()
{
    // Built on first use. A form constructor must not call one of the accessors below that go
    // through forms(), since that would enter this initialisation again before it has finished.
    static Forms f;
    return f;
}

} // namespace

// The reference belongs to the current object: after resetForms() it dangles, so fetch it anew
// instead of keeping it.
FrmStart& frmStart() { return *forms().start; }
FrmKVL& frmKVL() { return *forms().kvl; }
FrmAbl& frmAbl() { return *forms().abl; }
FrmLoDec& frmLoDec() { return *forms().loDec; }
// Replaces this one window; the new object is complete before the old one is destroyed, and
// references to the old one end here.
void frmLoDec_Neu() { forms().loDec = makeForm<FrmLoDec>(); }
FrmNotaus& frmNotaus() { return *forms().notaus; }
FrmStationInfo& frmIBinf() { return *forms().ibInf; }
FrmStationInfo& frmECInf() { return *forms().ecInf; }
// The globals are a plain member that a reset assigns in place, so this reference stays valid
// where those to the windows do not.
FrmKVL_Daten& HF() { return forms().daten; }
FrmLenzInf& frmLenzInf() { return *forms().lenzInf; }
FrmDTrakt& frmDTrakt() { return *forms().dTrakt; }
FrmDxInf& frmDxInf() { return *forms().dxInf; }
FrmLaDat& frmLaDat() { return *forms().laDat; }
FrmEnde& frmEnde() { return *forms().ende; }
FrmInfo& frmInfo() { return *forms().info; }
FrmDialog& frmDialog() { return *forms().dialog; }
FrmSonderZ& frmSonderZ() { return *forms().sonderZ; }
FrmDDs& frmDDs() { return *forms().dds; }
FrmKBel& frmKBel() { return *forms().kbel; }
FrmUhr& frmUhr() { return *forms().uhr; }
FrmAnz& frmAnz() { return *forms().anz; }
FrmDru& frmDru() { return *forms().dru; }

// Sets only the fields named here back to zero or false and keeps the rest of the globals, unlike
// resetForms(), which assigns a whole new FrmKVL_Daten.
void HF_Laufzustand_Ruecksetzen()
{
    FrmKVL_Daten& d = HF();
    d.Gitter_Ein = 0;
    d.Fpl_AusListe = 0;
    d.Ablauf_Gestoppt = 0;
    d.Magn_Update_Offen = 0;
    d.FktPult_Offen = 0;
    d.IB_Wartet = 0;
    d.Strg_Taste = 0;
    d.Strg_Allein = false;
    d.Ziffer_Zahl = 0;
    d.Ziffer_1 = d.Ziffer_2 = d.Ziffer_3 = 0;
    d.Fpl_Platz = 0;
    d.Fpl_Taste = 0;
}

// Each assignment builds the new window first and then destroys the old one, so the old and new
// windows exist side by side until the last line has run.
void resetForms()
{
    Forms& f = forms();
    f.start = makeForm<FrmStart>();
    f.kvl = makeForm<FrmKVL>();
    f.abl = makeForm<FrmAbl>();
    f.loDec = makeForm<FrmLoDec>();
    f.notaus = makeForm<FrmNotaus>();
    f.ibInf = makeForm<FrmStationInfo>(QStringLiteral("frmIBinf"));
    f.ecInf = makeForm<FrmStationInfo>(QStringLiteral("frmECInf"));
    f.daten = FrmKVL_Daten{};
    f.lenzInf = makeForm<FrmLenzInf>();
    f.dTrakt = makeForm<FrmDTrakt>();
    f.dxInf = makeForm<FrmDxInf>();
    f.laDat = makeForm<FrmLaDat>();
    f.ende = makeForm<FrmEnde>();
    f.info = makeForm<FrmInfo>();
    f.dialog = makeForm<FrmDialog>();
    f.sonderZ = makeForm<FrmSonderZ>();
    f.dds = makeForm<FrmDDs>();
    f.kbel = makeForm<FrmKBel>();
    f.uhr = makeForm<FrmUhr>();
    // This window and the ones renewed at the end are not members of Forms, so each is replaced by
    // its own function.
    frmLok_Neu();
    f.anz = makeForm<FrmAnz>();
    f.dru = makeForm<FrmDru>();
    frmKont_Neu();
    frmLokV_Neu();
    frmFSt_Neu();
    frmWav_Neu();
    frmMagn_Neu();
    frmZaehl_Neu();
    frmEinst_Neu();
    frmRMLGB_Neu();
    frmFarben_Neu();
}

} // namespace kvl
