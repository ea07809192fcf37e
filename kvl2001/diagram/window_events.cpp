#include "kvl2001/diagram/diagram_handlers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/hit_test.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"

#include <cmath>

namespace kvl {

namespace {

// Str(Int(v)): the whole part below v, a blank before a number that is not
// negative.
QString str(float v)
{
    const long long n = static_cast<long long>(std::floor(v));
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

} // namespace

QString Positions_Text(float x, float y) { return str(x / 4) + QStringLiteral(",") + str(y / 4); }

bool Aufbau_Ansicht() { return frmKVL().picTools[2].visible(); }

void Form_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    if (KeyCode == vbKeyF1) {
        Hilfe_Taste(frmAbl(), KeyCode);
        return;
    }
    if (editorHooks().Tasten_Befehl)
        editorHooks().Tasten_Befehl(KeyCode, Shift);
}

void Form_Paint()
{
    FrmAbl& a = frmAbl();
    FrmKVL& f = frmKVL();
    a.lblStart1.setCaption(Txt().BITTE_WARTEN);
    a.lblstart2.setCaption(Txt().Die_Initialisierungsdaten);
    if (f.tag() == QLatin1String("NEW") && a.picLogo.visible()) {
        f.setTag(QString());
        // The diagram can be scrolled inside the window: the panel goes to
        // the visible top-left corner.
        a.picFplMsg.move(250 - a.picGlBild.left() / a.twipsPerPixelX, 180 - a.picGlBild.top() / a.twipsPerPixelY,
                         250, 120);
        a.sevFplMsg.setLeft(80);
        a.sevFplMsg.setTop(80);
        a.sevFplMsg.setTag(QStringLiteral("0"));
    }
    f.setMousePointer(vbArrow);
}

void lblTitel_MouseDown(int16_t&, int16_t&, float& X, float&)
{
    FrmAbl& a = frmAbl();
    a.lblTitel.setTag(QString::number(X));
    a.picFplMsg.setDragMode(vb::vbAutomatic);
    a.picFplMsg.Drag(vb::vbBeginDrag);
}

void lblUeberschr_MouseDown(int16_t&, int16_t&, float& X, float&)
{
    FrmAbl& a = frmAbl();
    a.picSonderf.setTag(QString::number(X));
    a.picSonderf.Drag(vb::vbBeginDrag);
}

void picGlBild_Click()
{
    FrmAbl& a = frmAbl();
    if (!Aufbau_Ansicht() || !a.picGrMove.visible())
        return;
    a.picGrMove.setVisible(false);
    frmKVL().picSuch.setDragMode(vb::vbManual);
    Aufbau_Modus(0);
}

void picGlBild_DblClick()
{
    if (!Aufbau_Ansicht())
        return;
    G().HilfeID = 57;
    HilfeID_Zuweisen(frmAbl(), 1, 57);
}

void picGlBild_DragOver(vb::Control& Source, float& X, float& Y, int16_t&)
{
    if (!Aufbau_Ansicht())
        return;
    frmKVL().labBstPos.setCaption(Positions_Text(X, Y));
    if (Source.name() != QLatin1String("picSuch"))
        return;
    int16_t gefunden = 0;
    GrSuch(X, Y, gefunden, ED().Such_Y, ED().Such_X, PZ().Such_Nr, PZ().Such_Art);
    // The found element's kind becomes the current one: the drop of the find
    // tool needs a current kind, also right after a layout was opened.
    if (gefunden == 0)
        frmKVL().sevKVLBez.setCaption(QString());
    else
        G().Aufbau_Art = PZ().Such_Art;
}

void picGlBild_MouseMove(int16_t&, int16_t&, float& X, float& Y)
{
    auto& e = ED();
    frmAbl().imgLokBildTT.setVisible(false);
    const QString text = Positions_Text(X, Y);
    frmKVL().labBstPos.setCaption(text);
    // A move into another cell stays noted until the hover tick has seen it
    // (the tick clears the flag): a pointer moves in many small steps, and a
    // last step inside the new cell must not hide the move from the tick, or
    // the tip and the hint label would stay where the pointer no longer is.
    if (text != e.Pos_Text) {
        e.Pos_Text = text;
        e.Maus_X = X;
        e.Maus_Y = Y;
        e.Maus_Bewegt = -1;
    }
}

void picGlBild_MouseUp(int16_t&, int16_t&, float&, float&) { ED().Maus_Gedrueckt = 0; }

void picGrMove_DragDrop(vb::Control& Source, float& X, float& Y)
{
    // The handle reports the point in its own place; the diagram takes it at
    // the same place of the diagram.
    const vb::Control& griff = frmAbl().picGrMove;
    float x = static_cast<float>(griff.left()) + X;
    float y = static_cast<float>(griff.top()) + Y;
    picGlBild_DragDrop(Source, x, y);
}

void Tafel_DragDrop(vb::Control& Tafel, vb::Control& Source, float& X, float& Y)
{
    float x = static_cast<float>(Tafel.left()) + X;
    float y = static_cast<float>(Tafel.top()) + Y;
    picGlBild_DragDrop(Source, x, y);
}

void picGrMove_MouseDown(int16_t&, int16_t&, float&, float&)
{
    vb::Control& griff = frmAbl().picGrMove;
    griff.setVisible(false);
    griff.Drag(vb::vbBeginDrag);
}

void sevFplMsg_Click() { frmAbl().sevFplMsg.setTag(QStringLiteral("1")); }

void frmAbl_Ereignisse_Verbinden()
{
    FrmAbl& a = frmAbl();
    a.events.KeyDown = Form_KeyDown;
    a.onPaint = Form_Paint;
    a.lblTitel.events.MouseDown = lblTitel_MouseDown;
    a.lblUeberschr.events.MouseDown = lblUeberschr_MouseDown;
    a.picGlBild.onClick(picGlBild_Click);
    a.picGlBild.events.DblClick = picGlBild_DblClick;
    a.picGlBild.events.DragOver = picGlBild_DragOver;
    a.picGlBild.events.MouseMove = picGlBild_MouseMove;
    a.picGlBild.events.MouseUp = picGlBild_MouseUp;
    a.picGlBild.events.MouseDown = picGlBild_MouseDown;
    a.picGlBild.events.DragDrop = picGlBild_DragDrop;
    a.picGrMove.events.DragDrop = picGrMove_DragDrop;
    a.picGrMove.events.MouseDown = picGrMove_MouseDown;
    a.sevFplMsg.onClick(sevFplMsg_Click);
    // A panel released over itself lands where the pointer is.
    a.picFplMsg.events.DragDrop = [](vb::Control& s, float& x, float& y) { Tafel_DragDrop(frmAbl().picFplMsg, s, x, y); };
    a.picSonderf.events.DragDrop = [](vb::Control& s, float& x, float& y) { Tafel_DragDrop(frmAbl().picSonderf, s, x, y); };
}

} // namespace kvl
