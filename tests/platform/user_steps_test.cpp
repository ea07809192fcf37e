// What counts as the user's step in the program: a click that the user's
// key starts on a button (Space presses at its release, a mnemonic through
// the button's own timer) is theirs, so that a dialog it opens is opened at
// the user's step; a click of the program's own is not.

#include "platform/ui/user_steps.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(UserSteps, AClickTheUsersKeyStartsOnAButtonIsTheirStep)
{
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* knopf = new QPushButton(QStringLiteral("&Frage"), &fenster);
    layout->addWidget(knopf);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    struct Fall {
        const char* was;
        std::function<void()> tun;
        bool schritt;
    };
    const Fall faelle[] = {
        {"Space on the focused button", [&] { QTest::keyClick(knopf, Qt::Key_Space); }, true},
        {"the button's mnemonic", [&] { QTest::keyClick(&fenster, Qt::Key_F, Qt::AltModifier); }, true},
        {"the program's own click", [&] { QTimer::singleShot(0, knopf, [knopf] { knopf->click(); }); }, false},
    };
    for (const Fall& f : faelle) {
        knopf->setFocus();
        int klicks = 0;
        bool imSchritt = false;
        const QMetaObject::Connection c = QObject::connect(knopf, &QPushButton::clicked, [&] {
            ++klicks;
            imSchritt = vb::inUserStep();
        });
        f.tun();
        EXPECT_TRUE(QTest::qWaitFor([&] { return klicks > 0; })) << f.was << ": no click";
        EXPECT_EQ(imSchritt, f.schritt) << f.was;
        QObject::disconnect(c);
    }
}

} // namespace
