/*
 * Builds the loco editor's widgets from the form's controls and adds the window's own behaviour on
 * top. The constructor creates the widgets, calls fertig() and then registers a listener with the
 * form, which the destructor takes off again. The listener and event() share verlassen_, the note
 * that the user left for another window of the program, so that coming back runs the form's
 * activation once. A close by the window system is handed to the Cancel handler instead of being
 * carried out by Qt.
 */
#include "kvl2001/editors/frm_lok_view.h"

#include "kvl2001/editors/lok_dialog.h"
#include "kvl2001/forms/frm_lok.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QScrollBar>

namespace kvl {

FrmLokView::FrmLokView(FrmLok& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.labLNr, this);
    textBox(f.txtLokNr, this);
    scrollBar(f.vsbLokNr, this);
    label(f.labNrmax, this);
    label(f.labLkurz, this);
    textBox(f.txtLokKBez, this);
    label(f.labLlang, this);
    textBox(f.txtLokBez, this);
    for (int i = 0; i <= 6; ++i) {
        label(f.labLEinst[i], this);
        textBox(f.txtLEinst[i], this);
        scrollBar(f.vsbLEinst[i], this)->setSingleStep(f.vsbLEinst[i].extra(QStringLiteral("SmallChange")).toInt());
    }
    checkBox(f.chkmitNothalt, this);
    QGroupBox* stnd = frame(f.fraStndGS, this);
    for (int i = 1; i <= 3; ++i) {
        label(f.labStndGS[i], stnd);
        textBox(f.txtStndGS[i], stnd);
        scrollBar(f.vsbStndGS[i], stnd);
    }
    for (int i = 0; i <= 1; ++i)
        checkBox(f.chkLokUeb[i], this);
    for (int i = 0; i <= 1; ++i)
        option(f.optFkt_ps[i], this);
    label(f.labBild, this);
    label(f.labFktNr, this);
    label(f.labintBildNr, this);
    list(f.lbxFunkt, this);
    QGroupBox* tasten = frame(f.sevfraFunkt, this);
    for (int i = 1; i <= 16; ++i)
        picture(f.picFunkt[i], tasten);
    label(f.labLokBild, this);
    textBox(f.txtLDatei, this);
    button(f.sevLBild, this);
    picture(f.imgLBild, this);
    button(f.sevLok_OK, this);
    button(f.sevLok_Abr, this);
    fertig();
    // The command that brings the open window to the front runs its
    // activation itself.
    listener_ = f.listen([this](vb::Control&, vb::Prop p) {
        // With the flag cleared here, the WindowActivate that follows does not activate the form a
        // second time.
        if (p == vb::Prop::Front)
            verlassen_ = false;
    });
}

FrmLokView::~FrmLokView() { form().unlisten(listener_); }

bool FrmLokView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowDeactivate: {
        // Only another window of the program counts: not another program,
        // not a dialog opened over this one (the picture file choice).
        QWidget* neu = QApplication::activeWindow();
        // A null neu means that no window of this program is active; it also clears a flag set
        // earlier.
        verlassen_ = neu != nullptr && neu != this && QApplication::activeModalWidget() != neu;
        break;
    }
    case QEvent::WindowActivate:
        if (verlassen_ && form().loaded() && form().visible()) {
            // Cleared before the call, so that an activation event arising inside activate() does
            // not start another one.
            verlassen_ = false;
            form().activate();
        }
        break;
    default: break;
    }
    return DialogAnsicht::event(e);
}

void FrmLokView::closeEvent(QCloseEvent* e)
{
    // Qt must not close the widget by itself; the Cancel handler runs instead, and only while the
    // form is loaded.
    e->ignore();
    if (form().loaded())
        sevLok_Abr_Click();
}

} // namespace kvl
