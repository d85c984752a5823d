// Races on purpose, in the shapes the windows and their workers have or could
// have. Run under ThreadSanitizer with the project's suppression file and
// scripts/tsan-triage, every one of them must be reported
// (tests/sanitizers/check_canary.sh); whatever hid one would hide the same
// race in the real windows:
//   1. a button handler, called by GTK from GLib's main loop, and the worker
//      it starts write the same variable;
//   2. the same on a buffer that GLib allocated;
//   3. the same from a callback that GLib's main loop calls directly;
//   4. project code on a thread that GLib started, and the handler;
//   5. the handler and the worker take two mutexes in opposite orders.
#include <glib.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Volatile: written only, so the compiler would drop the writes otherwise.
volatile int gSharedWithWorker;
volatile int gSharedWithIdleCallback;
volatile int gSharedWithGLibThread;
volatile char* gGLibBuffer;
std::mutex gFirst;
std::mutex gSecond;

// Not inlined, so that the reports name them.
__attribute__((noinline)) void CanaryWorkerWrites() { gSharedWithWorker = 2; }
__attribute__((noinline)) void CanaryHandlerWrites() { gSharedWithWorker = 1; }
__attribute__((noinline)) void CanaryWorkerWritesGLibBuffer() { gGLibBuffer[0] = 'w'; }
__attribute__((noinline)) void CanaryHandlerWritesGLibBuffer() { gGLibBuffer[0] = 'h'; }
__attribute__((noinline)) void CanaryWorkerWritesForIdle() { gSharedWithIdleCallback = 2; }
__attribute__((noinline)) void CanaryIdleCallbackWrites() { gSharedWithIdleCallback = 1; }
__attribute__((noinline)) void CanaryGLibThreadWrites() { gSharedWithGLibThread = 2; }
__attribute__((noinline)) void CanaryHandlerWritesForGLibThread() { gSharedWithGLibThread = 1; }

__attribute__((noinline)) void CanaryWorkerLocksSecondThenFirst()
{
    std::lock_guard<std::mutex> second(gSecond);
    std::lock_guard<std::mutex> first(gFirst);
}

__attribute__((noinline)) void CanaryHandlerLocksFirstThenSecond()
{
    std::lock_guard<std::mutex> first(gFirst);
    std::lock_guard<std::mutex> second(gSecond);
}

// Relaxed: tells this thread that the other side has written, without
// ordering the two writes for the race detector. The other side's write comes
// first, so that no report hangs on which thread the scheduler runs first.
std::atomic<bool> gOtherSideHasWritten{false};

void WaitForTheOtherSide()
{
    while (!gOtherSideHasWritten.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gOtherSideHasWritten.store(false, std::memory_order_relaxed);
}

class CanaryWorker : public wxThread {
public:
    explicit CanaryWorker(void (*work)()) : wxThread(wxTHREAD_JOINABLE), m_work(work) {}

private:
    ExitCode Entry() override
    {
        m_work();
        gOtherSideHasWritten.store(true, std::memory_order_relaxed);
        return nullptr;
    }

    void (*m_work)();
};

// A worker as the windows start theirs; both sides write, unordered.
void RaceWithAWorker(void (*workerSide)(), void (*thisSide)())
{
    CanaryWorker worker(workerSide);
    if (worker.Run() != wxTHREAD_NO_ERROR)
        return;
    WaitForTheOtherSide();
    thisSide();
    worker.Wait();
}

gpointer GLibThreadMain(gpointer)
{
    CanaryGLibThreadWrites();
    gOtherSideHasWritten.store(true, std::memory_order_relaxed);
    return nullptr;
}

// The last step: ends the program.
gboolean IdleCallback(gpointer frame)
{
    RaceWithAWorker(CanaryWorkerWritesForIdle, CanaryIdleCallbackWrites);
    static_cast<wxFrame*>(frame)->Destroy();
    wxTheApp->ExitMainLoop();
    return G_SOURCE_REMOVE;
}

class CanaryFrame : public wxFrame {
public:
    CanaryFrame() : wxFrame(nullptr, wxID_ANY, "canary")
    {
        m_button = new wxButton(this, wxID_ANY, "Start");
        m_button->Bind(wxEVT_BUTTON, &CanaryFrame::OnStart, this);
    }

    // A click as GTK delivers it: the "clicked" signal, emitted by GObject.
    void Click() { gtk_button_clicked(GTK_BUTTON(m_button->GetHandle())); }

private:
    void OnStart(wxCommandEvent&)
    {
        RaceWithAWorker(CanaryWorkerWrites, CanaryHandlerWrites);

        gGLibBuffer = static_cast<char*>(g_malloc0(16));
        RaceWithAWorker(CanaryWorkerWritesGLibBuffer, CanaryHandlerWritesGLibBuffer);

        GThread* glibThread = g_thread_new("canary-glib", GLibThreadMain, nullptr);
        WaitForTheOtherSide();
        CanaryHandlerWritesForGLibThread();
        g_thread_join(glibThread);

        CanaryHandlerLocksFirstThenSecond();
        RaceWithAWorker(CanaryWorkerLocksSecondThenFirst, [] {});
    }

    wxButton* m_button;
};

class CanaryApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new CanaryFrame;
        frame->Show();
        // From the main loop, as every real click comes; then a callback
        // that GLib calls itself.
        CallAfter([frame] {
            frame->Click();
            g_idle_add(IdleCallback, frame);
        });
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(CanaryApp);
