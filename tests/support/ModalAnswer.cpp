/*
 * A 10 ms timer, run by the modal window's own event loop, offers the active modal widget to the
 * callback until it accepts. Polling then goes on until that window is hidden, and one deadline
 * covers both phases.
 */
#include "tests/support/ModalAnswer.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {

ModalAnswer::ModalAnswer(std::function<bool(QWidget&)> answer, std::chrono::milliseconds timeout)
    : m_answer(std::move(answer)), m_deadline(std::chrono::steady_clock::now() + timeout)
{
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
    m_poll.start(10);
}

void ModalAnswer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_answered) {
        // The callback may see the same window on many ticks, so it should leave alone what it
        // declines.
        if (modal && m_answer(*modal)) {
            m_answered = modal;
            return;
        }
    } else if (!m_answered->isVisible()) {
        m_poll.stop();
        return;
    }
    if (std::chrono::steady_clock::now() < m_deadline)
        return;
    m_poll.stop();
    if (m_answered) {
        ADD_FAILURE() << "the modal window " << m_answered->metaObject()->className()
                      << " stayed open after its answer";
        // Closing lets the blocked modal loop return after the failure is recorded.
        m_answered->close();
    } else {
        ADD_FAILURE() << "no modal window to answer came in time (active modal: "
                      << (modal ? modal->metaObject()->className() : "none") << ")";
        if (modal)
            modal->close();
    }
}

} // namespace testsupport
