#pragma once
// The sound server's number of sinks, asked by the tessaly-sinks program beside this one, started
// at once from a thread of its own and read when the answer is first wanted. Where that program
// cannot be started the question is put in this process instead.
#include "platform/win/WinTypes.h"

#include <sys/types.h>
#include <thread>

namespace host {

class SinkCountQuery {
public:
    SinkCountQuery();
    ~SinkCountQuery();
    SinkCountQuery(const SinkCountQuery&) = delete;
    SinkCountQuery& operator=(const SinkCountQuery&) = delete;

    // Waits for the program's answer, at most a little longer than its own budget; 0 when none.
    win::UINT Answer();
    // Asks in this process. Both say why on tessaly.sound when no server answers.
    static win::UINT AskHere();

private:
    void Start();
    void Reap();

    pid_t m_child = -1;
    int m_output = -1;
    // Declared last: it starts once the members it sets are made.
    std::thread m_starter;
};

} // namespace host
