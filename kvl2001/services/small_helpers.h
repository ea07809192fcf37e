#pragma once
// Small routines the windows and the command-station link share.

#include "kvl2001/forms/form_state.h"
#include "platform/vb_strings.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kvl {

// The language's Trim and Val live with the other string functions.
using vb::Trim;
using vb::Val;

// Sets InitDir of the main window's file dialog to the folder part of its
// FileName: everything up to and including the last separator; "" when there
// is none.
void InitDir_setzen();

// The folder a file of this name stands in, for its dialogs: the folder part
// as InitDir_setzen takes it, and for a bare name, which opens in the
// working folder, that folder ("/" at its end).
QString Datei_Ordner(const QString& name);

// Trims text (the caller's text changes); ok becomes -1 when every character
// is a digit (also for an empty text), else a beep sounds and ok becomes 0.
void Ziffern_Pruef(QString& text, int16_t& ok);

// Replaces every double quote by an apostrophe, so a text cannot break the
// quoting of the layout file.
void Anf_Ersetzen(QString& text);

// "JA" / "YES" for -1, otherwise "NEIN" / "NO".
QString JaNein_Text(int16_t flag);

// Keeps the window above every window that is not kept on top, without moving
// or sizing it: the window's view reads the extra property "OnTop".
void Fenster_OnTop(FormState& fenster);
inline const QString& FensterOnTop_Eigenschaft = vb::OnTopExtra;

// The two half-bytes of the first byte as decimal texts, one after the other,
// read as a number: 0x15 -> 15, 0x09 -> 9, 0x1A -> 110. An empty text is
// error 5.
int16_t BCD_Zahl(const QByteArray& byte);
// The same value; the P50X version reader shows it with a "." between its
// first and last digit.
int16_t BCD_Version(const QByteArray& byte);

} // namespace kvl
