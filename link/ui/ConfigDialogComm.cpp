/*
 * Fills the form's name field from the port file when the dialog is built, then scans the serial
 * adapters into ComPortArray and the choice's items. A copy of the previous scan is kept in
 * ComPortArray_old. Check rescans and selects the first position whose port number differs from
 * that copy, which is how a newly plugged adapter is found. OK writes the field's first line to
 * the port file and closes only when that succeeded; otherwise a message box says why and the
 * dialog stays open. Cancel closes without writing.
 */
#include "ConfigDialogComm.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <wx/msgdlg.h>

#include "PortFile.h"
#include "PortScan.h"

const char* DialogCommPlaceholder(CommDialogVariant variant)
{
    // Only the Updater variant gets the COM text; every other variant gets the other one.
    return variant == CommDialogVariant::Updater ? "no valid COM-Port" : "no valid POM-Port";
}

namespace {

// Positions compared by Check.
constexpr int kComparedPorts = 20;

// The choice's text for a position without an adapter.
constexpr const char* kNoAdapterItem = "--";

}  // namespace

ConfigDialogComm::ConfigDialogComm(wxWindow* parent, Language lang, const std::string& scanRoot,
                                   CommDialogVariant variant)
    : DialogComm(parent, wxID_ANY, "Communication", wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE, lang, variant),
      m_lang(lang),
      m_scanRoot(scanRoot)
{
    const char* const placeholder = DialogCommPlaceholder(variant);
    PortFileRead read = ReadPortFile(placeholder);
    if (!read.message.empty())
        std::fprintf(stderr, "%s\n", read.message.c_str());
    wxString name = wxString::FromUTF8(read.name);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a non-empty name that
    // converts to empty cannot be shown and the placeholder takes its place.
    if (name.empty() && !read.name.empty())
        name = placeholder;  // not UTF-8
    SetFieldText(name);

    std::memset(ComPortArray, 0, sizeof ComPortArray);
    GetComPorts();
    // The first scan becomes the baseline for Check, so an adapter already plugged in when the
    // dialog opens is not reported as new.
    std::memcpy(ComPortArray_old, ComPortArray, sizeof ComPortArray_old);
}

ConfigDialogComm::~ConfigDialogComm() = default;

int ConfigDialogComm::GetComPorts()
{
    // Cleared first, so positions past the last port found read 0 and a failed scan leaves all
    // zeros.
    std::memset(ComPortArray, 0, sizeof ComPortArray);

    std::vector<SerialPortEntry> ports;
    if (ScanSerialPorts(m_scanRoot, ports) < 0)
        return -1;

    // The choice has a fixed number of items, so ports beyond them are recorded in ComPortArray
    // but not shown. For example, with 15 ports and 13 items, items 0 to 12 get names,
    // ComPortArray[13] and [14] are set, and no "--" is written.
    const int items = static_cast<int>(m_choiceComPort->GetCount());
    int j = 0;
    for (const SerialPortEntry& port : ports) {
        ComPortArray[j] = port.number;
        if (j < items)
            m_choiceComPort->SetString(j, wxString::FromUTF8(port.name));
        ++j;
    }
    // The item right after the last port becomes "--", so a scan shorter than the previous one
    // leaves no stale name there; items further down keep their earlier text.
    if (j < items)
        m_choiceComPort->SetString(j, kNoAdapterItem);
    return j;
}

void ConfigDialogComm::SetFieldText(const wxString& text)
{
    m_textCtrlComm->Clear();
    m_textCtrlComm->WriteText(text);
}

void ConfigDialogComm::OnTextCtrlConnChanged(wxCommandEvent&) {}

void ConfigDialogComm::OnCoiceComPortClicked(wxCommandEvent&)
{
    // Picking an item copies its text into the field that OK stores, so "--" can land there too.
    SetFieldText(m_choiceComPort->GetStringSelection());
}

void ConfigDialogComm::OnButtonCheckClicked(wxCommandEvent&)
{
    int n = GetComPorts();
    // With no ports or a failed scan, the baseline is left as it was, so a later Check still
    // compares against it.
    if (n == 0 || n == -1)
        return;

    for (int i = 0; i < kComparedPorts; ++i)
        std::printf("%d: New:%d Old:%d|", i, ComPortArray[i], ComPortArray_old[i]);
    std::printf("\n");
    std::fflush(stdout);

    // Only the first differing position is selected. With old {5,7,0} and new {5,7,9}, position 2
    // is selected. Unplugging also counts: old {5,7} and new {5,0} selects position 1, which now
    // shows "--".
    for (int i = 0; i < kComparedPorts; ++i) {
        if (ComPortArray[i] != ComPortArray_old[i]) {
            std::printf("A: %d\n", ComPortArray[i]);
            // The choice shows the first 13 positions only.
            if (i < static_cast<int>(m_choiceComPort->GetCount())) {
                m_choiceComPort->SetSelection(i);
                SetFieldText(m_choiceComPort->GetStringSelection());
            }
            break;
        }
    }

    // The new scan becomes the baseline, so pressing Check again without a change selects nothing.
    std::memcpy(ComPortArray_old, ComPortArray, sizeof ComPortArray_old);
}

void ConfigDialogComm::OnCommCancelButtonClicked(wxCommandEvent&)
{
    // Close(true) forces the close, and Destroy follows because the modeless dialog removes
    // itself.
    Close(true);
    Destroy();
}

void ConfigDialogComm::OnCommOkButtonClicked(wxCommandEvent&)
{
    const std::string name = FirstLineOf(std::string(m_textCtrlComm->GetLineText(0).utf8_str()));
    // The "--" of a position without an adapter names no port either.
    std::string reason;
    const PortFileWriteStatus status =
        name == kNoAdapterItem ? PortFileWriteStatus::Empty : WritePortFile(name, &reason);
    if (status != PortFileWriteStatus::Ok) {
        // Keep the dialog open with the name, so that it can be corrected.
        ShowPortNameError(PortNameNotSaved(status, reason));
        return;
    }
    Close(true);
    Destroy();
}

wxString ConfigDialogComm::PortNameNotSaved(PortFileWriteStatus status, const std::string& reason) const
{
    // The texts are German for Language::German and English for any other language.
    const bool de = m_lang == Language::German;
    switch (status) {
    case PortFileWriteStatus::Empty:
        return de ? L"Wählen Sie einen Adapter aus der Liste oder geben Sie den Namen der Schnittstelle ein."
                  : L"Choose an adapter from the list or type the interface name.";
    case PortFileWriteStatus::TooLong:
        return wxString::Format(de ? L"Der Schnittstellen Name ist länger als %d Bytes und wurde nicht gespeichert."
                                   : L"The interface name is longer than %d bytes and was not saved.",
                                static_cast<int>(kPortNameMax));
    // OK's handler returns early on Ok, so Ok never reaches this point from there; the other two
    // statuses get the generic text with the port file's reason.
    case PortFileWriteStatus::Ok:
    case PortFileWriteStatus::NotReadBack:
    case PortFileWriteStatus::Failed:
        break;
    }
    return wxString::Format(de ? L"Der Schnittstellen Name wurde nicht gespeichert: %s\nDie bisherige Einstellung "
                                 L"gilt weiter."
                               : L"The interface name was not saved: %s\nThe previous setting stays in use.",
                            wxString::FromUTF8(reason));
}

void ConfigDialogComm::ShowPortNameError(const wxString& text)
{
    // The box is modal over this dialog, and its caption is the same English word in both
    // languages.
    wxMessageBox(text, "Communication", wxOK | wxICON_ERROR, this);
}
