// Keeps a main window open while its worker writes to the ESC: closing it
// then (close button, window manager, the Exit menu) shows a box that tells
// why, and the write goes on.
#pragma once

#include <functional>

#include <wx/msgdlg.h>
#include <wx/toplevel.h>

class CloseGuard {
public:
    struct Box {
        const wchar_t* message;
        const wchar_t* caption;
    };

    // writing tells whether a write runs now; box gives the box's texts.
    CloseGuard(wxTopLevelWindow* window, std::function<bool()> writing, std::function<Box()> box)
        : window_(window), writing_(std::move(writing)), box_(std::move(box))
    {
        window_->Bind(wxEVT_CLOSE_WINDOW, &CloseGuard::OnClose, this);
    }
    ~CloseGuard() { window_->Unbind(wxEVT_CLOSE_WINDOW, &CloseGuard::OnClose, this); }
    CloseGuard(const CloseGuard&) = delete;
    CloseGuard& operator=(const CloseGuard&) = delete;

    // True while a write runs, after the box (not stacked when one is open
    // already); the caller then does not close. The box is modal: events,
    // the write's progress among them, go on being handled meanwhile.
    bool Refuse()
    {
        if (!writing_())
            return false;
        if (!shown_) {
            shown_ = true;
            const Box b = box_();
            wxMessageBox(b.message, b.caption, wxOK | wxICON_EXCLAMATION, window_);
            shown_ = false;
        }
        return true;
    }

private:
    void OnClose(wxCloseEvent& event)
    {
        if (event.CanVeto() && Refuse()) {
            event.Veto();
            return;
        }
        event.Skip();
    }

    wxTopLevelWindow* window_;
    std::function<bool()> writing_;
    std::function<Box()> box_;
    bool shown_ = false;
};
