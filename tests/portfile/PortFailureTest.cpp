// Why a port does not open: the serial layer's cause for real failures, the
// cause of an errno, and the line the user reads.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "PortFailure.h"
#include "TestFiles.h"

namespace {

// Opens a port that must fail and returns the cause the serial layer recorded; the earlier failure
// is cleared first so a previous call's cause cannot come back, and a failed open must leave the
// descriptor at -1.
ser_open_failure_t OpenAndClassify(const std::string& port)
{
    filedescriptor fd;
    ser_clear_open_failure();
    // The serial open returns -1 on failure and, as the pseudo-terminal case below shows, 1 on
    // success.
    EXPECT_EQ(serdev->open(port.c_str(), 9600, &fd), -1) << port;
    EXPECT_EQ(fd.ifd, -1);
    return ser_last_open_failure();
}

TEST(PortOpenCause, OfRealFailures)
{
    TempDir dir;
    // A regular file that opens but is not a terminal, and below which no path can lead.
    WriteBytes(dir / "file", "x");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(OpenAndClassify(dir / "absent").cause, SerOpenCause::Missing);
    EXPECT_EQ(OpenAndClassify(dir / "absent").err, ENOENT);
    // A path below a regular file counts as Missing, like an absent one.
    EXPECT_EQ(OpenAndClassify(dir / "file/below").cause, SerOpenCause::Missing);
    // A regular file and /dev/null both open but are no terminals.
    EXPECT_EQ(OpenAndClassify(dir / "file").cause, SerOpenCause::NotATerminal);
    EXPECT_EQ(OpenAndClassify("/dev/null").cause, SerOpenCause::NotATerminal);

    // A pseudo-terminal that another program holds.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened.
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    // This descriptor plays the other program: it takes an exclusive, non-blocking flock on the
    // slave, which the serial open then meets and reports as Busy.
    const int other = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const ser_open_failure_t busy = OpenAndClassify(slave);
    EXPECT_EQ(busy.cause, SerOpenCause::Busy);
    ::testing::internal::GetCapturedStderr();
    ::close(other);

    filedescriptor fd;
    // With the other program's descriptor closed its lock is gone, so the open succeeds, and the
    // success leaves the cause None after the Busy before it.
    ASSERT_EQ(serdev->open(slave.c_str(), 9600, &fd), 1);
    EXPECT_EQ(ser_last_open_failure().cause, SerOpenCause::None);
    serdev->close(&fd);
    ::close(master);
}

TEST(PortOpenCause, OfAnErrno)
{
    // EACCES and EPERM both mean no permission, ENOENT and ENXIO a missing device, EBUSY a port in
    // use; EIO stands for an errno with no cause of its own and gives Other.
    EXPECT_EQ(ser_classify_open_errno(EACCES), SerOpenCause::NoPermission);
    EXPECT_EQ(ser_classify_open_errno(EPERM), SerOpenCause::NoPermission);
    EXPECT_EQ(ser_classify_open_errno(ENOENT), SerOpenCause::Missing);
    EXPECT_EQ(ser_classify_open_errno(ENXIO), SerOpenCause::Missing);
    EXPECT_EQ(ser_classify_open_errno(EBUSY), SerOpenCause::Busy);
    EXPECT_EQ(ser_classify_open_errno(EIO), SerOpenCause::Other);
}

TEST(PortFailureLine, SaysWhatToDoForEachCause)
{
    const std::string port = "/dev/ttyUSB0";
    // Builds the failure from an errno as the open records it, in English unless another language
    // is given.
    auto line = [&](int err, Language lang = Language::English) {
        return PortFailureLine(port, {ser_classify_open_errno(err), err}, lang);
    };
    // The parenthesised text is the system's errno message and stays English in the German line
    // too.
    EXPECT_EQ(line(EACCES), L"/dev/ttyUSB0: no permission (Permission denied). Add your user to the dialout group "
                            L"(sudo usermod -aG dialout $USER), then log out and in again.");
    EXPECT_EQ(line(EACCES, Language::German),
              L"/dev/ttyUSB0: keine Berechtigung (Permission denied). Fügen Sie Ihren Benutzer der Gruppe dialout "
              L"hinzu (sudo usermod -aG dialout $USER), dann ab- und wieder anmelden.");
    // Busy gives no errno text, only what to do.
    EXPECT_EQ(line(EBUSY), L"/dev/ttyUSB0: in use by another program. Close the other program, then connect again.");
    EXPECT_EQ(line(EIO), L"/dev/ttyUSB0: cannot be opened (Input/output error).");
    EXPECT_EQ(line(EIO, Language::German), L"/dev/ttyUSB0: kann nicht geöffnet werden (Input/output error).");

    // A port file without a name comes before whatever the open said.
    const ser_open_failure_t missing{SerOpenCause::Missing, ENOENT};
    // A port file that is missing or empty turns any open cause into NoPortName; only an Ok file
    // keeps the cause the open recorded.
    EXPECT_EQ(PortOpenFailure(PortFileStatus::Missing, missing).cause, SerOpenCause::NoPortName);
    EXPECT_EQ(PortOpenFailure(PortFileStatus::Empty, missing).cause, SerOpenCause::NoPortName);
    EXPECT_EQ(PortOpenFailure(PortFileStatus::Ok, missing).cause, SerOpenCause::Missing);

    // The name as it is, also beyond ASCII; a byte that is not UTF-8 shows as U+FFFD.
    EXPECT_EQ(PortFailureLine("/dev/tty\xC3\xA4\xFF", {SerOpenCause::NotATerminal, 0}, Language::English),
              L"/dev/ttyä\uFFFD: not a serial port. Choose the adapter in Config > Connection.");
}

// The line below a command that failed on the line.
TEST(LineFaultLine, SaysWhatThePortReceivedAndWhatToDo)
{
    // These lines go under a command that failed on the line, not under a failed open, so each
    // names what the port received and what to do.
    const std::string port = "/dev/ttyUSB0";
    // Worded so that it holds for a line that pauses, only never for a
    // drain's gap.
    EXPECT_EQ(LineFaultLine(port, LineFault::Busy, Language::English),
              L"/dev/ttyUSB0: the port receives data without a pause of half a second (a wrong device, a running "
              L"ESC, or noise). Check the adapter in Config > Connection, then connect again and apply or cycle the "
              L"ESC's power.");
    // NeverQuiet differs from Busy only in the waiting for the ESC and the past tense.
    EXPECT_EQ(LineFaultLine(port, LineFault::NeverQuiet, Language::English),
              L"/dev/ttyUSB0: the port received data without a pause of half a second while waiting for the ESC (a "
              L"wrong device, a running ESC, or noise). Check the adapter in Config > Connection, then connect again "
              L"and apply or cycle the ESC's power.");
    // The German lines end with connecting the battery again where the English ones say apply or
    // cycle the ESC's power.
    EXPECT_EQ(LineFaultLine(port, LineFault::Busy, Language::German),
              L"/dev/ttyUSB0: an der Schnittstelle kommen Daten ohne eine Pause von einer halben Sekunde an (ein "
              L"falsches Gerät, ein laufender Regler oder Störungen). Prüfen Sie den Adapter unter Konfiguration > "
              L"Verbindung, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.");
    EXPECT_EQ(LineFaultLine(port, LineFault::NeverQuiet, Language::German),
              L"/dev/ttyUSB0: beim Warten auf den Regler kamen an der Schnittstelle Daten ohne eine Pause von einer "
              L"halben Sekunde an (ein falsches Gerät, ein laufender Regler oder Störungen). Prüfen Sie den Adapter "
              L"unter Konfiguration > Verbindung, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.");
    // ExtraAnswer names an answer that came without a question.
    EXPECT_EQ(LineFaultLine(port, LineFault::ExtraAnswer, Language::English),
              L"/dev/ttyUSB0: the port received an answer the ESC was not asked for (an ESC that hangs, an adapter "
              L"that echoes, or noise). Check the adapter in Config > Connection, then connect again and apply or "
              L"cycle the ESC's power.");
    EXPECT_EQ(LineFaultLine(port, LineFault::ExtraAnswer, Language::German),
              L"/dev/ttyUSB0: an der Schnittstelle kam eine Antwort an, nach der nicht gefragt wurde (ein hängender "
              L"Regler, ein Adapter mit Echo oder Störungen). Prüfen Sie den Adapter unter Konfiguration > "
              L"Verbindung, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.");
    // An answer a download does not take: the byte (as a character where it
    // prints) and the record, numbered from 1, with its address.
    EXPECT_EQ(LineFaultLine(port, LineFault::UnexpectedAnswer, Language::English, {'z', 2, 0x1800}),
              L"/dev/ttyUSB0: the ESC answered firmware record 2 (address 0x1800) with the byte 0x7A ('z'), which is "
              L"no answer to a record there (noise, or an ESC that speaks another protocol). Check the adapter in "
              L"Config > Connection, then connect again and apply or cycle the ESC's power.");
    // The third argument holds the byte, the record number and its address; 0x05 does not print,
    // so unlike 'z' above it shows only as hex.
    EXPECT_EQ(LineFaultLine(port, LineFault::UnexpectedAnswer, Language::German, {0x05, 14, 0x7800}),
              L"/dev/ttyUSB0: der Regler beantwortete den Firmware-Block 14 (Adresse 0x7800) mit dem Byte 0x05, das "
              L"dort keine Antwort auf einen Block ist (Störungen oder ein Regler mit einem anderen Protokoll). "
              L"Prüfen Sie den Adapter unter Konfiguration > Verbindung, verbinden Sie dann erneut und schließen Sie "
              L"den Akku (neu) an.");
    // A record the ESC did not answer in time, or answered with its error.
    EXPECT_EQ(LineFaultLine(port, LineFault::RecordNotAnswered, Language::English, {0, 2, 0x1800}),
              L"/dev/ttyUSB0: the ESC did not answer firmware record 2 (address 0x1800) in time (an ESC that hangs "
              L"or lost its power, or a loose cable). Check the ESC's power and the cable, then connect again and "
              L"apply or cycle the ESC's power.");
    // A record not answered in time has no byte to show, so its byte is 0.
    EXPECT_EQ(LineFaultLine(port, LineFault::RecordNotAnswered, Language::German, {0, 2, 0x1800}),
              L"/dev/ttyUSB0: der Regler beantwortete den Firmware-Block 2 (Adresse 0x1800) nicht rechtzeitig (ein "
              L"hängender Regler, ein Regler ohne Strom oder ein lockeres Kabel). Prüfen Sie die Stromversorgung des "
              L"Reglers und das Kabel, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.");
    // For RecordError the byte 'e' is not shown; the line names only the record and its address
    // and asks for the update to be run again.
    EXPECT_EQ(LineFaultLine(port, LineFault::RecordError, Language::English, {'e', 3, 0x2000}),
              L"/dev/ttyUSB0: the ESC reported an error for firmware record 3 (address 0x2000). Connect again, apply "
              L"or cycle the ESC's power, and update again.");
    EXPECT_EQ(LineFaultLine(port, LineFault::RecordError, Language::German, {'e', 3, 0x2000}),
              L"/dev/ttyUSB0: der Regler meldete einen Fehler beim Firmware-Block 3 (Adresse 0x2000). Verbinden Sie "
              L"erneut, schließen Sie den Akku (neu) an und starten Sie das Update noch einmal.");
    // No fault gives an empty line, so nothing is shown below the command.
    EXPECT_EQ(LineFaultLine(port, LineFault::None, Language::English), L"");
    // The longest name a port file holds still fits whole.
    const std::string longest(kPortNameMax, 'x');
    // A name of kPortNameMax characters must start the line whole and the line must still end with
    // its German tail, so neither part is cut.
    EXPECT_TRUE(LineFaultLine(longest, LineFault::NeverQuiet, Language::German).starts_with(
        std::wstring(longest.begin(), longest.end()) + L": beim Warten"));
    EXPECT_TRUE(LineFaultLine(longest, LineFault::NeverQuiet, Language::German).ends_with(L"(neu) an."));
}

}  // namespace
