// Simulated ESC boot loader on a pseudo-terminal.
//
// EscSim owns a pty master and answers like the ESC's boot loader: login,
// baud proposal, header reads, record read and write, firmware download. The
// link under test opens SlavePath() like a serial port. The fixture keeps one
// slave descriptor open itself, so the pty survives the link opening and
// closing the port for every command.
//
// A worker thread reads the master with poll() and answers; an idle fixture
// uses no CPU. All accessors are thread-safe. Callbacks (log, record written)
// run on the worker thread without the fixture's lock held.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Boot_Header.h"
#include "FW_Header.h"
#include "VexaConfig.h"

namespace escsim {

// CRC-16/KERMIT (reflected 0x1021 = 0x8408, no final xor), bit by bit;
// continued from crc. "123456789" from 0 gives 0x2189.
uint16_t Crc16Kermit(const uint8_t* data, size_t length, uint16_t crc = 0);

// Plausible device content used by a fresh fixture.
Boot_Header_t DefaultHwHeader();
FW_Header_t DefaultFwHeader();
EEConfig DefaultRecord();

// A byte stream without pause on the line, e.g. noise or a wrong device.
enum class Stream {
    Off,
    Unpowered,  // while the ESC is unpowered: it chatters until it announces itself
    Always,     // whatever else the ESC does, for ever
    // Once the ESC has answered the login and taken the baud change ('b'),
    // at its new rate, until its power goes off: telemetry of a running ESC,
    // or an adapter that turns noisy at the higher rate.
    Answered,
};

// Scripted misbehaviour. Every default means "behave normally". An int answer
// of -1 means "send nothing".
struct Faults {
    // Every answer (to the login byte, a command, a 'W' data byte, a download
    // record) starts this long after the byte it answers has arrived.
    int answerDelayMs = 0;
    // Login
    std::vector<uint8_t> noiseBeforeAnnounce;  // sent right before the announcement
    uint8_t announceChar = 0x40;
    int loginReply = '#';                      // answer to the second 0xEA
    // 'B'
    uint32_t baudProposal = 115200;
    size_t baudReplyBytes = 4;                 // of the 4 little-endian bytes
    // 'b'
    int speedChangeMs = 0;                     // the UART needs this long to switch speed
                                               // after 'b': what arrives meanwhile is lost
    // 'H', 'F', 'R'
    size_t hwHeaderBytes = sizeof(Boot_Header_t);
    int headerByteGapMs = 0;                   // the bytes of the answer to 'H' come this
                                               // far apart
    size_t fwHeaderBytes = sizeof(FW_Header_t);
    int readAck = 'r';                         // -1: nothing at all is sent
    size_t recordBytes = EECONFIG_SIZE;        // bytes beyond 386 are 0x00
    // 'I'
    int initAnswer = 'i';
    // 'W'
    int writeAck = 'w';                        // -1: nothing at all is sent
    uint16_t capacity = EECONFIG_SIZE;
    size_t capacityBytes = 2;                  // of the 2 little-endian bytes
    long echoLimit = -1;                       // echo only this many data bytes; -1 all
    long echoDiffersAt = -1;                   // data byte with this number (from 0)
                                               // arrives changed (lowest bit flipped):
                                               // stored and echoed so; -1 none
    // 'S'
    int downloadReadyAfter = 0;                // 'x' bytes before 'f'; -1: never 'f'
    bool readyTwice = false;                   // 'f' twice in a row
    std::vector<int> downloadAnswers;          // per record of the current download,
                                               // resends included; 0 or past the end:
                                               // default answer; -1 silent (the answer
                                               // is lost, the record stored)
    int lastRecordAnswer = 'd';                // the default answer to the image's last
                                               // record; -1 none, as boot loaders of the
                                               // 16-byte generation: the download is
                                               // complete all the same
    int storeMs = 0;                           // the ESC stores each record this long
                                               // before it answers (one after the other)
    bool storeKeepsBytes = false;              // bytes that arrive while it stores are
                                               // kept and taken afterwards; false: lost
    long stuckAfterRecord = -1;                // once it has answered the record with this
                                               // number (from 0, as downloadAnswers
                                               // counts), the ESC hangs: its line repeats
                                               // 'n', and it takes and stores nothing
                                               // more, until its power goes off; -1 never
    int stuckRepeatMs = 0;                     // the hung ESC's 'n' once every this many
                                               // ms, the first one that long after its
                                               // last answer; 0: without pause, the first
                                               // ones right behind that answer
    long answerTwiceAt = -1;                   // the record with this number (from 0, as
                                               // downloadAnswers counts) is answered
                                               // twice; -1 none
    int secondAnswerDelayMs = 0;               // the second answer this long after the
                                               // first (whatever comes meanwhile); 0:
                                               // right behind it, one byte-time later
    // The adapter
    size_t hangUpAfterReceived = 0;            // hang up when the byte with this number
                                               // (counted since construction) arrives,
                                               // without answering it; 0 never
    bool silent = false;                       // receive and record, never send
    // The line
    Stream stream = Stream::Off;               // streamByte at the ESC's rate, no pause
    uint8_t streamByte = 0x55;
    int streamGapMs = 0;                       // > 0: the stream comes in bursts of 10 ms
                                               // of bytes with this much quiet between them
};

// One download record as it arrived.
struct DownloadRecord {
    uint16_t addr;
    uint16_t lenType;  // DataLen bits 0-11, DataType bits 12-15
    std::vector<uint8_t> data;
    uint16_t crc;      // as received
    bool crcOk;
    char answer;       // 0 = silent
};

// Counters for assertions.
struct Stats {
    unsigned announcements = 0;    // announcement bytes sent
    unsigned loginsAnswered = 0;   // 0xEA answered after the announcement
    unsigned baudConfirms = 0;     // 'b' received while logged in
    unsigned commandsAnswered = 0; // command bytes handled while logged in
    int lastCommand = -1;          // last command byte handled, -1 none
    unsigned writesCompleted = 0;  // 'W' data phases that received `capacity` bytes
    unsigned writesAbandoned = 0;  // 'W' data phases ended by silence
    unsigned downloadsStarted = 0; // 'S' answered with 'f'
    unsigned downloadsFinished = 0;// downloads ended by an answer 'd'
    size_t bytesDropped = 0;       // answer bytes nobody took off the line
    size_t bytesLostInSpeedChange = 0; // received while switching speed after 'b'
    size_t bytesLostInStore = 0;   // received while storing a record (storeMs)
    size_t bytesGarbledIn = 0;     // sent by the link at a rate the ESC did not listen at
    size_t bytesGarbledOut = 0;    // sent by the ESC at a rate the link did not listen at
    unsigned powerCycles = 0;      // PowerCycle() and login bytes that counted as one
    // The longest time between two bursts of the stream while it ran, as the
    // worker managed to write them (a busy machine stretches it): a test that
    // needs a line without a quiet gap judges only a run where this stayed
    // below the gap.
    long streamLongestPauseMs = 0;
};

class EscSim {
public:
    // A data phase ('W' data, download records) is given up after this much
    // silence, and the fixture listens for commands again.
    // Silence counts from the last byte on the wire, either way: the ESC's
    // own pacing never counts.
    static constexpr int kDataIdleMs = 1000;

    EscSim();
    ~EscSim();
    EscSim(const EscSim&) = delete;
    EscSim& operator=(const EscSim&) = delete;

    std::string SlavePath() const;
    // Symlink at path to the slave. Replaces an existing symlink, refuses to
    // replace anything else (false, errno set).
    bool LinkAt(const std::string& path);

    // Pacing: answers take the wire time of the line's current speed
    // (10 bits per byte), and so do the bytes received: an answer starts only
    // once the bytes before it have had their wire time. Off by default; the
    // records of a download are received paced all the same, so that no
    // record is answered before a real ESC could have received it.
    void SetPacing(bool on);
    // The link's rate: the speed the link set on its end of the line.
    unsigned CurrentBaud() const;
    // The rate the ESC listens and answers at: 9600 after power-up, the rate
    // it proposed to 'B' once 'b' confirmed it. Bytes the link sends at
    // another rate arrive garbled (every second one lost, the others 0xFF
    // from a faster sender, 0x00 from a slower one: never a valid command),
    // and so do the ESC's answers at the link. Unpowered it hears nothing.
    unsigned EscBaud() const;

    // Everything the link sent since construction or ClearReceived(), as
    // sent (also what arrived garbled).
    std::vector<uint8_t> Received() const;
    void ClearReceived();

    // Device content.
    void SetHwHeader(const Boot_Header_t& header);
    void SetFwHeader(const FW_Header_t& header);
    void SetRecord(const EEConfig& record);        // what 'R' answers
    EEConfig Record() const;                       // updated by a completed 'W'
    std::vector<uint8_t> WrittenBytes() const;     // data phase of the last 'W'

    // Power. Unpowered the ESC is silent but records what it receives.
    void PowerOn();   // powers up and announces now (returns once sent)
    void PowerOff();  // back to unpowered; the next login starts afresh
    // The user cycles the power: off, then on at 9600, announced and waiting
    // for the login byte.
    void PowerCycle();
    // A login byte sent at 9600 while the ESC listens at another agreed rate
    // counts as a power cycle (the user starting a new connect): the ESC is
    // back at 9600 and powers up as for the first login byte (announcing
    // after the auto power-on delay, or at once without one). On by default,
    // so that tests that reconnect work; off, such a byte arrives garbled.
    void SetPowerCycleOnLogin(bool on);
    // Announce delay_ms after the first login byte received while unpowered;
    // -1 (default) off.
    void SetAutoPowerOn(int delay_ms);
    bool Powered() const;
    bool LoggedIn() const;

    // Firmware download. A download that ends complete (its last record
    // stored and answered 'd', or not answered by default) installs the
    // firmware header found at the image's first address when the image came
    // whole (every byte from there to the end of the last record stored in
    // this download) and names this device (FW_ID and FW_SerialNumber): 'F'
    // answers with it from then on.
    std::vector<DownloadRecord> Records() const;
    // The assembled image from address start; never written bytes read 0xFF.
    std::vector<uint8_t> Image(uint32_t start, size_t length) const;
    void ClearDownload();  // forgets records and image

    void SetFaults(const Faults& faults);
    Faults GetFaults() const;
    // The adapter is unplugged: closes the master and the fixture's slave
    // descriptor. On the link's open descriptor poll() then reports POLLHUP,
    // read() returns 0 (end of file) and write() fails with EIO. Returns once
    // done; the fixture stays hung up.
    void HangUp();
    bool HungUp() const;

    Stats GetStats() const;
    // The stream left no pause of gapMs or more on the line (see
    // Stats::streamLongestPauseMs), and a note for a run that is not judged.
    bool StreamLeftNoGap(int gapMs) const { return GetStats().streamLongestPauseMs < gapMs; }
    std::string StreamGapNote() const
    {
        return "the machine kept the stream from the line for " +
               std::to_string(GetStats().streamLongestPauseMs) + " ms: not judged";
    }

    // One line per command answered, e.g. "R -> 387 bytes".
    void SetLog(std::function<void(const std::string&)> log);
    // Called after every completed 'W' with the new record.
    void SetRecordWritten(std::function<void(const EEConfig&)> handler);

private:
    // Stuck: hung after a download record (stuckAfterRecord).
    enum class State { Unpowered, Announced, LoggedIn, WriteData, Download, Stuck };

    // What the worker does after a step taken under the lock.
    struct Action {
        std::vector<uint8_t> out;
        std::chrono::steady_clock::time_point notBefore{};  // out starts no sooner, paced or not
        std::vector<uint8_t> noise;  // the stream: sent as the line takes it, unpaced
        std::vector<std::string> log;
        bool recordWritten = false;
        EEConfig record;
    };

    void Run();
    void Wake();
    // Sets the request flag and waits until the worker has served it.
    void Request(bool EscSim::*flag);
    // Under mutex_:
    void HandleByte(uint8_t byte, Action& a);
    void HandleCommand(uint8_t cmd, Action& a);
    void HandleWriteByte(uint8_t byte, Action& a);
    void HandleDownloadByte(uint8_t byte, Action& a);
    void FinishRecord(Action& a);
    void InstallFlashedHeader(Action& a, size_t end);  // end: behind the last record
    void Announce(Action& a);
    void PowerDown();
    void SchedulePowerOn();  // announces after the auto power-on delay
    void EndDataPhase(Action& a);
    // Sends bytes at t (paced from there), after what is due before.
    void Schedule(std::chrono::steady_clock::time_point t, std::vector<uint8_t> bytes);
    void StreamChunk(Action& a, std::chrono::steady_clock::time_point now);
    size_t StreamChunkBytes() const;  // bytes of one stream tick at the ESC's rate
    void CloseLine();
    unsigned ReadBaud() const;
    // Without the lock, on the worker:
    void Execute(Action& a);
    void Send(const std::vector<uint8_t>& bytes, std::chrono::steady_clock::time_point notBefore = {});
    bool WriteAll(const uint8_t* data, size_t length);
    bool SleepUntil(std::chrono::steady_clock::time_point t);  // false: stopping

    mutable std::mutex mutex_;
    std::condition_variable cv_;  // stop, request done
    int master_ = -1;
    int slave_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string slavePath_;
    std::thread worker_;

    // Shared with the worker, under mutex_.
    bool stop_ = false;
    bool pacing_ = false;
    mutable unsigned lastBaud_ = 9600;
    bool powerOnRequest_ = false;
    bool powerOffRequest_ = false;
    bool powerCycleRequest_ = false;
    bool powerCycleOnLogin_ = true;
    bool hangUpRequest_ = false;
    bool hungUp_ = false;
    unsigned requestsDone_ = 0;
    int autoPowerMs_ = -1;
    Faults faults_;
    Stats stats_;
    std::vector<uint8_t> received_;
    Boot_Header_t hw_;
    FW_Header_t fw_;
    EEConfig record_;
    std::vector<uint8_t> written_;
    std::vector<DownloadRecord> records_;
    std::vector<uint8_t> image_;
    State state_ = State::Unpowered;
    std::function<void(const std::string&)> log_;
    std::function<void(const EEConfig&)> recordWritten_;

    std::thread::id workerId_;
    size_t receivedTotal_ = 0;
    bool powerOnPending_ = false;
    std::chrono::steady_clock::time_point powerOnAt_;
    // Answers due later (delays, stores, second answers), by time; equal
    // times in the order scheduled.
    std::multimap<std::chrono::steady_clock::time_point, std::vector<uint8_t>> scheduled_;
    std::chrono::steady_clock::time_point storeEnd_;  // the ESC stores a record until then
    std::vector<bool> stored_;   // image bytes stored in the current download
    std::chrono::steady_clock::time_point lossLoggedFor_;  // the store whose lost bytes were logged
    std::chrono::steady_clock::time_point dataDeadline_;
    std::chrono::steady_clock::time_point byteArrival_;  // of the byte being handled
    unsigned escBaud_ = 9600;    // the ESC's rate
    unsigned rxBaud_ = 9600;     // the link's rate for the bytes being handled
    uint32_t proposal_ = 0;      // proposed to the last 'B' of this power-up
    bool baudChanged_ = false;   // 'b' taken since this power-up
    size_t garbledIn_ = 0;       // garbled bytes so far, for the losses
    size_t garbledOut_ = 0;
    std::chrono::steady_clock::time_point streamNext_;  // next stream chunk
    std::chrono::steady_clock::time_point streamLast_;  // last chunk written; zero: none since the stream began
    std::chrono::steady_clock::time_point speedChangeEnd_;  // after 'b'
    uint16_t writeCapacity_ = 0;
    size_t writeCount_ = 0;
    std::vector<uint8_t> rec_;   // download record being received
    size_t recordIndex_ = 0;     // records of the current download
    uint16_t downloadStart_ = 0; // address of its first record
    // Paced reception: when the last byte taken so far has arrived on the
    // wire (the PC's bytes need their wire time too); answers start no earlier.
    std::chrono::steady_clock::time_point rxLineFree_;
};

}  // namespace escsim
