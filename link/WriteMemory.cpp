// Firmware download: the image of the update file in CRC-protected records.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "ComThread.h"
#include "Record.h"

uint16_t CalcCrc16f(const unsigned char* data, int length, uint16_t crc)
{
    static const uint16_t table[16] = {
        0x0000, 0x1081, 0x2102, 0x3183, 0x4204, 0x5285, 0x6306, 0x7387,
        0x8408, 0x9489, 0xA50A, 0xB58B, 0xC60C, 0xD68D, 0xE70E, 0xF78F,
    };
    for (int i = 0; i < length; ++i) {
        const unsigned b = data[i];
        crc = uint16_t((crc >> 4) ^ table[(crc ^ b) & 0xF]);
        crc = uint16_t((crc >> 4) ^ table[(crc ^ (b >> 4)) & 0xF]);
    }
    return crc;
}

int ComThread::WriteMemory(uint32_t start, int32_t remaining, int32_t headersize, int blocksize)
{
    RecordsSent = 0;
    DownloadRequested = false;
    Stopped = DownloadStop::None;
    failedRecord = {};
    FILE* f = File.file;
    if (!f || headersize < 0 || headersize > UPDATE_HEADER_MAX || blocksize <= 0 || blocksize > RECORD_MAX_DATA)
        return WRITE_FILE_ERROR;

    // 1. The image must fit the ESC; an update file without an image is refused.
    if (fseek(f, 0, SEEK_END) != 0)
        return WRITE_FILE_ERROR;
    const long length = ftell(f);
    if (length < 0 || fseek(f, 0, SEEK_SET) != 0)
        return WRITE_FILE_ERROR;
    if (length - headersize > remaining)
        return DOWNLOAD_IMAGE_TOO_LARGE;
    if (length <= headersize)
        return WRITE_FILE_ERROR;
    // Record addresses are 16 bits wide: a byte above 0xFFFF would wrap to
    // the boot loader's area at the bottom.
    if (uint64_t(start) + uint64_t(length - headersize) > kAddressSpace)
        return DOWNLOAD_IMAGE_TOO_LARGE;

    // Every wait of the download ends on the abort flag.
    AbortWatch watch(&UniFd);
    auto stop = [this](DownloadStop why) {
        Stopped = why;
        return int(DOWNLOAD_ABORTED);
    };
    auto failed = [&](int r) { return r == SER_ABORTED ? stop(DownloadStop::Aborted) : int(WRITE_FILE_ERROR); };

    // 2./3. Ask for the download and wait for the boot loader's 'f'.
    unsigned char ackn = 'S';
    int sent = drain();
    if (sent == 0) {
        DownloadRequested = true;  // also when the send fails part-way
        sent = send(&ackn, 1);
    }
    if (sent != 0)
        return failed(sent);
    using Clock = std::chrono::steady_clock;
    Clock::time_point answerTaken;  // the last answer (or the 'f') taken
    for (int receives = 1;; ++receives) {
        int r = receive(&ackn, 1);
        answerTaken = Clock::now();
        if (gAbortWorkerThread.load())
            return stop(DownloadStop::Aborted);
        if (r == SER_PORT_ERROR || r == SER_ABORTED)
            return failed(r);
        if (receives == 11)
            return stop(DownloadStop::NotReady);
        if (r == 0 && ackn == 'f')
            break;
    }

    // 4. Skip the header region.
    if (fseek(f, headersize, SEEK_SET) != 0)
        return WRITE_FILE_ERROR;
    const int32_t total = int32_t(length - headersize);
    int32_t rest = total;
    int32_t offset = 0;
    int repeats = 0;
    // The longest a record's answer took after the record had left; from
    // its first byte; and from an answer to the next record's first byte.
    Clock::duration longestAnswer{}, longestToAnswer{}, longestToNext{};

    Record_t record;
    do {
        // 5. Build the record.
        record.DestAddr = uint16_t((start + uint32_t(offset)) & 0xFFFF);
        record.LenType.DataType = 0;
        size_t got = fread(record.DataStream, 1, size_t(blocksize & 0xFFF), f);
        if (got == 0)
            return WRITE_FILE_ERROR;  // the file ended before its measured length
        record.LenType.DataLen = uint16_t(got);
        record.chksum = CalcCrc16f(record.DataStream, int(got), 0);
        if (rest - int32_t(got) <= 0)
            record.LenType.DataType = RECORD_TYPE_LAST;

        // 6. Send it: address, length/type, data, CRC, all low byte first.
        const uint16_t lenType = uint16_t(record.LenType.DataLen | (record.LenType.DataType << 12));
        unsigned char wire[4 + sizeof record.DataStream];
        wire[0] = uint8_t(record.DestAddr);
        wire[1] = uint8_t(record.DestAddr >> 8);
        wire[2] = uint8_t(lenType);
        wire[3] = uint8_t(lenType >> 8);
        std::memcpy(wire + 4, record.DataStream, got);
        wire[4 + got] = uint8_t(record.chksum);
        wire[5 + got] = uint8_t(record.chksum >> 8);
        // The boot loader answers each record with one byte: a byte already
        // waiting now was not owed, and it would be read as this record's answer.
        if ((sent = nothingWaiting()) != 0)
            return failed(sent);
        ++RecordsSent;
        const unsigned number = unsigned(offset / (blocksize & 0xFFF)) + 1;
        Clock::time_point begun, wireEnd, earliest;
        if ((sent = sendRecord(wire, got + 6, &begun, &wireEnd, &earliest)) != 0)
            return failed(sent);
        longestToNext = std::max(longestToNext, begun - answerTaken);

        // 7. The answer. Boot loaders of the 16-byte generation do not answer
        // the last record: the wait for that answer is the link's own.
        const bool last = record.LenType.DataType == RECORD_TYPE_LAST;
        const bool answerOptional = last && blocksize == 16;
        if (answerOptional)
            InformOwnWait_cb(int(ser_recv_timeout_ms(1)));
        int r = receive(&ackn, 1);
        answerTaken = Clock::now();
        if (gAbortWorkerThread.load()) {
            // Stopped while the record's owed answer had not come: which one.
            if (r != 0 && !answerOptional)
                failedRecord = {0, number, record.DestAddr};
            return stop(DownloadStop::Aborted);
        }
        if (r == SER_PORT_ERROR || r == SER_ABORTED)
            return failed(r);
        // A byte seen before the record can have reached the ESC is no answer
        // to it (one waiting already, or one that came while the record was
        // on the wire). Only a byte seen that soon is known to be early: it
        // came at any time before it was seen.
        if (r == 0 && answerTaken < earliest) {
            noteFault(LineFault::ExtraAnswer);
            return WRITE_FILE_ERROR;
        }
        // A record that fails the download, and why.
        auto recordFailed = [&](LineFault why) {
            failedRecord = {why == LineFault::RecordNotAnswered ? (unsigned char)0 : ackn, number, record.DestAddr};
            noteFault(why);
            return int(WRITE_FILE_ERROR);
        };
        if (r != 0) {
            if (!answerOptional)
                return recordFailed(LineFault::RecordNotAnswered);
            ackn = 'd';
        } else {
            longestAnswer = std::max(longestAnswer, answerTaken - wireEnd);
            longestToAnswer = std::max(longestToAnswer, answerTaken - begun);
        }

        // 8. Act on it. Any answer but these, or an early 'd', would let the
        // next record carry the following data under this address: an error.
        auto unexpected = [&] { return recordFailed(LineFault::UnexpectedAnswer); };
        switch (ackn) {
        case 'n':
        case 'd':
            if (ackn == 'd' && !last)
                return unexpected();
            rest -= int32_t(got);
            if (ackn == 'n')
                offset += int32_t(got);
            if (rest > 0)  // the end is reported once the line is quiet
                InformProgress_cb(int((int64_t(total) - rest) * 100 / total));
            break;
        case 'l':
            if (fseek(f, -long(got), SEEK_CUR) != 0)
                return WRITE_FILE_ERROR;
            if (++repeats > 5)
                return stop(DownloadStop::Repeats);
            continue;
        case 'e':
            return recordFailed(LineFault::RecordError);
        default:
            return unexpected();
        }
        // 9.
        if (gAbortWorkerThread.load())
            return stop(DownloadStop::Aborted);
    } while (rest > 0);

    // The line stays quiet after the last answer: a byte now would mean that
    // an answer read was a stale one, and the last record's own answer was
    // never read. An ESC whose answers come late would send it as late as its
    // answers came: the quiet lasts twice the longest of them, and at least a
    // drain's gap. A hung ESC whose line repeats its answer once a period
    // answered each record one period after the answer before it: the time
    // from that answer to the record's first byte, and from there to the
    // answer taken. The quiet outlasts the longest of each, with a margin.
    auto ms = [](Clock::duration d) {
        return (long long)std::chrono::duration_cast<std::chrono::milliseconds>(d).count() + 1;
    };
    const long long quietMs = std::max({(long long)ser_timing.drain_ms, 2 * ms(longestAnswer),
                                        ms(longestToAnswer) + ms(longestToNext) + kQuietMarginMs});
    if ((sent = quietAfterLastAnswer(int(quietMs))) != 0)
        return failed(sent);
    InformProgress_cb(100);
    return WRITE_FILE_DONE;
}
