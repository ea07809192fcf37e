#pragma once
// The run menu: first start, continue and stop of the layout's operation,
// and the marking of coupled contacts that both starts run.

namespace kvl {

// Item 0 "Erst-Start", 1 "Fortsetzung", 2 "Stop"; any other index does only
// the common entry and exit.
void frmKVL_AblMen_Click(int Index);

// The same items chosen by the user (the menu, its keys, the tool bar):
// the stop is the user's off, a start or Fortsetzung lifts it.
void Ablauf_Menue_Gewaehlt(int Index);

// A command's resume of the run it stopped for itself ("Fortsetzung"):
// while the user's off stands it is skipped and the run stays stopped; the
// stop window's GO then resumes it in its place (Fortsetzung_Nachholen).
void Befehl_Fortsetzung();
// Runs the resume a command skipped, as that command would have: the one
// GO the user gave. False when none waits.
bool Fortsetzung_Nachholen();
// No skipped resume waits any more (the run-state reset, the main
// window's GO).
void Fortsetzung_Verwerfen();

// Marks every contact that another contact names as its coupled contact.
void Checkvirt();

} // namespace kvl
