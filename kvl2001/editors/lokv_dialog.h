#pragma once
// The train-tracking dialog frmLokV: rules per target contact, up to nine
// alternatives of a start contact with up to six accessory conditions,
// typed or picked on the diagram while the modeless dialog stays open.

#include "kvl2001/forms/frm_lokv.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace kvl {

// Shows the dialog (menu, pick on the diagram, hover): loads it when it is
// closed, brings it to the front and runs its activation.
void LokV_Zeigen();
// The view made when the dialog is loaded (none: the dialog runs headless);
// a view made before is closed at once.
void LokV_Ansicht_Setzen(std::function<QWidget*()> fabrik);

void frmLokV_Activate();
void LokV_Def(int16_t Nr, int16_t Art);
void Bed_Loesch(int16_t altv);
void Bed_Uebern(int16_t altv);
void Sich_Kont();
void LokV_Bild(int Index, int16_t Art, int16_t Zustand);

void txtZNr_Change();
void txtStNr_Change();
void txtMagNr_Change();
void lstBed_Click();
void vsbBed_Change();
void vsbAlt_Change();
void sevBedOk_Click();
void sevBedLoe_Click();
void sevAltOk_Click();
void sevAltLoe_Click();
void sevLoesch_Click();
void sevNext_Click();
void sevLVOK_Click();
void sevLVCanc_Click();

// The position list of an accessory of kind Art (inverted or not), and the
// kind whose name the caption and the condition labels show.
QStringList LokV_Stellungen(int16_t Art, bool invertiert);
int16_t LokV_Namensart(int16_t Art);

// A run-state reset (layout opened or new) closes an open dialog as
// "Abbruch" does, but keeps the tables the reset has just renewed.
void LokV_Laufzustand_Ruecksetzen();

} // namespace kvl
