#pragma once
// The answers of the P50X station to the queued commands: the dispatcher
// chooses the parser by the opcode of the command answered; each parser
// reads its whole answer, or, when a byte does not come within Com_Timeout,
// drops it (the reader reports it) and the dispatcher keeps the loco and
// sensor stacks at one entry per outstanding command.

#include <QString>

#include <cstdint>

namespace kvl {

void IB_Antwort_Verteilen(const QString& Befehl);
// The oldest command sent got no answer within Com_Timeout: it is dropped
// with its loco or sensor entry, reported, and the gate opens.
void IB_Antwort_Verfallen();

void IB_XLok_Antwort();
void IB_XLokSts_Antwort();
void IB_XLokCfg_Antwort();
// Befehl: the XFunc command answered (its loco number is traced).
void IB_XFunc_Antwort(const QString& Befehl);
void IB_XFuncSts_Antwort();
void IB_XSensor_Antwort();
void IB_XHalt_Antwort();
void IB_XPwrOff_Antwort();
void IB_XPwrOn_Antwort();
void IB_XEvent_Antwort();
void IB_Version();
void IB_XStatus_Antwort();
void IB_XEvtLok_Antwort();
void IB_XEvtTrn_Antwort();
void IB_XEvtSen_Antwort();
void IB_XEvtPT_Antwort();
void IB_PT_Antwort();

// Stores the two bytes of s88 module Modul in BufTr and hands a changed
// reading to the contact evaluation.
void S88_Auswerten(int16_t& Modul, int16_t& Byte1, int16_t& Byte2);

} // namespace kvl
