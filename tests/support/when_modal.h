#pragma once
// Acts on the modal window that the code under test opens next, from inside
// the modal wait. The object belongs to the test (it lives on the test's
// stack): its timers, and every timer the act starts with it as context, end
// with the test, so an act never runs inside a later test when the modal
// wait ended early. When no modal window comes up, or one is still up at
// the deadline (the act did not end it), the test fails; at the deadline
// every modal window still up is hidden, which ends the wait the test is in
// instead of hanging it.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <source_location>

class QWidget;

namespace kvl::testing {

class WhenModal : public QObject {
public:
    using Act = std::function<void(QWidget* modal)>;

    // A failure is reported at the line that made the answer.
    explicit WhenModal(Act act, std::chrono::milliseconds deadline = std::chrono::seconds(10),
                       std::source_location at = std::source_location::current());
    ~WhenModal() override;
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

    // The act ran on a modal window.
    bool seen() const { return seen_; }

private:
    void look();
    void deadlinePassed();

    Act act_;
    std::chrono::milliseconds deadline_;
    std::source_location at_;
    QTimer looking_;
    QTimer giveUp_;
    QPointer<QWidget> modal_;
    bool seen_ = false;
    bool failed_ = false;
};

} // namespace kvl::testing
