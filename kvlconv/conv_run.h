#pragma once
// The handlers of the converter's window: start-up, language, end, the file
// boxes and the START / Neustart button that runs the conversion.

#include <cstdint>
#include <functional>

namespace kvlconv {

// Places the window, builds the tables and texts (German) and connects the
// handlers to the window's controls. Called once per window state.
void Form_Load();
void Form_Paint();

void Spr_Click(int16_t Index);
void Ende_Click();
void chkDatei_Click(int16_t Index);
// 0: the conversion run or the Neustart reset; 1 and 2: end the program.
void sevCom_Click(int16_t Index);

// What ending the program does; the program quits its event loop, tests
// record the call.
std::function<void()>& Programm_Ende();

} // namespace kvlconv
