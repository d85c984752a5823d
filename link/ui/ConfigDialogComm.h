// The interface dialog: lists the USB serial adapters, finds a newly plugged one
// (Check) and stores the chosen port name in "comm.cfg" (OK). Modeless and
// parentless; it destroys itself on OK or Cancel.
//
// Built once for both programs; the variant chooses the form's texts, its Help
// button and the field's placeholder.
#pragma once

#include <string>

#include "DialogComm.h"
#include "Language.h"
#include "PortFile.h"

// Shown in the name field when "comm.cfg" holds no usable name.
const char* DialogCommPlaceholder(CommDialogVariant variant);

class ConfigDialogComm : public DialogComm {
public:
    // scanRoot is the folder below which sys/class/tty is listed.
    explicit ConfigDialogComm(wxWindow* parent, Language lang = ProgramLanguage(),
                              const std::string& scanRoot = "/",
                              CommDialogVariant variant = CommDialogVariant::ConfigTool);
    ~ConfigDialogComm() override;

    // Scans the adapters into ComPortArray and the choice; returns the number
    // found (0 to 16), or -1 when the adapter list cannot be read.
    int GetComPorts();

protected:
    int ComPortArray[256];      // port numbers of the latest scan, by choice position
    int ComPortArray_old[256];  // port numbers of the scan before

    void OnTextCtrlConnChanged(wxCommandEvent& event) override;
    void OnCoiceComPortClicked(wxCommandEvent& event) override;
    void OnButtonCheckClicked(wxCommandEvent& event) override;
    void OnCommCancelButtonClicked(wxCommandEvent& event) override;
    void OnCommOkButtonClicked(wxCommandEvent& event) override;

    // Tells the user why OK did not store the name (modal message box); the
    // dialog stays open.
    virtual void ShowPortNameError(const wxString& text);

private:
    void SetFieldText(const wxString& text);
    // The box text when OK did not store the name: why (no name, too long),
    // or the port file's reason.
    wxString PortNameNotSaved(PortFileWriteStatus status, const std::string& reason) const;

    Language m_lang;
    std::string m_scanRoot;
};
