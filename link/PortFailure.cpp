/*
 * Turns a failed port open or a line fault into one wide-text message in English or German. Two
 * tables of format texts share one layout. PortFailureLine and LineFaultLine pick a table by
 * language, widen the UTF-8 port name with Widen, and fill the chosen text through FormatWide.
 * PortOpenFailure decides beforehand whether a missing port name overrides the open result.
 * AnswerByteText renders a stray answer byte for the record texts.
 */
#include "PortFailure.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "WideFormat.h"

namespace {

// One format text per failure. The field comments list the conversions in the order the callers
// pass arguments, so both tables must keep the same conversions in each field.
struct PortFailureText {
    const wchar_t* noPortName;    // no %s
    const wchar_t* missing;       // %ls port, %s reason
    const wchar_t* notATerminal;  // %ls port
    const wchar_t* busy;          // %ls port
    const wchar_t* noPermission;  // %ls port, %s reason
    const wchar_t* other;         // %ls port, %s reason
    const wchar_t* lineBusy;      // %ls port
    const wchar_t* neverQuiet;    // %ls port
    const wchar_t* extraAnswer;   // %ls port
    const wchar_t* unexpectedAnswer;  // %ls port, %u record, %04X address, %ls byte
    const wchar_t* recordNotAnswered;  // %ls port, %u record, %04X address
    const wchar_t* recordError;        // %ls port, %u record, %04X address
};

// Used for every language except German.
const PortFailureText kEnglish = {
    .noPortName = L"No port is named in \"comm.cfg\" (the file is missing or empty): choose the adapter in "
                  L"Config > Connection.",
    .missing = L"%ls: no such device (%s). Plug the adapter in, or choose it in Config > Connection.",
    .notATerminal = L"%ls: not a serial port. Choose the adapter in Config > Connection.",
    .busy = L"%ls: in use by another program. Close the other program, then connect again.",
    .noPermission = L"%ls: no permission (%s). Add your user to the dialout group (sudo usermod -aG dialout "
                    L"$USER), then log out and in again.",
    .other = L"%ls: cannot be opened (%s).",
    .lineBusy = L"%ls: the port receives data without a pause of half a second (a wrong device, a running ESC, "
                L"or noise). Check the adapter in Config > Connection, then connect again and apply or cycle the "
                L"ESC's power.",
    .neverQuiet = L"%ls: the port received data without a pause of half a second while waiting for the ESC (a "
                  L"wrong device, a running ESC, or noise). Check the adapter in Config > Connection, then connect "
                  L"again and apply or cycle the ESC's power.",
    .extraAnswer = L"%ls: the port received an answer the ESC was not asked for (an ESC that hangs, an adapter "
                   L"that echoes, or noise). Check the adapter in Config > Connection, then connect again and apply "
                   L"or cycle the ESC's power.",
    .unexpectedAnswer = L"%ls: the ESC answered firmware record %u (address 0x%04X) with the byte %ls, which is no "
                        L"answer to a record there (noise, or an ESC that speaks another protocol). Check the "
                        L"adapter in Config > Connection, then connect again and apply or cycle the ESC's power.",
    .recordNotAnswered = L"%ls: the ESC did not answer firmware record %u (address 0x%04X) in time (an ESC that "
                         L"hangs or lost its power, or a loose cable). Check the ESC's power and the cable, then "
                         L"connect again and apply or cycle the ESC's power.",
    .recordError = L"%ls: the ESC reported an error for firmware record %u (address 0x%04X). Connect again, apply "
                   L"or cycle the ESC's power, and update again.",
};

// Chosen only for Language::German.
const PortFailureText kGerman = {
    .noPortName = L"In \"comm.cfg\" ist keine Schnittstelle eingetragen (die Datei fehlt oder ist leer): "
                  L"wählen Sie den Adapter unter Konfiguration > Verbindung.",
    .missing = L"%ls: Gerät nicht vorhanden (%s). Stecken Sie den Adapter ein oder wählen Sie ihn unter "
               L"Konfiguration > Verbindung.",
    .notATerminal = L"%ls: keine serielle Schnittstelle. Wählen Sie den Adapter unter Konfiguration > Verbindung.",
    .busy = L"%ls: von einem anderen Programm belegt. Schließen Sie das andere Programm und verbinden Sie erneut.",
    .noPermission = L"%ls: keine Berechtigung (%s). Fügen Sie Ihren Benutzer der Gruppe dialout hinzu (sudo "
                    L"usermod -aG dialout $USER), dann ab- und wieder anmelden.",
    .other = L"%ls: kann nicht geöffnet werden (%s).",
    .lineBusy = L"%ls: an der Schnittstelle kommen Daten ohne eine Pause von einer halben Sekunde an (ein "
                L"falsches Gerät, ein laufender Regler oder Störungen). Prüfen Sie den Adapter unter Konfiguration "
                L"> Verbindung, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.",
    .neverQuiet = L"%ls: beim Warten auf den Regler kamen an der Schnittstelle Daten ohne eine Pause von einer "
                  L"halben Sekunde an (ein falsches Gerät, ein laufender Regler oder Störungen). Prüfen Sie den "
                  L"Adapter unter Konfiguration > Verbindung, verbinden Sie dann erneut und schließen Sie den Akku "
                  L"(neu) an.",
    .extraAnswer = L"%ls: an der Schnittstelle kam eine Antwort an, nach der nicht gefragt wurde (ein hängender "
                   L"Regler, ein Adapter mit Echo oder Störungen). Prüfen Sie den Adapter unter Konfiguration > "
                   L"Verbindung, verbinden Sie dann erneut und schließen Sie den Akku (neu) an.",
    .unexpectedAnswer = L"%ls: der Regler beantwortete den Firmware-Block %u (Adresse 0x%04X) mit dem Byte %ls, das "
                        L"dort keine Antwort auf einen Block ist (Störungen oder ein Regler mit einem anderen "
                        L"Protokoll). Prüfen Sie den Adapter unter Konfiguration > Verbindung, verbinden Sie dann "
                        L"erneut und schließen Sie den Akku (neu) an.",
    .recordNotAnswered = L"%ls: der Regler beantwortete den Firmware-Block %u (Adresse 0x%04X) nicht rechtzeitig "
                         L"(ein hängender Regler, ein Regler ohne Strom oder ein lockeres Kabel). Prüfen Sie die "
                         L"Stromversorgung des Reglers und das Kabel, verbinden Sie dann erneut und schließen Sie "
                         L"den Akku (neu) an.",
    .recordError = L"%ls: der Regler meldete einen Fehler beim Firmware-Block %u (Adresse 0x%04X). Verbinden Sie "
                   L"erneut, schließen Sie den Akku (neu) an und starten Sie das Update noch einmal.",
};

// UTF-8 to wide text; a byte that is not part of a valid sequence becomes U+FFFD.
std::wstring Widen(const std::string& text)
{
    std::wstring out;
    // Moves i by the length of each decoded sequence, or by one byte on failure.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Counts continuation bytes from the lead byte: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3.
        // A continuation byte or 0xF8 and above gives -1, which is invalid.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t value = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // Requires every continuation byte to lie inside the text; a sequence cut off at the end
        // is invalid.
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            // Each continuation byte must be 10xxxxxx and adds six bits; 0xC3 0xA9 gives 0x03 << 6
            // | 0x29 = 0xE9.
            valid = (next >> 6) == 2;
            value = value << 6 | (next & 0x3F);
        }
        if (valid) {
            out += static_cast<wchar_t>(value);
            i += 1 + extra;
        } else {
            // Only the lead byte is skipped, so 0xC3 0x41 yields U+FFFD, then 'A'.
            out += L'\uFFFD';
            i += 1;
        }
    }
    return out;
}

}  // namespace

ser_open_failure_t PortOpenFailure(PortFileStatus portFile, const ser_open_failure_t& open)
{
    // Any port file status other than Ok replaces the open result with NoPortName and err 0, so
    // the missing-name text is shown whatever the open reported.
    if (portFile != PortFileStatus::Ok)
        return {SerOpenCause::NoPortName, 0};
    return open;
}

std::wstring PortFailureLine(const std::string& port, const ser_open_failure_t& failure, Language lang)
{
    // Any value but German selects English.
    const PortFailureText& t = lang == Language::German ? kGerman : kEnglish;
    const std::wstring name = Widen(port);
    // strerror is called only for a nonzero err; err 0 shows "?".
    const char* reason = failure.err != 0 ? std::strerror(failure.err) : "?";
    switch (failure.cause) {
    case SerOpenCause::NoPortName:
        // This text has no conversions, so it is returned as is and the port name is not used.
        return t.noPortName;
    case SerOpenCause::Missing:
        return FormatWide(t.missing, name.c_str(), reason);
    case SerOpenCause::NotATerminal:
        return FormatWide(t.notATerminal, name.c_str(), reason);
    case SerOpenCause::Busy:
        return FormatWide(t.busy, name.c_str(), reason);
    case SerOpenCause::NoPermission:
        return FormatWide(t.noPermission, name.c_str(), reason);
    // None and Other leave the switch and get the generic text, as does any other value.
    case SerOpenCause::None:
    case SerOpenCause::Other:
        break;
    }
    return FormatWide(t.other, name.c_str(), reason);
}

std::string AnswerByteText(unsigned char byte)
{
    char text[16];
    // Printable ASCII also shows the character: 0x41 gives "0x41 ('A')", 0x0D gives "0x0D". The
    // longest result, ten characters, fits the buffer.
    if (byte >= 0x20 && byte < 0x7F)
        std::snprintf(text, sizeof text, "0x%02X ('%c')", unsigned(byte), byte);
    else
        std::snprintf(text, sizeof text, "0x%02X", unsigned(byte));
    return text;
}

std::wstring LineFaultLine(const std::string& port, LineFault fault, Language lang, const RecordAnswer& record)
{
    const PortFailureText& t = lang == Language::German ? kGerman : kEnglish;
    // record is read only for the three record faults.
    switch (fault) {
    case LineFault::Busy:
        return FormatWide(t.lineBusy, Widen(port).c_str());
    case LineFault::NeverQuiet:
        return FormatWide(t.neverQuiet, Widen(port).c_str());
    case LineFault::ExtraAnswer:
        return FormatWide(t.extraAnswer, Widen(port).c_str());
    case LineFault::UnexpectedAnswer:
        // The byte text is built narrow and widened to fill %ls; the address is cast to unsigned
        // to match %04X.
        return FormatWide(t.unexpectedAnswer, Widen(port).c_str(), record.record, unsigned(record.address),
                          Widen(AnswerByteText(record.byte)).c_str());
    case LineFault::RecordNotAnswered:
        return FormatWide(t.recordNotAnswered, Widen(port).c_str(), record.record, unsigned(record.address));
    case LineFault::RecordError:
        return FormatWide(t.recordError, Widen(port).c_str(), record.record, unsigned(record.address));
    // None, like any value outside the cases, yields an empty string.
    case LineFault::None:
        break;
    }
    return {};
}
