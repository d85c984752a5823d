// The configuration tool's file choices in GUI tests: the window asks a
// chooser that the test installs in place of the native file dialog, which
// records each choice and answers it with the next path given. Nothing is
// shown, and nothing of the toolkit's file chooser runs on after an answer.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "FileChooser.h"

class ChooseFiles {
public:
    // A choice as the window asked for it.
    struct Seen {
        FileChoice choice;
        wxWindow* parent = nullptr;
    };

    // The answer to the next choice: a path (OK), or none (Cancel).
    void Answer(std::optional<wxString> path) { m_answers.push_back(std::move(path)); }

    // The chooser to install in the window.
    FileChooser Chooser()
    {
        return [this](wxWindow* parent, const FileChoice& choice) -> std::optional<wxString> {
            seen.push_back({choice, parent});
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected file choice: " << choice.title.utf8_str().data();
                return std::nullopt;
            }
            std::optional<wxString> answer = std::move(m_answers.front());
            m_answers.pop_front();
            return answer;
        };
    }

    // Every answer given was taken.
    bool AllTaken() const { return m_answers.empty(); }

    std::vector<Seen> seen;

private:
    std::deque<std::optional<wxString>> m_answers;
};
