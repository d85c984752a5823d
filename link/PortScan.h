// The USB serial adapters that Linux shows under <root>/sys/class/tty: ttyUSB*
// (USB serial converters) and ttyACM* (USB modems/CDC ACM), in a fixed order.
#pragma once

#include <string>
#include <vector>

struct SerialPortEntry {
    std::string name;  // device path, e.g. "/dev/ttyUSB0"
    int number;        // distinct, never 0, the same while the device stays plugged in
};

constexpr int kMaxScannedPorts = 16;

// Printed (no line end) when the tty class folder cannot be read.
extern const char* const kPortScanFailureText;

// The number of a tty name: ttyUSB<n> gives n + 1, ttyACM<n> gives 1001 + n
// (n below 1000); 0 for any other name.
int SerialPortNumber(const std::string& ttyName);

// Fills ports with at most kMaxScannedPorts adapters, ordered by number, and
// returns their count. When <root>/sys/class/tty cannot be read: writes
// kPortScanFailureText to standard output, leaves ports empty and returns -1.
int ScanSerialPorts(const std::string& root, std::vector<SerialPortEntry>& ports);
