#pragma once
// Feedback: the 6050 receiver and the feedback poll of every family.

namespace kvl {

// Takes the 6050 feedback reply: checks its length, stores and pads it and
// hands a changed reading to the engine.
void Mae_Input();

// The feedback poll: schedule control (RM_Abfrage1) or contact control
// (RM_Abfrage2) by Fpl_Betrieb.
void RM_Abfragen();
void RM_Abfrage1();
void RM_Abfrage2();

} // namespace kvl
