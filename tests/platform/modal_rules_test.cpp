// The modal dialogs' rules, without an X server: each case is a sequence
// the window watch and Qt reported under a window manager, recorded with
// KVL_MODAL_TRACE (the events only; the ids of one run), and what the rules
// must make of it.

#include "platform/ui/modal_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vb;
using K = ModalEvent::Kind;
using A = ModalAction::Kind;

// One line of a recording, as describe() writes it.
ModalEvent parse(const std::string& line)
{
    static const std::map<std::string, K> kinds{
        {"Press", K::Press},
        {"FramePress", K::FramePress},
        {"Key", K::Key},
        {"ActivationAsked", K::ActivationAsked},
        {"FocusIn", K::FocusIn},
        {"FocusOut", K::FocusOut},
        {"TakeFocus", K::TakeFocus},
        {"ActiveNamed", K::ActiveNamed},
        {"Iconic", K::Iconic},
        {"Normal", K::Normal},
        {"Mapped", K::Mapped},
        {"Unlisted", K::Unlisted},
        {"TimeCame", K::TimeCame},
        {"Answered", K::Answered},
        {"Opened", K::Opened},
        {"Closed", K::Closed},
        {"Activated", K::Activated},
        {"Restored", K::Restored},
        {"Hidden", K::Hidden},
        {"OnTopChanged", K::OnTopChanged},
        {"ClientListChanged", K::ClientListChanged},
    };
    static const std::map<std::string, WindowRole> roles{
        {"None", WindowRole::None},       {"Dialog", WindowRole::Dialog},
        {"Blocked", WindowRole::Blocked}, {"Program", WindowRole::Program},
        {"OtherProgram", WindowRole::OtherProgram},
    };
    char kind[32] = {}, role[32] = {}, otherRole[32] = {}, answers[8] = {};
    unsigned id = 0, time = 0, other = 0, source = 0;
    const int n = std::sscanf(line.c_str(), "%31s %x %31s t=%u other=%x %31s src=%u answers=%7s", kind, &id, role, &time,
                              &other, otherRole, &source, answers);
    EXPECT_EQ(n, 8) << "not a recorded event: " << line;
    EXPECT_TRUE(kinds.count(kind) && roles.count(role) && roles.count(otherRole)) << line;
    if (n != 8 || !kinds.count(kind) || !roles.count(role) || !roles.count(otherRole))
        return ModalEvent(K::ClientListChanged);
    ModalEvent e(kinds.at(kind), {id, roles.at(role)}, time);
    e.other = {other, roles.at(otherRole)};
    e.source = source;
    bool* flags[] = {&e.a, &e.b, &e.c, &e.d, &e.e};
    for (size_t i = 0; i < 5 && i < std::strlen(answers); ++i)
        *flags[i] = answers[i] == '1';
    return e;
}

struct Outcome {
    std::vector<ModalAction> actions;
    // The events kept from Qt, by their line in the recording (from 1).
    std::vector<int> kept;
};

Outcome replay(const char* recording, ModalRules& rules)
{
    Outcome o;
    std::istringstream lines(recording);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#')
            continue;
        ++number;
        if (rules.take(parse(line), o.actions))
            o.kept.push_back(number);
    }
    return o;
}

bool has(const Outcome& o, A kind)
{
    return std::any_of(o.actions.begin(), o.actions.end(), [kind](const ModalAction& a) { return a.kind == kind; });
}

std::string listed(const Outcome& o)
{
    std::string s;
    for (const ModalAction& a : o.actions)
        s += describe(a) + "\n";
    return s.empty() ? "nothing" : s;
}

} // namespace

// The focus owed after a dialog: handed back once the window manager has let
// the dialog go, with the X server's time; owed only until the window
// manager has answered that request, or the window hides or is minimised.
// A dialog that opens meanwhile takes the debt over. Ids: 0xa the main
// window, 0xb the data view, 0xd1 and 0xd2 dialogs.
TEST(ModalRules, TheFocusOwedAfterADialog)
{
    struct Case {
        const char* what;
        const char* recording;
        // Where the focus is asked back to at last (by the window manager,
        // or at once without one); 0 for nowhere.
        uint32_t handedBackTo;
    };
    const Case cases[]{
        {"the window manager lets the dialog go, the time comes", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Unlisted 0xd1 None t=5 other=0x0 None src=0 answers=00000
            TimeCame 0xa Program t=7 other=0x0 None src=0 answers=01110
        )", 0xa},
        {"the focus was taken from the dialog", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=01111
            Unlisted 0xd1 None t=5 other=0x0 None src=0 answers=00000
            TimeCame 0xa Program t=7 other=0x0 None src=0 answers=01110
        )", 0},
        {"the window minimised before the time came", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Iconic 0xa Program t=4 other=0x0 None src=0 answers=00000
            Unlisted 0xd1 None t=5 other=0x0 None src=0 answers=00000
            TimeCame 0xa Program t=7 other=0x0 None src=0 answers=01110
        )", 0},
        {"a command's second dialog takes the debt over", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Activated 0xb Program t=0 other=0x0 None src=0 answers=00000
            Opened 0xd2 Dialog t=0 other=0xb Program src=0 answers=10000
            Closed 0xd2 Dialog t=0 other=0xa Program src=0 answers=11110
            TimeCame 0xa Program t=9 other=0x0 None src=0 answers=01110
        )", 0xa},
        // The window manager answered the hand-back (and ignored it: the
        // main window never became active); the user activated the data
        // view through the window manager, without a press; a box the
        // program opens by itself gives the focus back to the data view.
        {"a debt the window manager answered ends", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Unlisted 0xd1 None t=5 other=0x0 None src=0 answers=00000
            TimeCame 0xa Program t=7 other=0x0 None src=0 answers=01110
            Answered 0xa Program t=0 other=0x0 None src=0 answers=00000
            Activated 0xb Program t=0 other=0x0 None src=0 answers=00000
            Opened 0xd2 Dialog t=0 other=0xb Program src=0 answers=10000
            Closed 0xd2 Dialog t=0 other=0xb Program src=0 answers=11110
            TimeCame 0xb Program t=9 other=0x0 None src=0 answers=01110
        )", 0xb},
        {"a debt to a window hidden meanwhile is not taken over", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Hidden 0xa Program t=0 other=0x0 None src=0 answers=00000
            Opened 0xd2 Dialog t=0 other=0xb Program src=0 answers=10000
            Closed 0xd2 Dialog t=0 other=0xb Program src=0 answers=11110
            TimeCame 0xb Program t=9 other=0x0 None src=0 answers=01110
        )", 0xb},
        {"the user's press between two dialogs ends the debt", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11111
            Press 0xb Program t=3 other=0x0 None src=0 answers=00000
            Opened 0xd2 Dialog t=0 other=0xb Program src=0 answers=10000
            Closed 0xd2 Dialog t=0 other=0xb Program src=0 answers=11110
            TimeCame 0xb Program t=9 other=0x0 None src=0 answers=01110
        )", 0xb},
        {"the X server has the focus there already: Qt is told", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11110
            TimeCame 0xa Program t=7 other=0x0 None src=0 answers=11110
        )", 0},
        {"no window manager: given at once", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program src=0 answers=10000
            Closed 0xd1 Dialog t=0 other=0xa Program src=0 answers=11100
        )", 0xa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalRules rules;
        const Outcome o = replay(c.recording, rules);
        uint32_t to = 0;
        for (const ModalAction& a : o.actions)
            if (a.kind == A::AskActivation || a.kind == A::ActivateNow)
                to = a.window;
        EXPECT_EQ(to, c.handedBackTo) << listed(o);
        if (std::string(c.what).find("already") != std::string::npos)
            EXPECT_TRUE(has(o, A::SetQtActive)) << listed(o);
    }
}
