#pragma once
// The dialogs of one command answered as the user answers them, one after
// another, for the window tests that run a command through its dialogs.

#include "fensteraktionen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvl::forms_test {

// The user's answer to one dialog of the chain, given once it is up, placed
// and on top.
using Antwort = std::function<void(QWidget* dialog)>;

// Answers the dialogs a command shows, in order, each as the user does
// (clicks on its buttons); a dialog that comes when none is expected, or a
// chain left short, fails the test. What is still open at the deadline is
// hidden, so that the command's wait ends.
class Kette : public QObject {
public:
    explicit Kette(std::vector<std::pair<const char*, Antwort>> schritte)
        : schritte_(std::move(schritte))
    {
        schauen_.setInterval(20);
        connect(&schauen_, &QTimer::timeout, this, &Kette::schauen);
        schauen_.start();
        // Hidden by code, as the program's own code ends a dialog: the
        // command's wait ends instead of hanging the test.
        frist_.setSingleShot(true);
        frist_.setInterval(std::chrono::minutes(2));
        connect(&frist_, &QTimer::timeout, this, [] {
            for (QWidget* offen = QApplication::activeModalWidget(); offen; offen = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog of the chain was still open after two minutes: "
                              << offen->windowTitle().toStdString();
                offen->hide();
            }
        });
        frist_.start();
    }
    ~Kette() override
    {
        for (QWidget* offen = QApplication::activeModalWidget(); offen; offen = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog of the chain is still open: " << offen->objectName().toStdString();
            offen->hide();
        }
    }
    size_t beantwortet() const { return naechster_; }
    // What came, for a failure's message.
    std::string erwartet() const
    {
        return std::string(naechster_ < schritte_.size() ? schritte_[naechster_].first : "none") + "; came:" + gekommen_;
    }

private:
    void schauen()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (tut_ || !modal || !modal->isVisible() || modal == zuletzt_)
            return;
        tut_ = true;
        zuletzt_ = modal;
        gekommen_ += " \"" + modal->windowTitle().toStdString() + "\"";
        QPointer<QWidget> dialog = modal;
        if (naechster_ >= schritte_.size()) {
            ADD_FAILURE() << "one dialog more than the chain has: " << modal->objectName().toStdString() << " "
                          << modal->windowTitle().toStdString();
            modal->hide();
        } else {
            const auto& [was, antworten] = schritte_[naechster_++];
            SCOPED_TRACE(was);
            bisPlatziert(dialog);
            if (dialog && !::testing::Test::HasFatalFailure()) {
                EXPECT_TRUE(bis([&] { return dialog && oben() == dialog->winId(); }))
                    << "not on top: on top " << oben() << ", the dialog " << dialog->winId();
                antworten(dialog);
            }
            // An answer that failed leaves the dialog to the program's end.
            if (dialog && dialog->isVisible() && ::testing::Test::HasFatalFailure())
                dialog->hide();
        }
        tut_ = false;
    }

    std::vector<std::pair<const char*, Antwort>> schritte_;
    size_t naechster_ = 0;
    std::string gekommen_;
    QPointer<QWidget> zuletzt_;
    bool tut_ = false;
    QTimer schauen_;
    QTimer frist_;
};

// A click in the middle of a button (or field) of the dialog, which must
// lie inside its frame.
inline void knopfKlicken(QWidget* dialog, QWidget* knopf)
{
    ASSERT_NE(knopf, nullptr) << "no such button in " << dialog->objectName().toStdString();
    const QPoint mitte = knopf->mapToGlobal(knopf->rect().center());
    ASSERT_TRUE(frameOf(dialog).contains(mitte)) << text(frameOf(dialog));
    klickBei(mitte);
}

// A message box answered by its default button.
inline void vorgabeKnopf(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr) << "not a message box: " << dialog->metaObject()->className();
    knopfKlicken(dialog, box->defaultButton());
}

} // namespace kvl::forms_test
