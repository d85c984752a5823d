// The updater's worker commands run against the simulated ESC, without a
// window: what they report, and update files for the download.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EscSim.h"
#include "SampleUpdate.h"
#include "TestFiles.h"
#include "TimeScale.h"
#include "UpdateFile.h"
#include "UpdaterWorker.h"
#include "serial.h"

namespace updater_worker_test {

inline std::string Narrow(const wchar_t* text)
{
    std::string s;
    for (const wchar_t* p = text; *p; ++p)
        s += char(*p);
    return s;
}

// Reports as text, in order: "end:<result>", "serial-error", "msg:<text>",
// "no-firmware:<text>", "too-old:<text>", "failed:<text>", "record:<text>" (the record write begins), "step:<n>" (a
// connect step, by its WorkerMessage number); progress is kept apart.
class RecordingEvents : public UpdaterWorkerEvents {
public:
    void SetGaugeProcessValue(int percent) override { progress.push_back(percent); }
    void PostSerialError(const std::wstring& reason) override
    {
        outline.push_back("serial-error");
        serialErrors.push_back(reason);
    }
    std::vector<std::wstring> serialErrors;
    void PostEarlyAnswer() override { outline.push_back("end:REACTION_FROM_TARGET"); }
    void PostThreadEnd(const UpdaterOutcome& outcome) override
    {
        outline.push_back(std::string("end:") + ComResultName(outcome.result));
        imageAtEnd.push_back(outcome.image);
    }
    void PostMessage(WorkerMessage kind, const wchar_t* text) override
    {
        const char* prefix = "msg:";
        switch (kind) {
        case WorkerMessage::Append:
            break;
        case WorkerMessage::NoFirmware:
            prefix = "no-firmware:";
            break;
        case WorkerMessage::ToolTooOld:
            prefix = "too-old:";
            break;
        case WorkerMessage::UpdateFailed:
            prefix = "failed:";
            break;
        case WorkerMessage::WritingRecord:
            prefix = "record:";
            break;
        default:
            outline.push_back("step:" + std::to_string(int(kind)));
            return;
        }
        outline.push_back(prefix + Narrow(text));
    }

    std::vector<std::string> outline;
    std::vector<ImageWrite> imageAtEnd;
    std::vector<int> progress;
};

inline bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }
template <typename T>
bool AllZero(const T& v)
{
    const T zero{};
    return SameBytes(&v, &zero, sizeof v);
}

class UpdaterWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ser_timing = {testsupport::ScaledMs(100), testsupport::ScaledMs(60)};
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
        std::ofstream(portFile) << sim.SlavePath();
        sim.SetAutoPowerOn(0);
    }
    void TearDown() override
    {
        ser_timing_reset();
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
    }

    // Runs one command as the window does: the request from the fixture's
    // fields, then the outcome applied to them.
    int Run(ComCommand_t cmd)
    {
        events.outline.clear();
        events.imageAtEnd.clear();
        events.serialErrors.clear();
        events.progress.clear();
        UpdaterRequest request;
        request.command = cmd;
        request.baud = gBaud.load();
        request.preserveConfig = preserveConfig;
        request.hwHeader = hw;
        request.config = config;
        request.updateFile = updateFile;
        request.updateHeader = updateHeader;
        request.writeConfig = writeConfig;
        request.portFile = portFile;
        last = DoStateMachine(request, events);
        if (last.baud != 0)
            gBaud = last.baud;
        if (last.answered) {
            hw = last.hw;
            fw = last.fw;
            config = last.record;
        }
        return last.result;
    }

    void Connected() { ASSERT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET)); }

    void SetFaults(const std::function<void(escsim::Faults&)>& change)
    {
        escsim::Faults f = sim.GetFaults();
        change(f);
        sim.SetFaults(f);
    }

    // Fills the shared headers and record as an earlier device left them.
    void EarlierDevice()
    {
        std::memset(&hw, 0x5A, sizeof hw);
        std::memset(&fw, 0x5A, sizeof fw);
        std::memset(&config, 0x5A, sizeof config);
    }

    escsim::EscSim sim;
    TempDir dir{"esc-updworker"};
    std::string portFile = dir / "comm.cfg";
    // The "Save config(qcf)" box at a connect.
    bool preserveConfig = false;
    UpdaterOutcome last;
    Boot_Header_t hw{};
    FW_Header_t fw{};
    EEConfig config{};
    std::string updateFile;
    FW_Header_t updateHeader{};
    bool writeConfig = false;
    RecordingEvents events;
};

// An update file: a header region whose first bytes are `header`, then the
// image, as the download takes it.
class ImageFile {
public:
    // The header region all 0xFF and a patterned image of 300 bytes.
    explicit ImageFile(const std::string& path) : path(path), image(300)
    {
        std::memset(&header, 0xFF, sizeof header);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7 + 1);
        Write();
    }
    // A header for the simulated ESC and a random image of imageSize bytes.
    ImageFile(const std::string& path, size_t imageSize, const FW_Header_t& header)
        : path(path), header(header), image(imageSize)
    {
        std::mt19937 rng{uint32_t(imageSize)};
        for (uint8_t& b : image)
            b = uint8_t(rng());
        Write();
    }

    // The file as written: header region, then the image.
    std::string Bytes() const
    {
        const std::vector<uint8_t> bytes = escsim::UpdateFileBytes(header, image);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string path;
    FW_Header_t header;
    std::vector<uint8_t> image;

private:
    void Write() const { WriteBytes(path, Bytes()); }
};

}  // namespace updater_worker_test
