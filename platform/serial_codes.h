#pragma once
// The numbers of the serial control: its event codes (CommEvent), handshake
// and input-mode values, and the run-time errors it raises. They keep the
// values and names of the communications control the system was written for,
// because the link code compares against these numbers.

namespace vb {

// CommEvent: communication events (below 1000) and error events (above 1000).
enum CommEventCode : int {
    comEvNone = 0,
    comEvSend = 1,          // fewer than SThreshold bytes left to transmit
    comEvReceive = 2,       // RThreshold bytes are waiting
    comEvCTS = 3,           // the CTS line changed
    comEvDSR = 4,
    comEvCD = 5,
    comEvRing = 6,
    comEvEOF = 7,
    comEventBreak = 1001,
    comEventCTSTO = 1002,   // output waited longer than CTSTimeout for CTS
    comEventDSRTO = 1003,
    comEventFrame = 1004,
    comEventOverrun = 1006,
    comEventCDTO = 1007,
    comEventRxOver = 1008,  // the receive buffer was full; bytes were lost
    comEventRxParity = 1009,
    comEventTxFull = 1010,  // the transmit buffer was full; bytes were lost
    comEventDCB = 1011,
};

// Handshaking.
enum HandshakeConstant : int {
    comNone = 0,
    comXOnXoff = 1,
    comRTS = 2,
    comRTSXOnXOff = 3,
};

// InputMode. Input always hands back bytes; the mode is kept for the callers
// that set it.
enum InputModeConstant : int {
    comInputModeText = 0,
    comInputModeBinary = 1,
};

// Run-time errors of the serial control (descriptions in vb_error.cpp).
enum SerialErrorNumber : int {
    comInvalidPropertyValue = 380,
    comPortOpen = 8000,           // operation not valid while the port is open
    comPortInvalid = 8002,        // port number out of range
    comPortAlreadyOpen = 8005,    // open already, here or by another program
    comNoOpen = 8012,
    comSetCommStateFailed = 8015, // the device refused the line settings
    comPortNotOpen = 8018,        // operation valid only while the port is open
    comReadError = 8020,
    comDCBError = 8021,
};

} // namespace vb
