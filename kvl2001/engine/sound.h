#pragma once
// Sounds: one WAV file at a time on the main window's multimedia control
// mmTon. The control's properties (Notify, Wait, Shareable, FileName,
// DeviceType) are its extras; Command carries each command as it is given
// and is empty again afterwards, so the same command twice runs twice.

#include <QString>

namespace kvl {

// Closes the sound still playing, opens the file and starts it without
// waiting for its end. The feedback time-out timer stays off unless a
// schedule runs. The second argument is not read.
void Sound_Abspielen(const QString& Datei, int Zweites = 0);

// Gives one command to a multimedia control (Close, Open, Play).
void mmBefehl(const QString& Befehl);

} // namespace kvl
