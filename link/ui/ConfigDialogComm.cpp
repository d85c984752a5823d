#include "ConfigDialogComm.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <wx/msgdlg.h>

#include "PortFile.h"
#include "PortScan.h"

const char* DialogCommPlaceholder(CommDialogVariant variant)
{
    return variant == CommDialogVariant::Updater ? "no valid COM-Port" : "no valid POM-Port";
}

namespace {

// Positions compared by Check.
constexpr int kComparedPorts = 20;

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
    if (name.empty() && !read.name.empty())
        name = placeholder;  // not UTF-8
    SetFieldText(name);

    std::memset(ComPortArray, 0, sizeof ComPortArray);
    GetComPorts();
    std::memcpy(ComPortArray_old, ComPortArray, sizeof ComPortArray_old);
}

ConfigDialogComm::~ConfigDialogComm() = default;

int ConfigDialogComm::GetComPorts()
{
    std::memset(ComPortArray, 0, sizeof ComPortArray);

    std::vector<SerialPortEntry> ports;
    if (ScanSerialPorts(m_scanRoot, ports) < 0)
        return -1;

    const int items = static_cast<int>(m_choiceComPort->GetCount());
    int j = 0;
    for (const SerialPortEntry& port : ports) {
        ComPortArray[j] = port.number;
        if (j < items)
            m_choiceComPort->SetString(j, wxString::FromUTF8(port.name));
        ++j;
    }
    if (j < items)
        m_choiceComPort->SetString(j, "--");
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
    SetFieldText(m_choiceComPort->GetStringSelection());
}

void ConfigDialogComm::OnButtonCheckClicked(wxCommandEvent&)
{
    int n = GetComPorts();
    if (n == 0 || n == -1)
        return;

    for (int i = 0; i < kComparedPorts; ++i)
        std::printf("%d: New:%d Old:%d|", i, ComPortArray[i], ComPortArray_old[i]);
    std::printf("\n");
    std::fflush(stdout);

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

    std::memcpy(ComPortArray_old, ComPortArray, sizeof ComPortArray_old);
}

void ConfigDialogComm::OnCommCancelButtonClicked(wxCommandEvent&)
{
    Close(true);
    Destroy();
}

void ConfigDialogComm::OnCommOkButtonClicked(wxCommandEvent&)
{
    std::string name = FirstLineOf(std::string(m_textCtrlComm->GetLineText(0).utf8_str()));
    std::string reason;
    if (WritePortFile(name, &reason) == PortFileWriteStatus::TooLong) {
        // Keep the dialog open so that the name can be corrected.
        ShowPortNameError(m_lang == Language::German
                              ? wxString::Format(L"Der Schnittstellen Name ist länger als %d Bytes "
                                                 L"und wurde nicht gespeichert.",
                                                 static_cast<int>(kPortNameMax))
                              : wxString::Format("The interface name is longer than %d bytes "
                                                 "and was not saved.",
                                                 static_cast<int>(kPortNameMax)));
        return;
    }
    Close(true);
    Destroy();
}

void ConfigDialogComm::ShowPortNameError(const wxString& text)
{
    wxMessageBox(text, "Communication", wxOK | wxICON_ERROR, this);
}
