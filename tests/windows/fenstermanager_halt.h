#pragma once
// The window manager held, as on a busy machine: what the user does
// meanwhile it handles only after what the program asked before. And
// another program's window kept above the others, as a user keeps a small
// tool on top.

#include "fensteraktionen.h"

#include <QtGlobal>

#include <csignal>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace kvl::forms_test {

// Held from now until `weiter` (at the latest at the end of the scope).
// Without a window manager (the wrapper's `--wm none`) nothing is held: the
// program alone does what the window manager would.
class FenstermanagerAngehalten {
public:
    FenstermanagerAngehalten()
        : pid_(qEnvironmentVariableIntValue("KVL_FENSTERMANAGER_PID"))
    {
        if (qEnvironmentVariable("KVL_FENSTERMANAGER") == QLatin1String("none"))
            return;
        EXPECT_GT(pid_, 0) << "KVL_FENSTERMANAGER_PID names no window manager";
        if (pid_ > 0)
            ::kill(pid_, SIGSTOP);
    }
    ~FenstermanagerAngehalten() { weiter(); }
    FenstermanagerAngehalten(const FenstermanagerAngehalten&) = delete;
    FenstermanagerAngehalten& operator=(const FenstermanagerAngehalten&) = delete;
    void weiter()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
        pid_ = 0;
    }

private:
    pid_t pid_;
};

// Kept above, the window manager done with it.
inline void obenHalten(const FremdesFenster& anderes)
{
    auftrag(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(anderes.id()), QStringLiteral("-b"),
             QStringLiteral("add,above")});
    ASSERT_TRUE(fenstermanagerFertig());
}

} // namespace kvl::forms_test
