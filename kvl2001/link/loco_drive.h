#pragma once
// The drive command of a loco: speed step (0 stop), -1 emergency stop or
// -150 direction change, direction (1 forward, -1 backward) and light (-1
// on), for every station family, with the double-traction partner.
//
// The emergency off cuts the drive command short where a command marked by
// Befehl_Abkuerzen (services/command_frame.h) runs it: after each of its
// waits with events it sends nothing more once the off has ended that
// command (the station's requests of its own included).

#include <QString>

#include <cstdint>

namespace kvl {

// True when the command went out (over P50X: was filed in the queue, and
// without a port the panel shows it); false when nothing was sent: refused,
// port closed, power flagged off, or cut short by the emergency off before
// its frame.
bool Lok_Fahren(int16_t LokNr, int16_t Stufe, int16_t Richtung, int16_t Licht, int16_t& Fkt_nachsenden,
                int16_t& Bremsen_FS1);

// Over P50X drive commands wait in a queue: true when the newest emergency
// off dropped one of the loco's that had not gone out, and none of its has
// been filed since (its speed never reached the station). The other
// families send at once: always false.
bool Lok_Befehl_Verworfen(int16_t LokNr);

// Why a drive command would send nothing now, in the words the screen used
// for it: over XpressNet a closed port (the end's off closed it), the track
// the station reported off, a station that sent nothing during the last
// start, or a version still unknown, which it asks the station for again.
// Empty when nothing stands in the way, and for the other families.
QString Lok_Sperrgrund();

// The double-traction partner of a loco, -1 when it has none (or none in
// the loco table).
int16_t Lok_Partner(int16_t LokNr);

// A loco whose drive command never reached the station (cut short by the
// emergency off) goes back to the step the station last got: its recorded
// speed, and the panel or its loco bar button.
void Lok_Stufe_Zuruecksetzen(int16_t LokNr, int16_t Stufe);

} // namespace kvl
