// Thread-helper base of the main windows: owns the current worker thread.
//
// A worker is never killed. wxThreadHelper kills a running thread in
// CreateThread and in its destructor; RThread therefore joins the previous
// worker and releases the thread object itself before either can see it.
#pragma once

#include <wx/thread.h>

#include "types.h"

class RThread : public wxThreadHelper {
public:
    RThread() : wxThreadHelper(wxTHREAD_JOINABLE) {}
    ~RThread() override { EndWorker(); }

    RThread(const RThread&) = delete;
    RThread& operator=(const RThread&) = delete;

protected:
    // True while a worker thread exists and has not finished its body.
    bool WorkerRunning() const
    {
        wxCriticalSectionLocker lock(m_critSection);
        return m_thread && m_thread->IsAlive();
    }

    // Waits until the current worker has ended, then deletes its thread
    // object. Blocks without processing events. Callers make sure the worker
    // is not in a wait without a time-out (or set gAbortWorkerThread first).
    void JoinWorker()
    {
        if (wxThread* thread = TakeThread()) {
            thread->Wait(wxTHREAD_WAIT_BLOCK);  // joins also a thread that has already ended
            delete thread;
        }
    }

    // Asks a running worker to stop (gAbortWorkerThread) and joins it.
    void EndWorker()
    {
        if (WorkerRunning())
            gAbortWorkerThread = true;
        JoinWorker();
    }

    // Joins the previous worker, then creates and runs a new joinable worker
    // whose body is Entry(). False when the thread could not be started.
    bool RunWorker()
    {
        JoinWorker();
        if (CreateThread(wxTHREAD_JOINABLE) == wxTHREAD_NO_ERROR && GetThread()->Run() == wxTHREAD_NO_ERROR)
            return true;
        delete TakeThread();  // never ran: nothing to join
        return false;
    }

private:
    // Removes the thread object from the helper, so that the helper never kills it.
    wxThread* TakeThread()
    {
        wxCriticalSectionLocker lock(m_critSection);
        wxThread* thread = m_thread;
        m_thread = nullptr;
        return thread;
    }
};
