#pragma once
// Helpers the parts of the decoder window share: the numbers the scroll
// bars stand for (they hold their negatives), the message line and its two
// colours, the maker picture and the titles of the main rows.

#include "platform/control_state.h"

#include <QString>

#include <cstdint>

namespace kvl::lodec {

int Zahl_Von(const vb::Control& c);
void Zahl_Setzen(vb::Control& c, int n);
// The ends of the range of numbers a scroll bar stands for.
int Unten(const vb::Control& c);
int Oben(const vb::Control& c);
void Bereich_Setzen(vb::Control& c, int lo, int hi);

uint32_t Normalfarbe();
uint32_t Fehlerfarbe();
void Hinweis(const QString& text, uint32_t farbe);

// imgBild takes picture k of picDecoder.
void Bild_Zeigen(int k);

// CV1 to CV5 and CV9 have a main row.
bool Hauptzeile(int cv);
// "Lok-Empfänger-Adresse" and the other titles of the main rows.
QString Zeilentitel(int cv);

// The station can read and program decoders on this port.
bool Lesen_Moeglich();

} // namespace kvl::lodec
