// Runs a step that must not block on a FIFO: when it has not ended within the
// given time, a writer opens and closes the FIFO, which frees a reader blocked
// in its open or read, so that the test fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include <fcntl.h>
#include <unistd.h>

template <typename Step>
auto WithinOrFreeFifo(const std::string& fifo, int ms, Step step) -> decltype(step())
{
    auto done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on the FIFO " << fifo;
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return done.get();
}
