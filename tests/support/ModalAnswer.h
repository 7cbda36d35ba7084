#pragma once
// Answers a modal window from inside its loop, with a deadline: the answer is polled with the
// active modal widget until it takes it. Should no window take an answer in time, or the window
// answered stay open, the test fails with that and the window is closed, so the loop always ends.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace testsupport {

// As long as the layer's own modal tests give a form before they close it.
inline constexpr std::chrono::seconds kModalWait{10};

class ModalAnswer {
public:
    // `answer` returns whether the widget was the one it answers.
    explicit ModalAnswer(std::function<bool(QWidget&)> answer, std::chrono::milliseconds timeout = kModalWait);
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

private:
    void Poll();

    std::function<bool(QWidget&)> m_answer;
    std::chrono::steady_clock::time_point m_deadline;
    QPointer<QWidget> m_answered;
    QTimer m_poll;
};

} // namespace testsupport
