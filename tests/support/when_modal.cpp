#include "when_modal.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace kvl::testing {

WhenModal::WhenModal(Act act, std::chrono::milliseconds deadline, std::source_location at)
    : act_(std::move(act))
    , deadline_(deadline)
    , at_(at)
{
    // Polled rather than caught at the first turn of the event loop: the
    // window may come up a few turns later.
    looking_.setInterval(10);
    connect(&looking_, &QTimer::timeout, this, &WhenModal::look);
    looking_.start();
    giveUp_.setSingleShot(true);
    giveUp_.setInterval(deadline);
    connect(&giveUp_, &QTimer::timeout, this, &WhenModal::deadlinePassed);
    giveUp_.start();
}

WhenModal::~WhenModal()
{
    if (!seen_ && !failed_)
        ADD_FAILURE_AT(at_.file_name(), int(at_.line())) << "no modal window came up while the test waited for one";
}

void WhenModal::look()
{
    if (seen_) {
        // Once the window the act worked on is gone, the deadline has
        // nothing left to guard.
        if (!modal_ || !modal_->isVisible()) {
            looking_.stop();
            giveUp_.stop();
        }
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    seen_ = true;
    modal_ = modal;
    act_(modal);
}

void WhenModal::deadlinePassed()
{
    looking_.stop();
    failed_ = true;
    QWidget* modal = QApplication::activeModalWidget();
    if (!seen_)
        ADD_FAILURE_AT(at_.file_name(), int(at_.line()))
            << "no modal window came up within " << deadline_.count() << " ms";
    else if (modal)
        ADD_FAILURE_AT(at_.file_name(), int(at_.line()))
            << "the modal window " << modal->objectName().toStdString() << " was still open after "
            << deadline_.count() << " ms";
    // Hidden by code, as the program's own code ends a modal window: the
    // wait the test is in ends (a close could be refused by the window).
    for (int i = 0; i < 10 && modal; ++i, modal = QApplication::activeModalWidget())
        modal->hide();
}

} // namespace kvl::testing
