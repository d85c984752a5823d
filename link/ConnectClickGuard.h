// Which clicks on the Connect button a window acts on.
//
// A click right after the label turned to Connect or Reconnect was aimed at
// the label before: an Abort meant for a command that has just ended by
// itself would start a new connect. It is ignored for kInterval after the
// change.
//
// A click on Abort always stops the command, however soon after the label
// changed, unless it is the second click of a double click on this button:
// the first click turned Connect into Abort, the second belongs to the same
// gesture. The click after that second one is a click of its own again.
//
// Both windows tell the guard each label they show and every click on the
// button (Click); a click on another button that turns the label into Abort
// (the updater's Update) is told too (ClickedElsewhere): no double click spans
// it. Nothing here needs a window; the clock can be replaced.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "CommandStage.h"

class ConnectClickGuard {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // How long after a change to Connect or Reconnect the button takes no click.
    static constexpr std::chrono::milliseconds kInterval{500};
    // The double-click time where the toolkit reports none.
    static constexpr std::chrono::milliseconds kDoubleClickFallback{500};

    explicit ConnectClickGuard(Now now = &Clock::now) : m_now(std::move(now)) {}

    // The toolkit's double-click time from its metric in milliseconds (-1 or
    // 0 when it has none).
    static Clock::duration DoubleClickTimeFrom(int ms)
    {
        return ms > 0 ? Clock::duration(std::chrono::milliseconds(ms)) : Clock::duration(kDoubleClickFallback);
    }

    // The button shows label now. The first label shown is no change.
    void Shown(ConnectLabel label)
    {
        if (m_shown && *m_shown != label)
            m_changedAt = m_now();
        m_shown = label;
    }

    // A click on the button now; true when the window acts on it. Every
    // click begins a double click but the second one of a pair.
    bool Click()
    {
        const Clock::time_point now = m_now();
        const bool second = SecondOfPair(now);
        const bool takes = TakesAt(now, second);
        if (second)
            m_pairFrom.reset();
        else
            m_pairFrom = now;
        return takes;
    }

    // A click on another button: the next click here is a first one.
    void ClickedElsewhere() { m_pairFrom.reset(); }

    // A click now would count (asks without clicking).
    bool TakesClick() const
    {
        const Clock::time_point now = m_now();
        return TakesAt(now, SecondOfPair(now));
    }

    void SetDoubleClickTime(Clock::duration time) { m_doubleClick = time; }
    Clock::duration DoubleClickTime() const { return m_doubleClick; }

    // For tests that click as fast as a program can: the interval they run
    // with (kInterval unless set).
    void SetInterval(Clock::duration interval) { m_interval = interval; }

private:
    bool SecondOfPair(Clock::time_point now) const { return m_pairFrom && now - *m_pairFrom < m_doubleClick; }

    bool TakesAt(Clock::time_point now, bool secondOfPair) const
    {
        if (m_shown == ConnectLabel::Abort)
            return !secondOfPair;
        return !m_changedAt || now - *m_changedAt >= m_interval;
    }

    Now m_now;
    Clock::duration m_interval = kInterval;
    Clock::duration m_doubleClick = kDoubleClickFallback;
    std::optional<ConnectLabel> m_shown;
    std::optional<Clock::time_point> m_changedAt;
    // The first click of a possible double click.
    std::optional<Clock::time_point> m_pairFrom;
};
