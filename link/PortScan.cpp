/*
 * Lists USB serial adapters by reading the tty class folder under root. SerialPortNumber turns
 * each entry name into a number, names giving 0 are skipped, and the rest are sorted by number and
 * cut to kMaxScannedPorts, keeping the lowest numbers.
 */
#include "PortScan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

const char* const kPortScanFailureText = "konnte REG-Path nicht oeffnen!!";

namespace {

// Gives the one to three digits after prefix as 0 to 999, or -1 when the prefix is absent, nothing
// follows it, or a non-digit or a fourth character follows: "ttyUSB12" gives 12, "ttyUSB1000"
// gives -1.
int IndexAfter(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 3 ||
        name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int index = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        index = index * 10 + (name[i] - '0');
    }
    return index;
}

}  // namespace

int SerialPortNumber(const std::string& ttyName)
{
    // ttyUSB numbers run 1 to 1000 and ttyACM numbers 1001 to 1999, so the kinds never share a
    // number and none is 0.
    int index = IndexAfter(ttyName, "ttyUSB");
    if (index >= 0)
        return index + 1;
    index = IndexAfter(ttyName, "ttyACM");
    if (index >= 0)
        return index + 1001;
    return 0;
}

int ScanSerialPorts(const std::string& root, std::vector<SerialPortEntry>& ports)
{
    namespace fs = std::filesystem;
    ports.clear();

    std::error_code ec;
    // The error_code forms turn a missing folder or a failure part-way through into ec instead of
    // an exception; either ends the loop.
    fs::directory_iterator it(fs::path(root) / "sys" / "class" / "tty", ec);
    std::vector<SerialPortEntry> found;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (int number = SerialPortNumber(name))
            found.push_back({"/dev/" + name, number});
    }
    if (ec) {
        std::fputs(kPortScanFailureText, stdout);
        return -1;
    }

    std::sort(found.begin(), found.end(),
              [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.number < b.number; });
    if (found.size() > static_cast<std::size_t>(kMaxScannedPorts))
        found.resize(kMaxScannedPorts);
    ports = std::move(found);
    return static_cast<int>(ports.size());
}
