// A click on the Connect button that arrives right after its label changed
// was aimed at the label before: an Abort meant for a command that has just
// ended by itself would start a new connect under the label "Connect". Both
// windows tell the guard each label they show and ask it before they act on a
// click. Nothing here needs a window; the clock can be replaced.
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

    // How long after a change of its label the button takes no click.
    static constexpr std::chrono::milliseconds kInterval{500};

    explicit ConnectClickGuard(Now now = &Clock::now) : m_now(std::move(now)) {}

    // The button shows label now. The first label shown is no change.
    void Shown(ConnectLabel label)
    {
        if (m_shown && *m_shown != label)
            m_changedAt = m_now();
        m_shown = label;
    }

    // A click now counts.
    bool TakesClick() const { return !m_changedAt || m_now() - *m_changedAt >= m_interval; }

    // For tests that click as fast as a program can: the interval they run
    // with (kInterval unless set).
    void SetInterval(Clock::duration interval) { m_interval = interval; }

private:
    Now m_now;
    Clock::duration m_interval = kInterval;
    std::optional<ConnectLabel> m_shown;
    std::optional<Clock::time_point> m_changedAt;
};
