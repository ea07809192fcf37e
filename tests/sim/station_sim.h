#pragma once
// A command-station simulator on the master end of a pty pair, in a thread
// of its own (so it answers while the link sleeps without events). It
// records every byte with its arrival time and the line settings in force,
// takes the bytes as frames of its family and answers as that station
// would; it also sends scripted frames. Settings are made before the link
// sends, or between exchanges; readings are taken after.

#include "tests/sim/pty_pair.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace sim {

// The line settings the slave end is set to, as its termios shows them.
struct LineSettings {
    int baud = 0;
    char parity = 'n';
    int dataBits = 8;
    int stopBits = 1;
    bool operator==(const LineSettings&) const = default;
};
LineSettings lineSettingsOf(int fd);

enum class StationFamily { M6050, XpressNet, Dimax, P50X };

// A frame as the station received it: its bytes, the arrival time of its
// first byte (microseconds of a steady clock) and the line settings.
struct Frame {
    QByteArray bytes;
    int64_t firstUs = 0;
    LineSettings line;
};

// How the 6050 station answers a feedback request.
enum class Reply6050 {
    Complete,  // 2 bytes per module asked
    Short,     // one byte short, and it never comes
    Late,      // one byte short, the last one lateMs later
    Surplus,   // two bytes too many
    None,      // nothing
};

class StationSim {
public:
    StationSim(PtyPair& pty, StationFamily family);
    ~StationSim();
    StationSim(const StationSim&) = delete;
    StationSim& operator=(const StationSim&) = delete;

    // ---- Readings ----
    QByteArray received() const;
    std::vector<Frame> frames() const;
    // The frames as hex strings ("52 02 8B DB"), in order.
    std::vector<QString> hexFrames() const;
    // Forgets what was received.
    void clear();
    // Every byte taken since the simulator started; clear() keeps it.
    qint64 receivedTotal() const;
    // Steady-clock microseconds (as Frame::firstUs) when the latest answer
    // was handed to the line (just before its write); 0 before any.
    int64_t lastWrittenUs() const;
    // Answers queued and not yet written to the line.
    bool answersPending() const;

    // ---- 6050 ----
    void setModuleImage(const QByteArray& image);  // 2 bytes per module
    void setReply6050(Reply6050 mode, int lateMs = 30);

    // ---- XpressNet ----
    // Version answered to 21 21 (0: the station stays silent to everything).
    void setXpressNetVersion(int version);
    // The four input bits of a group's lower (h 0) or upper (h 1) half.
    void setFeedbackNibble(int group, int half, int bits);
    void setUsbPrefix(bool on);
    // The second byte of the LI-USB prefix the station sends (FE or FD).
    void setUsbPrefixSecond(int second);
    // A loco of the station's table, answered to the information request
    // of the station's version (A1, A2 or E3 00): speed as a step of its
    // step count (14, 27, 28 or 126); busy: another device drives it.
    struct Loco {
        int steps = 28;
        int speed = 0;
        bool forward = true;
        bool light = false;
        int f1_4 = 0;
        int f5_12 = 0;
        bool busy = false;
    };
    void setLoco(int address, const Loco& loco);
    // CV values the station reads on the programming track (22 15 cv /
    // 22 14 register): 61 02 at the request, the result to 21 10; a CV not
    // set answers 61 13 (no data).
    void setCv(int cv, int value);
    // The answer to the next count accessory frames (52 ..), set and
    // switch-off frames alike, in place of 01 04: for example 61 81 (busy)
    // or 01 02 (transfer error), its check byte added. count -1: every one
    // from now on; 0: 01 04 again. delayMs holds each answer back.
    void setAccessoryAnswer(std::initializer_list<int> bytes, int count, int delayMs = 0);
    // The answer to one frame: the nth frame with this header from now (1:
    // the next), answered with these bytes (check byte added) delayMs late,
    // in place of its own answer; no bytes: it is not answered at all (a
    // lost answer). The answers to the frames after it wait behind it, as a
    // station answers in order. Several may be set at once.
    void scriptAnswer(int header, int nth, std::initializer_list<int> bytes, int delayMs = 0);
    // As scriptAnswer, but the answer is held back until the station has
    // received a frame that begins with the bytes of until (for example
    // 21 81, the GO), and then goes out before that frame's own answer, as a
    // station answers in order.
    void scriptAnswerUntil(int header, int nth, std::initializer_list<int> bytes, const QByteArray& until);
    // As scriptAnswerUntil, held until releaseHeldAnswers().
    void scriptAnswerHeld(int header, int nth, std::initializer_list<int> bytes);
    // The answers held back (scriptAnswerUntil, scriptAnswerHeld) go out now,
    // as if the frame they wait for had come (for example while the program
    // closes its port). Only the answers the station holds are let go: one
    // whose frame the station has not taken yet (still on its way over the
    // line) is held from when it comes, with every answer behind it.
    void releaseHeldAnswers();
    // How many answers the station holds back now: scripted answers whose
    // frames it has taken, not let go yet.
    int heldAnswers() const;
    // A frame of the station: its check byte added, the prefix before it
    // on LI-USB.
    void sendXpressNet(std::initializer_list<int> bytes, int delayMs = 0);
    // A frame of the station sent right after its answer to the next frame
    // that begins with the bytes of after.
    void sendXpressNetAfter(std::initializer_list<int> bytes, const QByteArray& after);

    // ---- DIMAX ----
    // Off: the central answers nothing.
    void setDimaxAnswers(bool on);
    // The five data bytes of the system data, sent (00 xx 05 ...) when the
    // program asks for them (B8 01 ...).
    void setDimaxSystemData(const QByteArray& data);
    // A loco held by another throttle: the loco query (64 .. 90) answers
    // 0x82 for it, 0x81 (registered) for any other loco.
    void setDimaxLocoTaken(int address, bool taken);
    // CV values of the decoder on the programming track: a read (56 00 cv-1)
    // answers the value, or a failure for a CV not set; a write (75 00 cv-1
    // value) stores it and answers its success, or fails while failWrites.
    void setDimaxCv(int cv, int value);
    void setDimaxFailWrites(bool fail);
    // A frame of the central: its check byte inserted after the header.
    void sendDimax(std::initializer_list<int> bytes, int delayMs = 0);
    // The DIMAX frame of these bytes (check byte after the header).
    static QByteArray dimaxFrame(std::initializer_list<int> bytes);

    // ---- P50X ----
    void setP50XBaud(int baud);
    // Answer bytes of the turnout commands, one per command in order
    // (0 once they run out).
    void queueTurnoutAnswers(const std::vector<int>& bytes);
    void setTextAnswer(const QByteArray& text);
    // The answer to text commands that begin with this text (after the "X"
    // or "x"), in place of the general one.
    void setTextAnswerFor(const QByteArray& command, const QByteArray& text);
    // The answer to the probe byte DF: one byte 0 (P50X) or two bytes (P50).
    void setProbeAnswer(const QByteArray& bytes);
    // Special option nr answers 00 vv; -1 answers the error byte 02.
    void setSpecialOption(int nr, int value);
    // The answer to the rate command "XB<rate>" (the station takes the rate
    // on after it when the text ends with "]").
    void setRateAnswer(const QByteArray& text);
    // The next answer to a byte command with this opcode (one per command,
    // in order); without one the opcode's default answer goes out.
    void queueAnswer(int opcode, const QByteArray& bytes);
    // The answers to byte commands with this opcode go out delayMs late (0:
    // at once again), for example the answer to xGo (A7) held back; the
    // answers to the commands after one wait behind it, as a station answers
    // in order.
    void setAnswerDelay(int opcode, int delayMs);
    // The station's own rate now (after a rate command).
    int p50xBaud() const;
    // The station keeps its track power state (on at first): xGo (A7)
    // switches it on, xPwrOff (A6) off, and xStatus (A2) answers 08 while
    // on, 00 while off (unless an answer is queued for it).
    void keepP50XPower(bool on);
    bool p50xPowerOn() const;
    // The station switches its power off by itself (kept as above) and
    // reports it to the next xEvent (C8) with 80 40 (status changed: ask).
    void switchP50XOff();

    // ---- Scripted frames (bad check byte, cut short, garbage) ----
    void send(const QByteArray& bytes, int delayMs = 0);

    static QString hex(const QByteArray& bytes);

private:
    void run();
    void takeByte(uint8_t b, int64_t us, const LineSettings& line);
    void frameDone();
    void answer(const QByteArray& frame);
    void answer6050(const QByteArray& frame);
    void answerXpressNet(const QByteArray& frame);
    bool answerXpressNetScripted(const QByteArray& frame, const QByteArray& prefix);
    bool answerXpressNetLoco(const QByteArray& frame, const QByteArray& prefix);
    bool answerXpressNetService(const QByteArray& frame, const QByteArray& prefix);
    QByteArray xpressNetPrefix() const;
    void answerDimax(const QByteArray& frame);
    void answerP50X(const QByteArray& frame);
    int expectedLength() const;  // -1: not known yet
    void queue(const QByteArray& bytes, int delayMs, const QByteArray& until = {});

    PtyPair& pty_;
    const StationFamily family_;
    std::atomic<bool> stopping_ {false};
    mutable std::mutex mutex_;
    QByteArray received_;
    qint64 receivedTotal_ = 0;
    std::atomic<int64_t> lastWrittenUs_ {0};
    std::vector<Frame> frames_;
    QByteArray pending_;
    Frame current_;
    struct Outgoing {
        std::chrono::steady_clock::time_point due;
        QByteArray bytes;
        QByteArray until;  // held (with all behind it) until a frame beginning so came
    };
    std::deque<Outgoing> out_;
    struct AfterFrame {
        QByteArray after;  // sent after the answer to a frame beginning so
        QByteArray bytes;
    };
    std::vector<AfterFrame> afterFrames_;
    bool writing_ = false;  // answers taken from out_ and being written

    QByteArray image_ = QByteArray(62, '\0');
    Reply6050 reply6050_ = Reply6050::Complete;
    int lateMs_ = 30;
    int version_ = 3;
    std::map<int, int> nibbles_;
    bool usb_ = false;
    int usbSecond_ = 0xFE;
    std::map<int, Loco> locos_;
    std::map<int, int> cvs_;
    int cvAsked_ = -1;
    std::vector<int> accessoryAnswer_;
    int accessoryCount_ = 0;
    int accessoryDelayMs_ = 0;
    struct ScriptedAnswer {
        int header = 0;
        int64_t index = 0;  // the header's frame count at which it is due
        QByteArray bytes;   // check byte included; empty: no answer
        int delayMs = 0;
        QByteArray until;   // held until a frame beginning so came
    };
    std::vector<ScriptedAnswer> scripted_;
    std::map<int, int64_t> headerCount_;  // XpressNet frames taken, by header
    bool dimaxAnswers_ = true;
    QByteArray dimaxSystem_ = QByteArray("\x04\x0F\x02\x21\x07", 5);
    std::map<int, bool> dimaxTaken_;
    std::map<int, int> dimaxCvs_;
    bool dimaxFailWrites_ = false;
    int p50xBaud_ = 19200;
    std::deque<int> turnoutAnswers_;
    QByteArray textAnswer_ = "V1.0]";
    std::map<QByteArray, QByteArray> textAnswers_;
    QByteArray probeAnswer_ = QByteArray(1, '\0');
    std::map<int, int> options_;
    QByteArray rateAnswer_ = "Baud ok]";
    std::map<int, std::deque<QByteArray>> opAnswers_;
    std::map<int, int> opDelaysMs_;
    bool p50xKeepsPower_ = false;
    bool p50xPowerOn_ = true;
    bool p50xOffToReport_ = false;
    std::thread thread_;
};

} // namespace sim
