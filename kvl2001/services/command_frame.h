#pragma once
// A command during whose waits the emergency off may come: a key's command
// or the emergency-stop window's GO. Its waits let window events run, so the
// emergency-off key or button (or a station's emergency-off report) is
// handled inside them. The power goes off there at once; the command ends at
// its next check point, and what the emergency off leaves to do (its window)
// runs once the command has returned, never inside the command's waits.
//
// One thread: the user-interface thread.

#include <functional>

namespace kvl {

// Thrown at a check point of a command that the emergency off has ended;
// caught by that command's Befehl_Ausfuehren.
struct Befehl_Beendet {};

// Runs Befehl as such a command. Returns what an emergency off that came
// meanwhile left to do (empty when none came); the caller runs it.
std::function<void()> Befehl_Ausfuehren(const std::function<void()>& Befehl);

// Runs Teil as if no command ran: in it (the emergency-stop window, shown
// modally by the emergency off) the emergency off ends no command.
void Ohne_Befehl(const std::function<void()>& Teil);

// True while an event that came in during a command's wait is handled.
bool Befehl_Unterbrochen();

// The emergency off came during a command's wait (Befehl_Unterbrochen): the
// command ends at its next check point, and Danach runs once it has
// returned. A second one meanwhile keeps the first one's Danach.
void Befehl_Notaus(std::function<void()> Danach);

// A check point: a step after which a command may end. Throws Befehl_Beendet
// when the emergency off has ended the command this runs for; in the
// handling of an event inside its waits (or with no command) it does
// nothing.
void Notaus_Pruefen();

// Marks the command that runs now as one the emergency off cuts short in
// the code it shares with every command too (the drive code): GO, the
// emergency-stop window's GO and the speed keys (README). Outside a command,
// or in the handling of an event inside its waits, it does nothing.
void Befehl_Abkuerzen();

// A check point of the drive code, shared by every command: true when the
// emergency off has ended the command this runs for and that command is
// marked by Befehl_Abkuerzen. The drive code then sends nothing more and
// returns; the command ends at its own next check point. Throws nothing.
bool Fahrt_Beendet();

// True while an emergency off has ended a command that has not returned
// yet: what the emergency off left to do (its window) is still to run.
bool Notaus_Ausstehend();

} // namespace kvl
