#include "kvledit/logic/forms.h"

#include "kvledit/logic/eingabe.h"

#include <memory>

namespace kvledit {

KVLEdit_Form::KVLEdit_Form()
    : Fenster(QStringLiteral("KVLEdit"))
{
    for (int i = 0; i < 8; ++i)
        mskTxt[static_cast<std::size_t>(i)].setName(QStringLiteral("mskTxt%1").arg(i));
}

KVLEdit_Such_Form::KVLEdit_Such_Form()
    : Fenster(QStringLiteral("KVLEdit_Such"))
{
}

KVLEdit_ZErs_Form::KVLEdit_ZErs_Form()
    : Fenster(QStringLiteral("KVLEdit_ZErs"))
{
}

KVLEdit_Info_Form::KVLEdit_Info_Form()
    : Fenster(QStringLiteral("KVLEdit_Info"))
{
}

namespace {
std::unique_ptr<Fenster_Satz>& fenster()
{
    static std::unique_ptr<Fenster_Satz> f;
    return f;
}
} // namespace

Fenster_Satz& W()
{
    if (!fenster())
        Fenster_Neu();
    return *fenster();
}

void Fenster_Neu()
{
    fenster() = std::make_unique<Fenster_Satz>();
    Ereignisse_Verbinden(*fenster());
}

Oberflaeche& UI()
{
    static Oberflaeche ui;
    return ui;
}

void Fokus_Setzen(Fenster& fenster, vb::Control& control)
{
    fenster.ActiveControl = &control;
    if (UI().Fokus_Zeigen)
        UI().Fokus_Zeigen(control);
    GotFocus(control);
}

void DoEvents()
{
    if (UI().Ereignisse_Abarbeiten)
        UI().Ereignisse_Abarbeiten();
}

} // namespace kvledit
