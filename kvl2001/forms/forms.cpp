#include "kvl2001/forms/forms.h"

#include "kvl2001/forms/frm_kont.h"
#include "kvl2001/forms/frm_lokv.h"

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
FrmNotaus& frmNotaus() { return *forms().notaus; }
FrmStationInfo& frmIBinf() { return *forms().ibInf; }
FrmStationInfo& frmECInf() { return *forms().ecInf; }
FrmKVL_Daten& HF() { return forms().daten; }
FrmLenzInf& frmLenzInf() { return *forms().lenzInf; }
FrmDTrakt& frmDTrakt() { return *forms().dTrakt; }

void HF_Laufzustand_Ruecksetzen()
{
    FrmKVL_Daten& d = HF();
    d.Gitter_Ein = 0;
    d.Fpl_AusListe = 0;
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
    frmKont_Neu();
    frmLokV_Neu();
}

} // namespace kvl
