#pragma once
// The user's emergency off and the station's reports: they are handled in
// the order they came. The place of the receive stream is marked at the
// user's off; a report the station began to send before it (on the line
// when the off came, read after it) was sent before that off and ends no
// stop it began.

#include <QtGlobal>

#include <functional>

namespace kvl {

// The user's emergency off: marks the receive stream's place now, what the
// device holds taken in first.
void Notaus_Eingang_Merken();

// The NOTAUS handler's mark: none when its run is for the station's own
// off (its report) or continues an off marked already
// (Notaus_Ohne_Marke), else as Notaus_Eingang_Merken.
void Notaus_Marke_Setzen();

// A report whose frame began at this place of the receive stream was sent
// before the user's newest emergency off.
bool Meldung_Vor_Notaus(qint64 Anfang);

// The user's off stands: made by F9, the stop button or the run menu's
// stop, and not yet lifted by the user's own GO, F4 or start. While it
// stands no GO goes out, neither from a command (its own resume is left
// for the stop's GO) nor from the link (its resends after an overflow or
// time-outs go without one).
void Nutzer_Aus_Setzen();
void Nutzer_Aus_Aufheben();
bool Nutzer_Aus_Steht();

// Runs the NOTAUS handler's click for the station's own off: no user's
// off stands by it.
void Notaus_Der_Station(const std::function<void()>& Klick);

} // namespace kvl
