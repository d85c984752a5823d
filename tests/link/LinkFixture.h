// A link object on the simulated ESC, with the port layer's time-outs cut
// short so tests do not wait for real seconds.
#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ComThread.h"
#include "EscSim.h"
#include "TimeScale.h"

// Records what the link reports through its hooks.
class RecordingLink : public ComThread {
public:
    using ComThread::ComThread;
    std::vector<int> progress;
    std::vector<std::string> messages;  // "<stat>:<text>"
    std::function<void(int)> onProgress;
    std::vector<int> ownWaits;  // ms, as told
    // Own waits ("own:<ms>") and a drain's quiet stretch ("quiet" when it
    // begins or restarts, "end"), in the order told.
    std::vector<std::string> waitLog;
    int received = 0;           // times the ESC's reply bytes came
    void InformProgress_cb(int percent) override
    {
        progress.push_back(percent);
        if (onProgress)
            onProgress(percent);
    }
    void InformOwnWait_cb(int ms) override
    {
        ownWaits.push_back(ms);
        waitLog.push_back("own:" + std::to_string(ms));
    }
    void InformDrainQuiet_cb(bool quiet) override { waitLog.push_back(quiet ? "quiet" : "end"); }
    void InformReceived_cb() override { ++received; }
    void ComPostMessage(int, int stat, int, const char* str) override
    {
        messages.push_back(std::string(1, char(stat)) + ":" + str);
    }
};

class LinkFixture : public ::testing::Test {
protected:
    static constexpr int kRecvMs = testsupport::ScaledMs(100);
    static constexpr int kDrainMs = testsupport::ScaledMs(60);

    void SetUp() override
    {
        ser_timing = {kRecvMs, kDrainMs};
        gAbortWorkerThread = false;
    }
    void TearDown() override
    {
        if (link && link->UniFd.ifd != -1)
            link->ComClose();
        ser_timing_reset();
        gAbortWorkerThread = false;
    }

    // An open link at the given speed.
    RecordingLink& Open(unsigned baud = 9600)
    {
        path = sim.SlavePath();
        link = std::make_unique<RecordingLink>(baud, path.c_str());
        EXPECT_EQ(1, link->ComOpen());
        return *link;
    }

    // Open, power the ESC on at the first login byte, log in; at another rate
    // than 9600 the ESC proposes it and the link takes it.
    RecordingLink& LoggedIn(unsigned rate = 9600)
    {
        sim.PowerOff();  // a fresh power-up for every login
        sim.SetAutoPowerOn(0);
        Open();
        EXPECT_EQ(LOGIN_TARGET_DONE, link->Login());
        if (rate != 9600) {
            SetFaults([&](escsim::Faults& f) { f.baudProposal = rate; });
            EXPECT_EQ(int(rate), link->ChangeBaudTarget());
        }
        sim.ClearReceived();
        link->messages.clear();
        return *link;
    }

    void SetFaults(const std::function<void(escsim::Faults&)>& change)
    {
        escsim::Faults f = sim.GetFaults();
        change(f);
        sim.SetFaults(f);
    }

    escsim::EscSim sim;
    std::string path;
    std::unique_ptr<RecordingLink> link;
};

// A valid record with a pattern in its setting bytes.
inline EEConfig SampleRecord()
{
    EEConfig c = escsim::DefaultRecord();
    auto* bytes = reinterpret_cast<uint8_t*>(&c);
    for (size_t i = 1; i < 382; ++i)
        bytes[i] = uint8_t(i * 13 + 1);
    return c;
}

// An update file: a 4096-byte header region, then the image.
class UpdateFile {
public:
    explicit UpdateFile(size_t imageSize, uint32_t seed = 1) : image(imageSize)
    {
        std::mt19937 rng(seed);
        for (auto& b : image)
            b = uint8_t(rng());
        file = tmpfile();
        std::vector<uint8_t> header(4096, 0x5A);
        fwrite(header.data(), 1, header.size(), file);
        if (!image.empty())  // an empty vector's data() may be null, which fwrite must not get
            fwrite(image.data(), 1, image.size(), file);
        fflush(file);
        rewind(file);
    }
    ~UpdateFile() { fclose(file); }
    std::vector<uint8_t> image;
    FILE* file;
};

// The test program runs once per console mode: CTest sets ESC_LINK_CONSOLE
// to "quiet" for the updater's.
inline const bool kLinkConsoleModeSet = [] {
    const char* mode = std::getenv("ESC_LINK_CONSOLE");
    SetLinkConsole(mode && std::string(mode) == "quiet" ? LinkConsole::Quiet : LinkConsole::Verbose);
    return true;
}();

// What the link prints in this run's console mode.
inline std::string ConsoleText(const std::string& text) { return LinkConsoleVerbose() ? text : ""; }
