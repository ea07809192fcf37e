/*
 * Plays a sound by filling in the control's properties and then giving it Close, Open and Play in
 * this order.
 */
#include "kvl2001/engine/sound.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl {

void mmBefehl(const QString& Befehl)
{
    vb::Control& mm = frmKVL().mmTon;
    mm.setExtra(QStringLiteral("Command"), Befehl);
    mm.setExtra(QStringLiteral("Command"), QString());
}

void Sound_Abspielen(const QString& Datei, int /*Zweites*/)
{
    FrmKVL& f = frmKVL();
    vb::Control& mm = f.mmTon;
    // Stopped before the commands that wait, Close and Open, and started again at the end only if
    // a schedule is active.
    f.trmRMZeit.setEnabled(false);

    mm.setExtra(QStringLiteral("Notify"), false);
    mm.setExtra(QStringLiteral("Wait"), true);
    mm.setExtra(QStringLiteral("Shareable"), false);
    mmBefehl(QStringLiteral("Close"));

    mm.setExtra(QStringLiteral("Notify"), false);
    mm.setExtra(QStringLiteral("Wait"), true);
    mm.setExtra(QStringLiteral("FileName"), Datei);
    mm.setExtra(QStringLiteral("Shareable"), false);
    mm.setExtra(QStringLiteral("DeviceType"), QStringLiteral("WaveAudio"));
    mmBefehl(QStringLiteral("Open"));

    // Unlike Close and Open, Play must not hold up the caller, so Wait is turned off.
    mm.setExtra(QStringLiteral("Shareable"), true);
    mm.setExtra(QStringLiteral("Wait"), false);
    mmBefehl(QStringLiteral("Play"));

    if (G().Fpl_Aktiv == -1)
        f.trmRMZeit.setEnabled(true);
}

} // namespace kvl
