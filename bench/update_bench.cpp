// update_bench: the updater's whole update through its worker's
// DoStateMachine, command after command as the main window runs them: the
// connect with the record read, then the image of a fresh update file made
// for the connected device, then the record written back.
//
//   update_bench PORTFILE WORKDIR IMAGE_BYTES
//
// PORTFILE names the port in its first line. The update file is written into
// WORKDIR between the connect and the update (as a user picks one), outside
// the timed parts, and so is the record read at the connect (record.qcf), which
// the update writes back. Prints the times and what decides the wire time as
// key=value lines; exits 1 when a step fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FileUtil.h"
#include "SampleUpdate.h"
#include "UpdateFile.h"
#include "UpdaterWorker.h"

namespace {

using Clock = std::chrono::steady_clock;

class QuietEvents : public UpdaterWorkerEvents {
public:
    void SetGaugeProcessValue(int) override {}
    void PostSerialError(const std::wstring& reason) override
    {
        std::fprintf(stderr, "update_bench: the port did not open: %ls\n", reason.c_str());
    }
    void PostEarlyAnswer() override {}
    void PostThreadEnd(const UpdaterOutcome&) override {}
    void PostMessage(WorkerMessage, const wchar_t*) override {}
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "update_bench: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: update_bench PORTFILE WORKDIR IMAGE_BYTES\n");
        return 2;
    }
    const std::string portFile = argv[1];
    const std::string updatePath = std::string(argv[2]) + "/update.qfu";
    const size_t imageSize = std::strtoul(argv[3], nullptr, 10);

    UpdaterRequest data;
    data.portFile = portFile;
    data.preserveConfig = true;
    QuietEvents events;

    auto run = [&](ComCommand_t cmd, int expected) {
        PrepareAbortFlagFor(cmd);
        data.command = cmd;
        data.baud = gBaud.load();
        const UpdaterOutcome out = DoStateMachine(data, events);
        if (out.result != expected)
            Fail("command " + std::to_string(cmd) + " ended with " + ComResultName(out.result));
        return out;
    };

    gBaud = kStartBaud;
    gAbortWorkerThread = false;
    const Clock::time_point t0 = Clock::now();
    const UpdaterOutcome connect = run(LOGIN_TARGET, LOGIN_TARGET_DONE);
    const Clock::time_point t1 = Clock::now();
    if (!connect.haveRecord)
        Fail("the connect read no record");
    gBaud = connect.baud;
    const Boot_Header_t& hw = connect.hw;
    const FW_Header_t& fw = connect.fw;
    data.hwHeader = hw;
    data.config = connect.record;

    // The user picks a file for this device and chooses the restore.
    const std::vector<uint8_t> file = escsim::MakeUpdateFile(hw, fw, imageSize, escsim::NewerVersion(fw));
    std::string error;
    if (!WriteFileAtomically(updatePath, file.data(), file.size(), &error))
        Fail(error);
    FILE* f = std::fopen(updatePath.c_str(), "rb");
    if (!f || ReadUpdateFile(f, data.updateHeader) != UpdateFileShape::Complete)
        Fail("cannot read back " + updatePath);
    std::fclose(f);
    if (!FirmwareFitsDevice(data.updateHeader, hw))
        Fail("the update file does not fit the device");
    const std::string recordPath = std::string(argv[2]) + "/record.qcf";
    if (!WriteFileAtomically(recordPath, &data.config, sizeof data.config, &error))
        Fail(error);
    data.updateFile = updatePath;
    data.writeConfig = true;
    const int recordSize = DownloadRecordSize(hw.HW_Version);

    const Clock::time_point t2 = Clock::now();
    run(WRITE_FILE, WRITE_FILE_DONE);
    const Clock::time_point t3 = Clock::now();

    const double connect_s = std::chrono::duration<double>(t1 - t0).count();
    const double update_s = std::chrono::duration<double>(t3 - t2).count();
    std::printf("baud=%u\nrecord_size=%d\nconnect_s=%.6f\nupdate_s=%.6f\nmeasured_s=%.6f\n", gBaud.load(),
                recordSize, connect_s, update_s, connect_s + update_s);
    return 0;
}
