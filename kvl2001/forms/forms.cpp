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

struct Forms {
    std::unique_ptr<FrmStart> start = std::make_unique<FrmStart>();
    std::unique_ptr<FrmKVL> kvl = std::make_unique<FrmKVL>();
    std::unique_ptr<FrmAbl> abl = std::make_unique<FrmAbl>();
    std::unique_ptr<FrmLoDec> loDec = std::make_unique<FrmLoDec>();
    std::unique_ptr<FrmNotaus> notaus = std::make_unique<FrmNotaus>();
    std::unique_ptr<FrmStationInfo> ibInf = std::make_unique<FrmStationInfo>(QStringLiteral("frmIBinf"));
    std::unique_ptr<FrmStationInfo> ecInf = std::make_unique<FrmStationInfo>(QStringLiteral("frmECInf"));
    FrmKVL_Daten daten;
    std::unique_ptr<FrmLenzInf> lenzInf = std::make_unique<FrmLenzInf>();
    std::unique_ptr<FrmDTrakt> dTrakt = std::make_unique<FrmDTrakt>();
    std::unique_ptr<FrmDxInf> dxInf = std::make_unique<FrmDxInf>();
    std::unique_ptr<FrmLaDat> laDat = std::make_unique<FrmLaDat>();
    std::unique_ptr<FrmEnde> ende = std::make_unique<FrmEnde>();
    std::unique_ptr<FrmInfo> info = std::make_unique<FrmInfo>();
    std::unique_ptr<FrmDialog> dialog = std::make_unique<FrmDialog>();
    std::unique_ptr<FrmSonderZ> sonderZ = std::make_unique<FrmSonderZ>();
    std::unique_ptr<FrmDDs> dds = std::make_unique<FrmDDs>();
    std::unique_ptr<FrmKBel> kbel = std::make_unique<FrmKBel>();
    std::unique_ptr<FrmUhr> uhr = std::make_unique<FrmUhr>();
    std::unique_ptr<FrmAnz> anz = std::make_unique<FrmAnz>();
    std::unique_ptr<FrmDru> dru = std::make_unique<FrmDru>();
};

Forms& forms()
{
    static Forms f;
    return f;
}

} // namespace

FrmStart& frmStart() { return *forms().start; }
FrmKVL& frmKVL() { return *forms().kvl; }
FrmAbl& frmAbl() { return *forms().abl; }
FrmLoDec& frmLoDec() { return *forms().loDec; }
void frmLoDec_Neu() { forms().loDec = std::make_unique<FrmLoDec>(); }
FrmNotaus& frmNotaus() { return *forms().notaus; }
FrmStationInfo& frmIBinf() { return *forms().ibInf; }
FrmStationInfo& frmECInf() { return *forms().ecInf; }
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
    d.Ziffer_Zahl = 0;
    d.Ziffer_1 = d.Ziffer_2 = d.Ziffer_3 = 0;
    d.Fpl_Platz = 0;
    d.Fpl_Taste = 0;
}

void resetForms()
{
    Forms& f = forms();
    f.start = std::make_unique<FrmStart>();
    f.kvl = std::make_unique<FrmKVL>();
    f.abl = std::make_unique<FrmAbl>();
    f.loDec = std::make_unique<FrmLoDec>();
    f.notaus = std::make_unique<FrmNotaus>();
    f.ibInf = std::make_unique<FrmStationInfo>(QStringLiteral("frmIBinf"));
    f.ecInf = std::make_unique<FrmStationInfo>(QStringLiteral("frmECInf"));
    f.daten = FrmKVL_Daten{};
    f.lenzInf = std::make_unique<FrmLenzInf>();
    f.dTrakt = std::make_unique<FrmDTrakt>();
    f.dxInf = std::make_unique<FrmDxInf>();
    f.laDat = std::make_unique<FrmLaDat>();
    f.ende = std::make_unique<FrmEnde>();
    f.info = std::make_unique<FrmInfo>();
    f.dialog = std::make_unique<FrmDialog>();
    f.sonderZ = std::make_unique<FrmSonderZ>();
    f.dds = std::make_unique<FrmDDs>();
    f.kbel = std::make_unique<FrmKBel>();
    f.uhr = std::make_unique<FrmUhr>();
    frmLok_Neu();
    f.anz = std::make_unique<FrmAnz>();
    f.dru = std::make_unique<FrmDru>();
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
