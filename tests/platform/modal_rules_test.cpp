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
        if (std::string(c.what).find("already") != std::string::npos) {
            EXPECT_TRUE(has(o, A::SetQtActive)) << listed(o);
        }
    }
}

// A minimised dialog under three window managers, recorded: it stays so
// through whatever the desktop does meanwhile (nothing, another program,
// the background, a workspace trip, the window manager's own steps), and
// comes back at the user's first turn to a window it blocks, not before;
// meanwhile the focus the window manager gives a blocked window is kept
// from Qt, which would pass it on to the dialog and so restore it. A dialog
// on the screen through a workspace trip stays there. xfwm4 shows a
// minimised dialog again with its group at the return from the other
// workspace, still calling it iconic: the program takes it for shown.
TEST(ModalRules, AMinimisedDialogUnderThreeWindowManagers)
{
    enum class Expect { Back, Shown, ShownByTheWindowManager };
    struct Case {
        const char* windowManager;
        const char* what;
        Expect expect;
        const char* recording;
    };
    const Case cases[]{
        {"openbox", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010b Dialog t=5141214 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5141228 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5141214 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5141256 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            ActivationAsked 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5143241 other=0x0 None src=0 answers=00000
        )"},
        {"openbox", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010b Dialog t=5139026 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5139027 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5139026 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5139036 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5139376 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200106 Blocked t=5139376 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5139378 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5139400 other=0x0 None src=0 answers=00000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010b Dialog t=5139499 other=0x0 None src=0 answers=00000
        )"},
        {"openbox", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x20010f Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010f Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010f Dialog t=5144522 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5144528 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5144522 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5144538 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x600000 OtherProgram t=5144880 other=0x0 None src=0 answers=00000
            ActiveNamed 0x600000 OtherProgram t=5144893 other=0x0 None src=0 answers=00000
            ActivationAsked 0x600000 OtherProgram t=0 other=0x0 None src=0 answers=00000
            FramePress 0x0 None t=5145164 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5145749 other=0x0 None src=0 answers=00000
            FocusIn 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200106 Blocked t=5145749 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5145755 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5145763 other=0x0 None src=0 answers=00000
            Mapped 0x20010f Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010f Dialog t=5145874 other=0x0 None src=0 answers=00000
        )"},
        {"openbox", "the dialog minimised, workspace 2 shown and left", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010b Dialog t=5142062 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5142069 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5142062 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5142076 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5142488 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            Iconic 0x200101 Blocked t=5142488 other=0x0 None src=0 answers=00000
            Iconic 0x200106 Blocked t=5142488 other=0x0 None src=0 answers=00000
            Mapped 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200106 Blocked t=5143849 other=0x0 None src=0 answers=00000
            Mapped 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200101 Blocked t=5143860 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5143845 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143868 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5144571 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200106 Blocked t=5144571 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5144578 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5144594 other=0x0 None src=0 answers=00000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010b Dialog t=5144752 other=0x0 None src=0 answers=00000
        )"},
        {"openbox", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010b Dialog t=5143747 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143748 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5143747 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143761 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143763 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143763 other=0x0 None src=0 answers=00000
            FocusIn 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200101 Blocked t=5143763 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200101 Blocked t=5143786 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5145672 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200106 Blocked t=5145672 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5145681 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200106 Blocked t=5145690 other=0x0 None src=0 answers=00000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010b Dialog t=5145813 other=0x0 None src=0 answers=00000
        )"},
        {"openbox", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program src=0 answers=10000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010b Dialog t=5138829 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010b Dialog t=5138814 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010b Dialog t=5138818 other=0x0 None src=1 answers=00000
            ActiveNamed 0x20010b Dialog t=5138845 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010b Dialog t=5138829 other=0x0 None src=1 answers=00000
            ActiveNamed 0x20010b Dialog t=5138846 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010b Dialog t=5138845 other=0x0 None src=0 answers=00000
            Activated 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010b Dialog t=5138846 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5139484 other=0x0 None src=0 answers=00000
            FocusOut 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x200101 Blocked t=5139484 other=0x0 None src=0 answers=00000
            Iconic 0x200106 Blocked t=5139484 other=0x0 None src=0 answers=00000
            Iconic 0x20010b Dialog t=5139484 other=0x0 None src=0 answers=00000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Mapped 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010b Dialog t=5140879 other=0x0 None src=0 answers=00000
            Mapped 0x200106 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200106 Blocked t=5140893 other=0x0 None src=0 answers=00000
            Mapped 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200101 Blocked t=5140894 other=0x0 None src=0 answers=00000
            FocusIn 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010b Dialog t=5140875 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010b Dialog t=5140895 other=0x0 None src=0 answers=00000
            Activated 0x20010b Dialog t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010b None t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010b None t=0 other=0x0 None src=0 answers=00000
            FramePress 0x20010b Dialog t=5142070 other=0x0 None src=0 answers=00000
            Press 0x20010b Dialog t=5142070 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010b Dialog t=5142070 other=0x0 None src=0 answers=00000
            Press 0x20010b Dialog t=5142070 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program src=0 answers=10000
            FocusOut 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010a Dialog t=5147049 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5147049 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5147049 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            ActivationAsked 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5148812 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010a Dialog t=5148818 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program src=0 answers=10000
            FocusOut 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010a Dialog t=5147026 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5147028 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5147026 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5147489 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200104 Blocked t=5147500 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5147489 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5147489 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010a Dialog t=5147754 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x20010e Dialog t=0 other=0x2000fe Program src=0 answers=10000
            FocusOut 0x20010e Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010e Dialog t=5147542 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5147542 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5147542 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x600000 OtherProgram t=5147919 other=0x0 None src=0 answers=00000
            ActivationAsked 0x600000 OtherProgram t=0 other=0x0 None src=0 answers=00000
            FramePress 0x0 None t=5148380 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5149064 other=0x0 None src=0 answers=00000
            FocusIn 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200104 Blocked t=5149067 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5149064 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5149064 other=0x0 None src=0 answers=00000
            Mapped 0x20010e Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010e Dialog t=5149262 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog minimised, workspace 2 shown and left", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program src=0 answers=10000
            FocusOut 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010a Dialog t=5144995 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5144996 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5144995 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5145472 other=0x0 None src=0 answers=00000
            Iconic 0x2000fe Blocked t=5145509 other=0x0 None src=0 answers=00000
            Iconic 0x200104 Blocked t=5145509 other=0x0 None src=0 answers=00000
            Mapped 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x2000fe Blocked t=5147165 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5147166 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5146916 other=0x0 None src=0 answers=00000
            Mapped 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200104 Blocked t=5147563 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5148444 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200104 Blocked t=5148465 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5148444 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5148444 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010a Dialog t=5148755 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program src=0 answers=10000
            FocusOut 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Iconic 0x20010a Dialog t=5148341 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5148345 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5148341 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5148364 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5148369 other=0x0 None src=0 answers=00000
            FocusIn 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x2000fe Blocked t=5148370 other=0x0 None src=0 answers=00000
            TakeFocus 0x2000fe Blocked t=5148369 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5150337 other=0x0 None src=0 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200104 Blocked t=5150349 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5150337 other=0x0 None src=0 answers=00000
            TakeFocus 0x200104 Blocked t=5150337 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010a Dialog t=5150586 other=0x0 None src=0 answers=00000
        )"},
        {"metacity", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program src=0 answers=10000
            Normal 0x20010a Dialog t=5144855 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010a Dialog t=5144875 other=0x0 None src=1 answers=00000
            FocusOut 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010a Dialog t=5145749 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010a Dialog t=5144875 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010a Dialog t=5144898 other=0x0 None src=1 answers=00000
            TakeFocus 0x20010a Dialog t=5144898 other=0x0 None src=0 answers=00000
            Activated 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            FocusOut 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5146840 other=0x0 None src=0 answers=00000
            Iconic 0x2000fe Blocked t=5146870 other=0x0 None src=0 answers=00000
            Iconic 0x200104 Blocked t=5146870 other=0x0 None src=0 answers=00000
            Iconic 0x20010a Dialog t=5146871 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Mapped 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010a Dialog t=5148293 other=0x0 None src=0 answers=00000
            FocusIn 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010a Dialog t=5148293 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010a Dialog t=5148279 other=0x0 None src=0 answers=00000
            Mapped 0x200104 Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x200104 Blocked t=5148390 other=0x0 None src=0 answers=00000
            Mapped 0x2000fe Blocked t=0 other=0x0 None src=0 answers=00000
            Normal 0x2000fe Blocked t=5148594 other=0x0 None src=0 answers=00000
            Activated 0x20010a Dialog t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010a None t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010a None t=0 other=0x0 None src=0 answers=00000
            FramePress 0x20010a Dialog t=5150290 other=0x0 None src=0 answers=00000
            Press 0x20010a Dialog t=5150290 other=0x0 None src=0 answers=00000
            Press 0x20010a Dialog t=5150290 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200107 Blocked t=5148085 other=0x0 None src=0 answers=00000
            Iconic 0x20010d Dialog t=5148833 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148833 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148840 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            ActivationAsked 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010d Dialog t=5150584 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200107 Blocked t=5146516 other=0x0 None src=0 answers=00000
            Iconic 0x20010d Dialog t=5147142 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5147142 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5147142 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5147565 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147567 other=0x0 None src=0 answers=00000
            FocusOut 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010d Dialog t=5147735 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x200111 Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x200111 Dialog t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200107 Blocked t=5147656 other=0x0 None src=0 answers=00000
            Iconic 0x200111 Dialog t=5148461 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148461 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148462 other=0x0 None src=0 answers=00000
            FocusOut 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x600000 OtherProgram t=5148883 other=0x0 None src=0 answers=00000
            ActiveNamed 0x600000 OtherProgram t=5148884 other=0x0 None src=0 answers=00000
            ActivationAsked 0x600000 OtherProgram t=0 other=0x0 None src=0 answers=00000
            FramePress 0x0 None t=5149496 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5150171 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5150172 other=0x0 None src=0 answers=00000
            Mapped 0x200111 Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x200111 Dialog t=5150300 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog minimised, workspace 2 shown and left", Expect::ShownByTheWindowManager, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200107 Blocked t=5147739 other=0x0 None src=0 answers=00000
            Iconic 0x20010d Dialog t=5148349 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148349 other=0x0 None src=0 answers=00000
            ActiveNamed 0x200107 Blocked t=5148350 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5148825 other=0x0 None src=0 answers=00000
            FocusOut 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5148825 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5148825 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5148825 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Mapped 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            Mapped 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010d Dialog t=5148825 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010d Dialog t=5150214 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010d Dialog t=5148825 other=0x0 None src=1 answers=00000
            Activated 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010d None t=0 other=0x0 None src=0 answers=00000
            Answered 0x20010d None t=0 other=0x0 None src=0 answers=00000
            FramePress 0x20010d Dialog t=5151327 other=0x0 None src=0 answers=00000
            Press 0x20010d Dialog t=5151327 other=0x0 None src=0 answers=00000
            Press 0x20010d Dialog t=5151327 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program src=0 answers=10000
            FocusOut 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x200107 Blocked t=5146506 other=0x0 None src=0 answers=00000
            Iconic 0x20010d Dialog t=5147169 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147169 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147170 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147295 other=0x0 None src=0 answers=00000
            FocusOut 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147301 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147301 other=0x0 None src=0 answers=00000
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5149097 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5149100 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010d Dialog t=5149268 other=0x0 None src=0 answers=00000
        )"},
        {"xfwm4", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program src=0 answers=10000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Normal 0x20010d Dialog t=5146355 other=0x0 None src=0 answers=00000
            FocusOut 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010d Dialog t=5145807 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010d Dialog t=5146368 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010d Dialog t=5146372 other=0x0 None src=0 answers=00000
            ActivationAsked 0x20010d Dialog t=5146355 other=0x0 None src=1 answers=00000
            ActivationAsked 0x20010d Dialog t=5146355 other=0x0 None src=1 answers=00000
            Activated 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147294 other=0x0 None src=0 answers=00000
            FocusOut 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147294 other=0x0 None src=0 answers=00000
            ActiveNamed 0x0 None t=5147294 other=0x0 None src=0 answers=00000
            Mapped 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            Mapped 0x200107 Blocked t=0 other=0x0 None src=0 answers=00000
            Mapped 0x200101 Blocked t=0 other=0x0 None src=0 answers=00000
            FocusIn 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            TakeFocus 0x20010d Dialog t=5147294 other=0x0 None src=0 answers=00000
            ActiveNamed 0x20010d Dialog t=5148866 other=0x0 None src=0 answers=00000
            Activated 0x20010d Dialog t=0 other=0x0 None src=0 answers=00000
            FramePress 0x20010d Dialog t=5150317 other=0x0 None src=0 answers=00000
            Press 0x20010d Dialog t=5150317 other=0x0 None src=0 answers=00000
            Press 0x20010d Dialog t=5150317 other=0x0 None src=0 answers=00000
        )"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.windowManager) + ": " + c.what);
        ModalRules rules;
        std::vector<ModalAction> before, after;
        bool turned = false;
        std::istringstream lines(c.recording);
        std::string line;
        while (std::getline(lines, line)) {
            line.erase(0, line.find_first_not_of(" \t"));
            if (line.rfind("## the user turns", 0) == 0) {
                turned = true;
                continue;
            }
            if (line.empty())
                continue;
            const ModalEvent e = parse(line);
            const bool minimised = rules.dialogMinimised();
            const bool kept = rules.take(e, turned ? after : before);
            if (!turned && minimised && e.window.role == WindowRole::Blocked
                && (e.kind == K::FocusIn || e.kind == K::TakeFocus)) {
                EXPECT_TRUE(kept) << "the window manager's focus reached Qt: " << line;
            }
        }
        const auto broughtBack = [](const std::vector<ModalAction>& out) {
            return std::any_of(out.begin(), out.end(), [](const ModalAction& a) { return a.kind == A::BringBack; });
        };
        EXPECT_FALSE(broughtBack(before)) << "brought back before the user's turn:\n"
                                          << listed({before, {}});
        switch (c.expect) {
        case Expect::Back:
            EXPECT_TRUE(turned);
            EXPECT_TRUE(broughtBack(after)) << "not brought back at the user's turn:\n" << listed({after, {}});
            break;
        case Expect::Shown:
            EXPECT_FALSE(rules.dialogMinimised());
            break;
        case Expect::ShownByTheWindowManager:
            EXPECT_FALSE(rules.dialogMinimised());
            EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                    [](const ModalAction& a) { return a.kind == A::ShownUnasked; }))
                << listed({before, {}});
            break;
        }
    }
}
