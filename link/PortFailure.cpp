#include "PortFailure.h"

#include <cstring>
#include <cwchar>

#include "WideFormat.h"

namespace {

struct PortFailureText {
    const wchar_t* noPortName;    // no %s
    const wchar_t* missing;       // %ls port, %s reason
    const wchar_t* notATerminal;  // %ls port
    const wchar_t* busy;          // %ls port
    const wchar_t* noPermission;  // %ls port, %s reason
    const wchar_t* other;         // %ls port, %s reason
};

const PortFailureText kEnglish = {
    .noPortName = L"No port is named in \"comm.cfg\" (the file is missing or empty): choose the adapter in "
                  L"Config > Connection.",
    .missing = L"%ls: no such device (%s). Plug the adapter in, or choose it in Config > Connection.",
    .notATerminal = L"%ls: not a serial port. Choose the adapter in Config > Connection.",
    .busy = L"%ls: in use by another program. Close the other program, then connect again.",
    .noPermission = L"%ls: no permission (%s). Add your user to the dialout group (sudo usermod -aG dialout "
                    L"$USER), then log out and in again.",
    .other = L"%ls: cannot be opened (%s).",
};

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
};

// UTF-8 to wide text; a byte that is not part of a valid sequence becomes U+FFFD.
std::wstring Widen(const std::string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t value = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            value = value << 6 | (next & 0x3F);
        }
        if (valid) {
            out += static_cast<wchar_t>(value);
            i += 1 + extra;
        } else {
            out += L'\uFFFD';
            i += 1;
        }
    }
    return out;
}

}  // namespace

ser_open_failure_t PortOpenFailure(PortFileStatus portFile, const ser_open_failure_t& open)
{
    if (portFile != PortFileStatus::Ok)
        return {SerOpenCause::NoPortName, 0};
    return open;
}

std::wstring PortFailureLine(const std::string& port, const ser_open_failure_t& failure, Language lang)
{
    const PortFailureText& t = lang == Language::German ? kGerman : kEnglish;
    const std::wstring name = Widen(port);
    const char* reason = failure.err != 0 ? std::strerror(failure.err) : "?";
    switch (failure.cause) {
    case SerOpenCause::NoPortName:
        return t.noPortName;
    case SerOpenCause::Missing:
        return FormatWide(t.missing, name.c_str(), reason);
    case SerOpenCause::NotATerminal:
        return FormatWide(t.notATerminal, name.c_str(), reason);
    case SerOpenCause::Busy:
        return FormatWide(t.busy, name.c_str(), reason);
    case SerOpenCause::NoPermission:
        return FormatWide(t.noPermission, name.c_str(), reason);
    case SerOpenCause::None:
    case SerOpenCause::Other:
        break;
    }
    return FormatWide(t.other, name.c_str(), reason);
}
