// The modal dialogs' rules, without an X server: each case is a sequence
// the window watch and Qt reported under a window manager, recorded with
// KVL_MODAL_TRACE (the events only; the ids of one run), and what the rules
// must make of it.

#include "platform/ui/modal_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vb;
using K = ModalEvent::Kind;
using A = ModalAction::Kind;

// A recording as the trace writes it: an event a line, " kept" after it
// where the rules keep it from Qt, and the actions they decided on it each
// on a line of its own below ("-> Raise 0x..."). A line "## the user turns
// ..." marks where the user's turn to a blocked window starts. A key typed in
// a blocked window that was a modifier alone (the Alt or Ctrl+Alt that
// starts the window manager's keys) carries "modifier=1".
struct Step {
    // The kind given here is a placeholder. parseEvent assigns a whole new event over it, and
    // parse stores a step once parseEvent has succeeded, so no stored step still holds this value
    // because nothing was read.
    ModalEvent event{K::ClientListChanged};
    // Stays false unless the line carries the word "kept". A recording therefore states both
    // outcomes: a line without the word claims that the rules passed the event on to Qt, and
    // replay reports a difference if they kept it instead.
    bool kept = false;
    // Filled after the step is already in the list: the "->" lines follow their event, and parse
    // adds each to the last step stored. An event with no such lines keeps this empty, which
    // replay reads as "the rules must decide nothing here", not as "not recorded".
    std::vector<ModalAction> actions;
    // Copied from parse's running flag, so it is true for each event below the mark and not for
    // the first one alone. replay sorts the decided actions by it into `before` and `after`.
    bool afterTheTurn = false;
    // The trimmed text of the event, kept for the failure messages: replay and the
    // minimised-dialog test print it, so that a difference can be found in a recording of many
    // similar lines by its ids and times.
    std::string line;
};

// Returns false whatever it is given, so that a parser can report a bad line and leave in one
// statement, `return fail(...)`. The report goes into `why`, which parse owns and checks once at
// its end; nothing is thrown and no test is failed here.
bool fail(std::string& why, const std::string& line, const char* what)
{
    // Appended, not assigned: parse goes on after a bad line, and each bad line of a recording
    // must still be in the text when it is compared at the end. A line with a misspelt word reads
    // "an unknown word: Key 0xa Blocked t=3 mod=1" there.
    why += std::string(what) + ": " + line + "\n";
    // The value the callers hand on as their own result. parse itself drops it where an action
    // comes before any event, since it has no result to give for one line.
    return false;
}

// Reads one trimmed event line: kind, window id and role in that order, then any number of further
// words in any order. Each further word is "kept", a key=value pair, or "other=" with its role as
// a separate word. Returns false with a line added to `why` at the first word it can't read;
// `step` may then be half filled, and parse drops it.
bool parseEvent(const std::string& text, Step& step, std::string& why)
{
    // The names must match the trace's spelling letter for letter, case included. A kind added to
    // ModalEvent needs its row here before a recording can use it; until then its lines fail as
    // "not a recorded event" and don't go by unnoticed. Built at the first call and shared by the
    // later ones, as the other static tables are.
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
        {"Unmapped", K::Unmapped},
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
    // The role belongs to the moment of the event, not to the window. In the first test 0xa is
    // Program as the window an Opened line names, would be Blocked while the dialog stands, and is
    // Program again once it has closed; a late FocusOut of a closed dialog carries None. So the
    // same id with different roles in one recording is no slip.
    static const std::map<std::string, WindowRole> roles{
        {"None", WindowRole::None},       {"Dialog", WindowRole::Dialog},
        {"Blocked", WindowRole::Blocked}, {"Program", WindowRole::Program},
        {"OtherProgram", WindowRole::OtherProgram},
    };
    // The mode matters to what a case expects. In the metacity recordings of Alt+Tab, a blocked
    // window's FocusIn with WhileGrabbed is kept without any action, and the decision (BringBack
    // or Raise) stands below the FocusIn with Ungrab that follows. Changing a mode by hand
    // therefore moves the place where the actions must be written.
    static const std::map<std::string, ModalEvent::FocusMode> modes{
        {"Normal", ModalEvent::FocusMode::Normal},
        {"Grab", ModalEvent::FocusMode::Grab},
        {"WhileGrabbed", ModalEvent::FocusMode::WhileGrabbed},
        {"Ungrab", ModalEvent::FocusMode::Ungrab},
    };
    // Splitting at white space means the number of blanks between the words carries no meaning. It
    // also means a value can't hold a blank, which is why the role after "other=0xa" arrives as a
    // word of its own and needs its own read below.
    std::istringstream words(text);
    // All four start empty. That is what makes a line that is too short harmless to read: the
    // extractions below then leave the missing ones empty, and an empty name is in none of the
    // tables.
    std::string kind, id, role, word;
    // The result of the reads isn't tested here. "Press 0xa" leaves `role` empty, roles.count("")
    // is 0, and the check that follows refuses the line; an empty `id` fails the same check for
    // want of "0x".
    words >> kind >> id >> role;
    // Must come before the `.at` look-ups and the number conversion: `at` throws on a name that is
    // not in the table, and std::stoul throws on text without a number. rfind with position 0
    // matches at the start of the string and nowhere else, so this asks whether the id begins with
    // "0x".
    if (!kinds.count(kind) || !roles.count(role) || id.rfind("0x", 0) != 0)
        return fail(why, text, "not a recorded event");
    // A reference into the caller's step, not a copy: the assignments below, and the pointers in
    // the table of answers, write straight into the event that parse will store.
    ModalEvent& e = step.event;
    // Assigning a whole event sets the kind and the window and leaves every other detail as the
    // constructor gives it, so a word absent from the line means that value. "FramePress 0x200106
    // Blocked t=5139376" becomes a FramePress of window 2097414 with the role Blocked. The kind
    // must be set before the next table is built, since "fromShown" is sent by it to the opened or
    // to the closed answers.
    e = ModalEvent(kinds.at(kind), {uint32_t(std::stoul(id, nullptr, 16)), roles.at(role)});
    // The answers by their names.
    std::map<std::string, bool*> answers{
        {"fromShown", e.kind == K::Opened ? &e.opened.fromShown : &e.closed.fromShown},
        {"qtFocusWithDialog", &e.closed.qtFocusWithDialog},
        {"managed", &e.closed.managed},
        {"listed", &e.closed.listed},
        {"focusThere", &e.timeCame.focusThere},
        {"noOtherDialog", &e.timeCame.noOtherDialog},
        {"shown", &e.timeCame.shown},
        {"iconic", &e.answered.iconic},
        {"modifier", &e.key.modifier},
    };
    // Read for the word "userIn", which the recordings carry on Opened lines: where the X server
    // had the keyboard focus as the dialog opened. Older recordings don't have the word, so it
    // can't be demanded here; their events keep the value the constructor gives.
    static const std::map<std::string, ModalEvent::UserIn> places{
        {"Unknown", ModalEvent::UserIn::Unknown},
        {"Program", ModalEvent::UserIn::Program},
        {"OtherProgram", ModalEvent::UserIn::OtherProgram},
    };
    // The rest of the line, word by word, in whatever order the trace wrote it. The loop body may
    // itself read one more word, for the role after "other=", so one turn of the loop can use up
    // two words of the line.
    while (words >> word) {
        // Looked for before the search for '=', because this is the one word that stands alone.
        // Further down it would be refused as a word without a value.
        if (word == "kept") {
            // This records what the recording claims. It is not handed to the rules: replay gives
            // them the event alone and compares their own answer with this flag, so the rules
            // can't be led by it.
            step.kept = true;
            // The word is used up; without this the check for '=' would refuse it and with it the
            // whole line.
            continue;
        }
        // The first '=' splits the word, so a value containing another '=' would stay whole in
        // `value` and then be refused or read by the branch for its key.
        const size_t is = word.find('=');
        // Has to stand before the split. npos + 1 wraps round to 0, so without this check both
        // `key` and `value` would become the whole word, and the report would no longer say what
        // is wrong with it.
        if (is == std::string::npos)
            return fail(why, text, "a word without a value");
        // Copies, not views into `word`: the branch for "other" reads the role into `word` while
        // it still needs `value`. For "other=0xa Program" that branch uses "0xa" from here after
        // `word` has become "Program".
        const std::string key = word.substr(0, is), value = word.substr(is + 1);
        // The branches also check the value where it is one of a few names, as part of the
        // condition. A known key with an unknown value, such as "mode=Grabbed", thus falls through
        // to the last branch and is refused rather than leaving the detail unset.
        if (key == "t") {
            // Decimal, unlike the ids, which are read with base 16. Text with no number in it
            // makes std::stoul throw, which ends the running test as a failure through Google
            // Test's handling of exceptions and not through `why`.
            e.time = uint32_t(std::stoul(value));
        } else if (key == "src") {
            // Decimal as well. It appears on the ActivationAsked lines, where the cases hold 0, 1
            // and 2; the rules see the number as it stands, so the same line with another number
            // may call for other actions.
            e.source = uint32_t(std::stoul(value));
        } else if (key == "userIn" && places.count(value)) {
            // Goes into the answers of an opened dialog whatever the event's kind is, since the
            // table has checked the value but nothing here checks the kind. It has a meaning on
            // Opened lines, and the recordings write it there.
            e.opened.userIn = places.at(value);
        } else if (key == "mode" && modes.count(value)) {
            // A FocusIn or FocusOut line without the word would keep the constructor's mode. The
            // recordings write it on each of those lines, Normal included, so a reader needn't
            // know that default.
            e.mode = modes.at(value);
        } else if (key == "other" && words >> word && roles.count(word)) {
            // The condition itself reads the next word as the role, so it must stand on the same
            // line right after the id. "other=0x200102 Program" gives window 0x200102 with the
            // role Program, and "other=0x0 None" gives no window. If the role is missing or
            // unknown, no later branch knows the key "other", and the line is refused.
            e.other = {uint32_t(std::stoul(value, nullptr, 16)), roles.at(word)};
        } else if (answers.count(key) && (value == "0" || value == "1")) {
            *answers.at(key) = value == "1";
        } else {
            // Reached by an unknown key, by a name outside its table, by "other" without a
            // readable role, and by a flag that is neither 0 nor 1, such as "iconic=2". Refusing
            // the line matters: a misspelt word skipped in silence would leave its detail at the
            // default, and the case would test another event than the one written.
            return fail(why, text, "an unknown word");
        }
    }
    // Reached once each word has been read. What may be absent is not checked: a Closed line
    // without "managed" passes here and carries the constructor's value to the rules.
    return true;
}

// Reads one decided action, "-> kind 0xwindow t=time", all four parts required. On success `a` is
// replaced as a whole; on failure it is untouched, `why` has the line, and parse doesn't add the
// action, so the recording fails as unreadable before any comparison can mislead.
bool parseAction(const std::string& text, ModalAction& a, std::string& why)
{
    // The names are those describe() is expected to write, as the recordings hold them. An action
    // the rules gain needs its row here, or a case recorded with it fails as "not a recorded
    // action".
    static const std::map<std::string, A> kinds{
        {"BringBack", A::BringBack},     {"Raise", A::Raise},
        {"MatchTop", A::MatchTop},       {"ActivateNow", A::ActivateNow},
        {"AskTime", A::AskTime},         {"SetQtActive", A::SetQtActive},
        {"AskActivation", A::AskActivation}, {"AwaitAnswer", A::AwaitAnswer},
        {"ShownUnasked", A::ShownUnasked},
    };
    // One more than the widths in the format below, 3 and 31, for the closing null that sscanf
    // writes. The sizes and the widths must be changed together. The longest name in the table,
    // AskActivation, has 13 letters.
    char arrow[4] = {}, kind[32] = {};
    // Plain unsigned because %x and %u write through a pointer to exactly that type; pointing them
    // at a member of another type would be undefined. The values go into the action afterwards.
    unsigned window = 0, time = 0;
    // All four conversions must succeed, which also demands the literal "t=", so "-> Raise 0xd1"
    // without a time is refused with a count of 3. %x takes the id with its "0x". The count is
    // tested first, and the arrow and the name are judged once they are known to be filled. "->
    // Raise 0x20010b t=0" yields Raise, window 0x20010b, time 0.
    if (std::sscanf(text.c_str(), "%3s %31s %x t=%u", arrow, kind, &window, &time) != 4
        || std::string(arrow) != "->" || !kinds.count(kind))
        return fail(why, text, "not a recorded action");
    // The three values in the order of ModalAction's members: kind, window, time. The look-up
    // can't throw, since the name was checked just above.
    a = {kinds.at(kind), window, time};
    // Tells parse to attach the action to the event above it.
    return true;
}

// Turns a recording into steps in one pass over its lines. After trimming, a line is one of four
// things, tested in this order: the mark of the user's turn, a blank or a '#' note, an action that
// belongs to the last event, or a new event. Reading goes on after a bad line, so that one run
// shows all of them, and the calling test fails once at the end.
std::vector<Step> parse(const char* recording)
{
    // In the order of the recording, which is the order replay feeds them to the rules. The rules
    // carry state from event to event, so this order is part of what a case states.
    std::vector<Step> steps;
    // Copies the text, so the recording need not outlive the stream. The raw strings begin with a
    // line break and end with a line of blanks; both come out as blank lines and are skipped.
    std::istringstream lines(recording);
    // `why` gathers the reports of both parsers over the whole recording and stays empty if it
    // reads well. `line` is used again for each line, which is why a step gets its own copy.
    std::string line, why;
    // Set once and not cleared again: a recording has at most one place where it divides, and each
    // event after it counts as after the turn, up to the end.
    bool turned = false;
    // One line at a time, since a line is the unit of meaning: the actions are tied to their event
    // by standing below it, not by any id.
    while (std::getline(lines, line)) {
        // Takes off the indentation of the raw strings. On a line of blanks the search gives npos,
        // and erase(0, npos) empties the string. The tests for "##", "->" and '#' below look at
        // the start of the line and would all miss without this.
        line.erase(0, line.find_first_not_of(" \t"));
        // Takes off what follows the last character that isn't a blank. For an empty line the
        // search gives npos, npos + 1 is 0, and erasing from 0 in an empty string is allowed, so
        // blank lines need no case of their own here.
        line.erase(line.find_last_not_of(" \t") + 1);
        // Must come before the skipping of '#' lines, which would otherwise swallow the mark as a
        // note. Just the beginning is compared, so the text may go on, as in "## the user turns to
        // a blocked window by Alt+Tab". A mark spelt otherwise is skipped as a note; the test of
        // the minimised dialogs checks for that.
        if (line.rfind("## the user turns", 0) == 0) {
            // Takes effect with the next event line. The actions of events above the mark stay
            // before the turn, even if the user's move had begun with one of them.
            turned = true;
            // The mark is no event: nothing is handed to the rules for it, and they don't learn
            // where the turn is supposed to be.
            continue;
        }
        // A single '#' starts a note inside a recording, such as the one that says which lines
        // were written by hand. The test for an empty line comes first, so that the first
        // character is looked at where there is one.
        if (line.empty() || line[0] == '#')
            continue;
        // An action belongs to the nearest event above it, with no id to tie them, so moving an
        // event line without the lines below it changes what the recording claims.
        if (line.rfind("->", 0) == 0) {
            // Zeroed first, so that it holds defined values even if parseAction leaves it alone;
            // it is added to the step after a successful read and not otherwise.
            ModalAction a{};
            // Guards steps.back(), which is undefined on an empty list. It is reached when a
            // recording starts with an action, or when the events above it could not be read.
            if (steps.empty())
                fail(why, line, "an action before any event");
            else if (parseAction(line, a, why))
                steps.back().actions.push_back(a);
            // Whether the action was read or reported, the line is done with; going on would hand
            // it to parseEvent and report it a second time as no event.
            continue;
        }
        // A new one for each line, so that neither "kept" nor the actions of the event before can
        // carry over into this one.
        Step step;
        // A copy, since `line` is overwritten by the next read. It is taken after the trimming, so
        // the messages show the event without its indentation.
        step.line = line;
        // Set here and not in parseEvent, which sees a single line and can't know what stood above
        // it.
        step.afterTheTurn = turned;
        // Stored on success alone. The step is copied into the list, and from then on the "->"
        // lines reach it through steps.back(), not through this variable.
        if (parseEvent(line, step, why))
            steps.push_back(step);
    }
    // EXPECT and not ASSERT, because Google Test's ASSERT macros return without a value and so
    // can't be used in a function that returns one. The test goes on with the steps that were
    // read, so after this failure the differences replay reports further down may follow from the
    // lines left out.
    EXPECT_EQ(why, "") << "the recording does not read";
    // Holds the events that could be read, in their order. If the check above failed, the list is
    // shorter than the recording.
    return steps;
}

// The actions as text for a failure message, one on each line and indented to stand below the
// event's line. Both sides of a comparison go through it, so that what was decided and what was
// recorded can be compared by eye in the same form.
std::string listed(const std::vector<ModalAction>& actions)
{
    // Stays empty for an empty list, which the return below turns into a word, since a blank place
    // in a message would not tell "no action" from "not printed".
    std::string s;
    // In the order decided, which is kept because the comparison in replay depends on it too.
    for (const ModalAction& a : actions)
        s += "   " + describe(a) + "\n";
    // An event without actions is the usual case in the recordings, so the message says "nothing"
    // for it. Each result ends with a line break, so the callers can join further text to it
    // directly.
    return s.empty() ? "   nothing\n" : s;
}

// The recording played on the rules: each event kept from Qt where it is
// marked so and not elsewhere, and each with the actions written below it,
// no more, no fewer.
struct Replayed {
    // Every action, with the turn's place in them.
    std::vector<ModalAction> before, after;
};

// `each` sees every step with whether the dialog was minimised before it.
Replayed replay(const std::vector<Step>& steps, ModalRules& rules,
                const std::function<void(const Step&, bool minimised)>& each = {})
{
    // Gathers the rules' own decisions, not the recorded ones. The checks the tests make on it
    // afterwards thus say something about the rules even if a recording were wrong in the same
    // place.
    Replayed r;
    // All differences of the recording in one text, reported once at the end. The first wrong
    // decision often leads to others further down, because the rules keep state, and seeing them
    // in order shows where it began.
    std::string differences;
    // The same `rules` object takes each event in turn, and its state is the point of the replay:
    // what FocusIn calls for depends on the Opened, Iconic and ActiveNamed events before it. The
    // callers pass a new object for each recording and may question it after the last event.
    for (const Step& s : steps) {
        // The default argument is an empty std::function, which tests as false; calling it would
        // throw std::bad_function_call. It is called before the event is taken, so `minimised` is
        // the state the event met. For the Iconic event that minimises the dialog it is still
        // false.
        if (each)
            each(s, rules.dialogMinimised());
        // New for each event: take() is handed this list to put its actions in, and a list shared
        // between events would add the earlier actions to each comparison.
        std::vector<ModalAction> out;
        // One call gives both halves of the decision: the return value says whether the event is
        // kept from Qt, and `out` receives what is to be done about it. Both are compared, because
        // an event may be kept with no action, as TakeFocus for a blocked window under a minimised
        // dialog, or passed on with one, as Mapped with its Raise.
        const bool kept = rules.take(s.event, out);
        // The lists are compared element by element, so the order counts as well as the content.
        // Where a FocusIn is recorded with BringBack and then AwaitAnswer, the same two the other
        // way round are a difference. One that is missing or too many is a difference as well. The
        // message shows both sides in full even if they differ in the kept flag alone.
        if (kept != s.kept || out != s.actions)
            differences += s.line + "\n  the rules: " + (kept ? "kept" : "passed on to Qt") + ", then\n" + listed(out)
                           + "  recorded: " + (s.kept ? "kept" : "passed on to Qt") + ", then\n" + listed(s.actions);
        // A reference, so that the insertion reaches the result and not a copy. The event's place
        // decides, not the action's kind: the Raise at a dialog's first Mapped goes to `before`,
        // the Raise at the user's click to `after`.
        auto& into = s.afterTheTurn ? r.after : r.before;
        // Added at the end, so each list keeps the order in which the rules decided. The test of
        // the focus owed relies on that when it takes the last hand-back in the list as the one
        // that counts.
        into.insert(into.end(), out.begin(), out.end());
    }
    // An empty text means no event differed. EXPECT lets the caller go on to its own checks after
    // a difference, which then say what the difference amounts to, such as a dialog that did not
    // come back.
    EXPECT_EQ(differences, "") << "the rules decided otherwise than recorded";
    // Returned after a difference too. Callers that need no more than the comparison ignore it, as
    // three of the tests do.
    return r;
}

// Asks for the kind alone: window and time don't matter here, because replay has already compared
// them line by line. Used on one half of a replay at a time, to say "at the turn" or "not before
// it".
bool has(const std::vector<ModalAction>& actions, A kind)
{
    // False for an empty list, so a recording without any action after the mark fails an
    // expectation that something happened there, and passes one that nothing did.
    return std::any_of(actions.begin(), actions.end(), [kind](const ModalAction& a) { return a.kind == kind; });
}

} // namespace

// The focus owed after a dialog: handed back once the window manager has let
// the dialog go, with the X server's time; owed only until the window
// manager has answered that request, or the window hides or is minimised.
// A dialog that opens meanwhile takes the debt over. Ids: 0xa the main
// window, 0xb the data view, 0xd1 and 0xd2 dialogs.
TEST(ModalRules, TheFocusOwedAfterADialog)
{
    // One recording and the single thing it must lead to. replay checks the steps on the way;
    // `handedBackTo` states the outcome by itself, so that a recording renewed from a later run
    // still has to end with the focus in the right window.
    struct Case {
        // Names the case in a failure message, and also chooses a check: the loop below looks for
        // the word "already" in it. A new case shouldn't use that word unless Qt is to be told,
        // and the one that has it should keep it.
        const char* what;
        // The times in the written rows are small numbers chosen to be followed by eye: the t=7 of
        // a TimeCame line must come back as the t=7 of the AskActivation below it.
        const char* recording;
        // Where the focus is asked back to at last (by the window manager,
        // or at once without one); 0 for nowhere.
        uint32_t handedBackTo;
    };
    // In the first row the dialog closes still listed (listed=1), so nothing is asked yet;
    // Unlisted leads to AskTime for 0xa, and TimeCame at 7 without the focus there leads to
    // AskActivation with 7 and to AwaitAnswer. With listed=0 the AskTime stands directly below
    // Closed, and with managed=0 ActivateNow takes the place of all of it. The rows in which the
    // user goes elsewhere end with a TimeCame line too: it must have no action.
    const Case cases[]{
        {"the window manager lets the dialog go, the time comes", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Unlisted 0xd1 None t=5
               -> AskTime 0xa t=0
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xa t=7
               -> AwaitAnswer 0xa t=0
        )", 0xa},
        {"the focus was taken from the dialog", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=0 fromShown=1 managed=1 listed=1
            Unlisted 0xd1 None t=5
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        {"the window minimised before the time came", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Iconic 0xa Program t=4
            Unlisted 0xd1 None t=5
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        {"a command's second dialog takes the debt over", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Activated 0xb Program t=0
            Opened 0xd2 Dialog t=0 other=0xb Program fromShown=1
            Closed 0xd2 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xa t=0
            TimeCame 0xa Program t=9 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xa t=9
               -> AwaitAnswer 0xa t=0
        )", 0xa},
        // The window manager answered the hand-back (and ignored it: the
        // main window never became active); the user activated the data
        // view through the window manager, without a press; a box the
        // program opens by itself gives the focus back to the data view.
        {"a debt the window manager answered ends", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Unlisted 0xd1 None t=5
               -> AskTime 0xa t=0
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xa t=7
               -> AwaitAnswer 0xa t=0
            Answered 0xa Program t=0
            Activated 0xb Program t=0
            Opened 0xd2 Dialog t=0 other=0xb Program fromShown=1
            Closed 0xd2 Dialog t=0 other=0xb Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xb t=0
            TimeCame 0xb Program t=9 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xb t=9
               -> AwaitAnswer 0xb t=0
        )", 0xb},
        {"a debt to a window hidden meanwhile is not taken over", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Hidden 0xa Program t=0
            Opened 0xd2 Dialog t=0 other=0xb Program fromShown=1
            Closed 0xd2 Dialog t=0 other=0xb Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xb t=0
            TimeCame 0xb Program t=9 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xb t=9
               -> AwaitAnswer 0xb t=0
        )", 0xb},
        {"the user's press between two dialogs ends the debt", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            Press 0xb Program t=3
            Opened 0xd2 Dialog t=0 other=0xb Program fromShown=1
            Closed 0xd2 Dialog t=0 other=0xb Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xb t=0
            TimeCame 0xb Program t=9 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xb t=9
               -> AwaitAnswer 0xb t=0
        )", 0xb},
        {"the X server has the focus there already: Qt is told", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xa t=0
            TimeCame 0xa Program t=7 focusThere=1 noOtherDialog=1 shown=1
               -> SetQtActive 0xa t=0
        )", 0},
        // Recorded under openbox: the user left Ctrl+N's box for another
        // program and came back to it by Alt+Tab; at Escape the window manager
        // gives the focus to the other program, next in its own order.
        {"answered after a step into another program, the window manager gives the focus there", R"(
            Opened 0x200108 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200108 Program t=0
            Mapped 0x200108 Dialog t=0
               -> Raise 0x200108 t=0
            Normal 0x200108 Dialog t=1548322
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200108 Dialog t=0 mode=Normal
            TakeFocus 0x200108 Dialog t=1548320
            ActiveNamed 0x200108 Dialog t=1548323
            ActivationAsked 0x200108 Dialog t=1548321 src=1
            ActiveNamed 0x200108 Dialog t=1548325
            ActivationAsked 0x200108 Dialog t=1548322 src=1
            TakeFocus 0x200108 Dialog t=1548325
            TakeFocus 0x200108 Dialog t=1548326
            Activated 0x200108 Dialog t=0
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x200108 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=1548360
            ActiveNamed 0x800000 OtherProgram t=1548361
            FramePress 0x0 None t=1548386
            FocusIn 0x200108 Dialog t=0 mode=Normal
            TakeFocus 0x200108 Dialog t=1548548
            ActiveNamed 0x200108 Dialog t=1548548
            ActiveNamed 0x200108 Dialog t=1548549
            Activated 0x200108 Dialog t=0
            Key 0x200108 Dialog t=1548614
            Closed 0x200108 Dialog t=0 other=0x200102 Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0x200102 t=0
            FocusOut 0x200108 None t=0 mode=Normal
            Unmapped 0x400491 None t=0
            ActiveNamed 0x800000 OtherProgram t=1548631
            TimeCame 0x200102 Program t=1548632 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0x200102 t=1548632
               -> AwaitAnswer 0x200102 t=0
            ActivationAsked 0x200102 Program t=1548632 src=1
            FocusIn 0x200102 Program t=0 mode=Normal
            TakeFocus 0x200102 Program t=1548633
            ActiveNamed 0x200102 Program t=1548635
            ActiveNamed 0x200102 Program t=1548635
            Activated 0x200102 Program t=0
            Answered 0x200102 None t=0
        )", 0x200102},
        // The user is in another program as the dialog closes (the program
        // closed it): nothing is taken from them.
        {"closed while another program is active", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=3
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        // The user turns to another program after the close, before the
        // hand-back: by a press there, by the window manager's keys held in
        // the program, by a task bar's activation of it.
        {"a press in another program after the close", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            FramePress 0x0 None t=4
            ActiveNamed 0x800000 OtherProgram t=5
            Unlisted 0xd1 None t=6
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        {"the window manager's keys held in the program after the close", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            FocusIn 0xa Program t=0 mode=Normal
            FocusOut 0xa Program t=0 mode=Grab
            FocusIn 0xa Program t=0 mode=Ungrab
            FocusOut 0xa Program t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=5
            Unlisted 0xd1 None t=6
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        {"a task bar activates another program after the close", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
            ActivationAsked 0x800000 OtherProgram t=4 src=2
            ActiveNamed 0x800000 OtherProgram t=5
            Unlisted 0xd1 None t=6
            TimeCame 0xa Program t=7 focusThere=0 noOtherDialog=1 shown=1
        )", 0},
        {"no window manager: given at once", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=0 listed=0
               -> ActivateNow 0xa t=0
        )", 0xa},
    };
    // The rows don't depend on each other: each starts with rules that have seen nothing, so they
    // can be put in any order or taken out.
    for (const Case& c : cases) {
        // Adds the name of the case to each failure inside this turn of the loop, including those
        // reported from parse and replay, which don't know which case they are working on.
        SCOPED_TRACE(c.what);
        // New for each case. A debt or a dialog left over from the recording before would change
        // what the first events of this one call for.
        ModalRules rules;
        // Played without an observer. None of these recordings has the mark of the user's turn, so
        // all actions are found in `before` and `after` stays empty.
        const Replayed r = replay(parse(c.recording), rules);
        // 0 stands for "asked back to nowhere" and matches the rows that expect nothing. It can't
        // be mistaken for a window, since the recordings write 0x0 with the role None where there
        // is none.
        uint32_t to = 0;
        // The last hand-back wins, because each assignment overwrites the one before. In the row
        // where an answered debt ends, AskActivation goes to 0xa with t=7 and later to 0xb with
        // t=9, and 0xb is what is expected. AskTime doesn't count: it asks for a time, and
        // TimeCame may still end without any request.
        for (const ModalAction& a : r.before)
            if (a.kind == A::AskActivation || a.kind == A::ActivateNow)
                to = a.window;
        // Says by itself which window got the focus in the end. The list is printed with it, since
        // an unexpected 0 may come from an AskTime that was never followed up or from a debt that
        // was never taken on.
        EXPECT_EQ(to, c.handedBackTo) << listed(r.before);
        // Chooses the one row in which the X server has the focus in place already. There
        // `handedBackTo` is 0, the same as in the rows where the focus is left alone, so the
        // outcome above can't tell the two apart.
        if (std::string(c.what).find("already") != std::string::npos) {
            // With focusThere=1 there is nothing to ask of the window manager, yet Qt may not know
            // of the focus; SetQtActive is the trace of that difference. Without it this row would
            // look like one where the debt had been dropped.
            EXPECT_TRUE(has(r.before, A::SetQtActive)) << listed(r.before);
        }
    }
}

// A minimised dialog under three window managers, recorded: it stays so
// through whatever the desktop does meanwhile (nothing, another program,
// the background, a workspace trip, the window manager's own steps, its
// keys begun and cancelled), and comes back at the user's first turn to a
// window it blocks, not before (a click, the window manager's keys, also
// pressed in another program to come back, or the window manager's focus
// on a blocked window once another program's window there closed or was
// minimised: whatever that program did meanwhile, a popup, its window menu);
// meanwhile the focus the window manager gives a blocked window is kept
// from Qt, which would pass it on to the dialog and so restore it, and so is
// that window's loss of it, which Qt would pass on the same way. Neither the
// dialog minimised by a task bar while the user is away nor a dialog the
// program opens and ends over it meanwhile takes that return away. A dialog
// on the screen through a workspace trip stays there, and is not raised
// while another program is active (a raise would take the focus there). xfwm4 shows a
// minimised dialog again with its group at the return from the other
// workspace, still calling it iconic: the program takes it for shown.
TEST(ModalRules, AMinimisedDialogUnderThreeWindowManagers)
{
    // Back: brought back at the user's turn; Raised: on the screen, raised
    // at it; Shown: on the screen at the end; ShownByTheWindowManager:
    // shown by the window manager while it calls it iconic; Minimised:
    // still minimised at the end.
    enum class Expect { Back, Raised, Shown, ShownByTheWindowManager, Minimised };
    // Each row gives the outcome expected as well as the steps. The same move by the user may
    // rightly end differently under two window managers, as with the workspace trip, which ends in
    // Back under openbox and metacity and in ShownByTheWindowManager under xfwm4.
    struct Case {
        // A label for the failure message. The rules are not told which window manager is running:
        // they are created without it and see the events alone, so a rule can't be made for one of
        // them by name.
        const char* windowManager;
        // Free text, joined to the window manager's name in the trace; nothing is chosen by its
        // wording in this test.
        const char* what;
        // Selects the checks after the replay and must agree with the recording: Back and Raised
        // need the mark of the user's turn in it, the other three must not have it.
        Expect expect;
        // Where a row has the mark, its place is part of the claim. It stands above the first
        // event of the user's move, and a BringBack above it fails the test even if the recording
        // itself holds it.
        const char* recording;
    };
    // In openbox's row with the click on a title bar, the dialog turns Iconic at 5139026; the
    // FocusIn of 0x200101 that follows is kept and leads to AwaitAnswer alone, because the window
    // manager moved the focus by itself. The FramePress at 5139376 is the user's, and BringBack
    // stands below it. The focus that the click then moves to 0x200106 is kept too, since the
    // dialog counts as minimised until its Normal line, and again it leads to AwaitAnswer and to
    // no second BringBack.
    const Case cases[]{
        {"openbox", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010b Dialog t=0 mode=Normal
            Iconic 0x20010b Dialog t=5141214
            ActiveNamed 0x200101 Blocked t=5141228
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5141214 kept
            ActiveNamed 0x200101 Blocked t=5141256
            ## the user turns to a blocked window
            ActivationAsked 0x200101 Blocked t=0 src=0
               -> BringBack 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5143241 kept
        )"},
        {"openbox", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010b Dialog t=0 mode=Normal
            Iconic 0x20010b Dialog t=5139026
            ActiveNamed 0x0 None t=5139027
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5139026 kept
            ActiveNamed 0x200101 Blocked t=5139036
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5139376
               -> BringBack 0x20010b t=0
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            FocusIn 0x200106 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200106 Blocked t=5139376 kept
            ActiveNamed 0x200106 Blocked t=5139378
            ActiveNamed 0x200106 Blocked t=5139400
            Mapped 0x20010b Dialog t=0
            Normal 0x20010b Dialog t=5139499
        )"},
        {"openbox", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x20010f Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010f Dialog t=0 mode=Normal
            Iconic 0x20010f Dialog t=5144522
            ActiveNamed 0x200101 Blocked t=5144528
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010f t=0
            TakeFocus 0x200101 Blocked t=5144522 kept
            ActiveNamed 0x200101 Blocked t=5144538
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=5144880
            ActiveNamed 0x600000 OtherProgram t=5144893
            ActivationAsked 0x600000 OtherProgram t=0 src=0
            FramePress 0x0 None t=5145164
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5145749
               -> BringBack 0x20010f t=0
            FocusIn 0x200106 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010f t=0
            TakeFocus 0x200106 Blocked t=5145749 kept
            ActiveNamed 0x200106 Blocked t=5145755
            ActiveNamed 0x200106 Blocked t=5145763
            Mapped 0x20010f Dialog t=0
            Normal 0x20010f Dialog t=5145874
        )"},
        {"openbox", "the dialog minimised, workspace 2 shown and left", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010b Dialog t=0 mode=Normal
            Iconic 0x20010b Dialog t=5142062
            ActiveNamed 0x200101 Blocked t=5142069
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5142062 kept
            ActiveNamed 0x200101 Blocked t=5142076
            ActiveNamed 0x0 None t=5142488
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            Iconic 0x200101 Blocked t=5142488
            Iconic 0x200106 Blocked t=5142488
            Mapped 0x200106 Blocked t=0
            Normal 0x200106 Blocked t=5143849
            Mapped 0x200101 Blocked t=0
            Normal 0x200101 Blocked t=5143860
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5143845 kept
            ActiveNamed 0x200101 Blocked t=5143868
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5144571
               -> BringBack 0x20010b t=0
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            FocusIn 0x200106 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200106 Blocked t=5144571 kept
            ActiveNamed 0x200106 Blocked t=5144578
            ActiveNamed 0x200106 Blocked t=5144594
            Mapped 0x20010b Dialog t=0
            Normal 0x20010b Dialog t=5144752
        )"},
        {"openbox", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010b Dialog t=0 mode=Normal
            Iconic 0x20010b Dialog t=5143747
            ActiveNamed 0x200101 Blocked t=5143748
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5143747 kept
            ActiveNamed 0x200101 Blocked t=5143761
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            ActiveNamed 0x200101 Blocked t=5143763
            ActiveNamed 0x200101 Blocked t=5143763
            FocusIn 0x200101 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200101 Blocked t=5143763 kept
            ActiveNamed 0x200101 Blocked t=5143786
            ## the user turns to a blocked window
            FramePress 0x200106 Blocked t=5145672
               -> BringBack 0x20010b t=0
            FocusOut 0x200101 Blocked t=0 mode=Normal kept
            FocusIn 0x200106 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010b t=0
            TakeFocus 0x200106 Blocked t=5145672 kept
            ActiveNamed 0x200106 Blocked t=5145681
            ActiveNamed 0x200106 Blocked t=5145690
            Mapped 0x20010b Dialog t=0
            Normal 0x20010b Dialog t=5145813
        )"},
        {"openbox", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010b Dialog t=0 other=0x200101 Program fromShown=1
            Mapped 0x20010b Dialog t=0
               -> Raise 0x20010b t=0
            Normal 0x20010b Dialog t=5138829
            FocusOut 0x200101 Blocked t=0 mode=Normal
            FocusIn 0x20010b Dialog t=0 mode=Normal
            TakeFocus 0x20010b Dialog t=5138814
            ActivationAsked 0x20010b Dialog t=5138818 src=1
            ActiveNamed 0x20010b Dialog t=5138845
            ActivationAsked 0x20010b Dialog t=5138829 src=1
            ActiveNamed 0x20010b Dialog t=5138846
            TakeFocus 0x20010b Dialog t=5138845
            Activated 0x20010b Dialog t=0
            TakeFocus 0x20010b Dialog t=5138846
            ActiveNamed 0x0 None t=5139484
            FocusOut 0x20010b Dialog t=0 mode=Normal
            Iconic 0x200101 Blocked t=5139484
            Iconic 0x200106 Blocked t=5139484
            Iconic 0x20010b Dialog t=5139484
            Mapped 0x20010b Dialog t=0
               -> AwaitAnswer 0x20010b t=0
            Mapped 0x20010b Dialog t=0
               -> AwaitAnswer 0x20010b t=0
            Normal 0x20010b Dialog t=5140879
            Mapped 0x200106 Blocked t=0
            Normal 0x200106 Blocked t=5140893
            Mapped 0x200101 Blocked t=0
            Normal 0x200101 Blocked t=5140894
            FocusIn 0x20010b Dialog t=0 mode=Normal
            TakeFocus 0x20010b Dialog t=5140875
            ActiveNamed 0x20010b Dialog t=5140895
            Activated 0x20010b Dialog t=0
            Answered 0x20010b None t=0
            Answered 0x20010b None t=0
            FramePress 0x20010b Dialog t=5142070
            Press 0x20010b Dialog t=5142070
            TakeFocus 0x20010b Dialog t=5142070
            Press 0x20010b Dialog t=5142070
        )"},
        {"metacity", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program fromShown=1
            FocusOut 0x20010a Dialog t=0 mode=Normal
            Iconic 0x20010a Dialog t=5147049
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5147049
            TakeFocus 0x2000fe Blocked t=5147049 kept
            ## the user turns to a blocked window
            ActivationAsked 0x2000fe Blocked t=0 src=0
               -> BringBack 0x20010a t=0
            TakeFocus 0x2000fe Blocked t=5148812 kept
            Mapped 0x20010a Dialog t=0
            Normal 0x20010a Dialog t=5148818
        )"},
        {"metacity", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program fromShown=1
            FocusOut 0x20010a Dialog t=0 mode=Normal
            Iconic 0x20010a Dialog t=5147026
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5147028
            TakeFocus 0x2000fe Blocked t=5147026 kept
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5147489
               -> BringBack 0x20010a t=0
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            FocusIn 0x200104 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x200104 Blocked t=5147500
            TakeFocus 0x200104 Blocked t=5147489 kept
            TakeFocus 0x200104 Blocked t=5147489 kept
            Mapped 0x20010a Dialog t=0
            Normal 0x20010a Dialog t=5147754
        )"},
        {"metacity", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x20010e Dialog t=0 other=0x2000fe Program fromShown=1
            FocusOut 0x20010e Dialog t=0 mode=Normal
            Iconic 0x20010e Dialog t=5147542
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010e t=0
            ActiveNamed 0x2000fe Blocked t=5147542
            TakeFocus 0x2000fe Blocked t=5147542 kept
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=5147919
            ActivationAsked 0x600000 OtherProgram t=0 src=0
            FramePress 0x0 None t=5148380
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5149064
               -> BringBack 0x20010e t=0
            FocusIn 0x200104 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010e t=0
            ActiveNamed 0x200104 Blocked t=5149067
            TakeFocus 0x200104 Blocked t=5149064 kept
            TakeFocus 0x200104 Blocked t=5149064 kept
            Mapped 0x20010e Dialog t=0
            Normal 0x20010e Dialog t=5149262
        )"},
        {"metacity", "the dialog minimised, workspace 2 shown and left", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program fromShown=1
            FocusOut 0x20010a Dialog t=0 mode=Normal
            Iconic 0x20010a Dialog t=5144995
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5144996
            TakeFocus 0x2000fe Blocked t=5144995 kept
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            ActiveNamed 0x0 None t=5145472
            Iconic 0x2000fe Blocked t=5145509
            Iconic 0x200104 Blocked t=5145509
            Mapped 0x2000fe Blocked t=0
            Normal 0x2000fe Blocked t=5147165
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5147166
            TakeFocus 0x2000fe Blocked t=5146916 kept
            Mapped 0x200104 Blocked t=0
            Normal 0x200104 Blocked t=5147563
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5148444
               -> BringBack 0x20010a t=0
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            FocusIn 0x200104 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x200104 Blocked t=5148465
            TakeFocus 0x200104 Blocked t=5148444 kept
            TakeFocus 0x200104 Blocked t=5148444 kept
            Mapped 0x20010a Dialog t=0
            Normal 0x20010a Dialog t=5148755
        )"},
        {"metacity", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program fromShown=1
            FocusOut 0x20010a Dialog t=0 mode=Normal
            Iconic 0x20010a Dialog t=5148341
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5148345
            TakeFocus 0x2000fe Blocked t=5148341 kept
            ActiveNamed 0x2000fe Blocked t=5148364
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            ActiveNamed 0x2000fe Blocked t=5148369
            FocusIn 0x2000fe Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x2000fe Blocked t=5148370
            TakeFocus 0x2000fe Blocked t=5148369 kept
            ## the user turns to a blocked window
            FramePress 0x200104 Blocked t=5150337
               -> BringBack 0x20010a t=0
            FocusOut 0x2000fe Blocked t=0 mode=Normal kept
            FocusIn 0x200104 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010a t=0
            ActiveNamed 0x200104 Blocked t=5150349
            TakeFocus 0x200104 Blocked t=5150337 kept
            TakeFocus 0x200104 Blocked t=5150337 kept
            Mapped 0x20010a Dialog t=0
            Normal 0x20010a Dialog t=5150586
        )"},
        {"metacity", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010a Dialog t=0 other=0x2000fe Program fromShown=1
            Normal 0x20010a Dialog t=5144855
            Mapped 0x20010a Dialog t=0
               -> Raise 0x20010a t=0
            ActivationAsked 0x20010a Dialog t=5144875 src=1
            FocusOut 0x2000fe Blocked t=0 mode=Normal
            FocusIn 0x20010a Dialog t=0 mode=Normal
            ActiveNamed 0x20010a Dialog t=5145749
            TakeFocus 0x20010a Dialog t=5144875
            ActivationAsked 0x20010a Dialog t=5144898 src=1
            TakeFocus 0x20010a Dialog t=5144898
            Activated 0x20010a Dialog t=0
            FocusOut 0x20010a Dialog t=0 mode=Normal
            ActiveNamed 0x0 None t=5146840
            Iconic 0x2000fe Blocked t=5146870
            Iconic 0x200104 Blocked t=5146870
            Iconic 0x20010a Dialog t=5146871
            Mapped 0x20010a Dialog t=0
               -> AwaitAnswer 0x20010a t=0
            Mapped 0x20010a Dialog t=0
               -> AwaitAnswer 0x20010a t=0
            Normal 0x20010a Dialog t=5148293
            FocusIn 0x20010a Dialog t=0 mode=Normal
            ActiveNamed 0x20010a Dialog t=5148293
            TakeFocus 0x20010a Dialog t=5148279
            Mapped 0x200104 Blocked t=0
            Normal 0x200104 Blocked t=5148390
            Mapped 0x2000fe Blocked t=0
            Normal 0x2000fe Blocked t=5148594
            Activated 0x20010a Dialog t=0
            Answered 0x20010a None t=0
            Answered 0x20010a None t=0
            FramePress 0x20010a Dialog t=5150290
            Press 0x20010a Dialog t=5150290
            Press 0x20010a Dialog t=5150290
        )"},
        {"xfwm4", "the dialog minimised, nothing meanwhile", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200107 Blocked t=5148085 kept
            Iconic 0x20010d Dialog t=5148833
            ActiveNamed 0x200107 Blocked t=5148833
            ActiveNamed 0x200107 Blocked t=5148840
            ## the user turns to a blocked window
            ActivationAsked 0x200101 Blocked t=0 src=0
               -> BringBack 0x20010d t=0
            Mapped 0x20010d Dialog t=0
            Normal 0x20010d Dialog t=5150584
        )"},
        {"xfwm4", "the dialog minimised, a click on a blocked window's title bar", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200107 Blocked t=5146516 kept
            Iconic 0x20010d Dialog t=5147142
            ActiveNamed 0x200107 Blocked t=5147142
            ActiveNamed 0x200107 Blocked t=5147142
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5147565
               -> BringBack 0x20010d t=0
            ActiveNamed 0x0 None t=5147567
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            Mapped 0x20010d Dialog t=0
            Normal 0x20010d Dialog t=5147735
        )"},
        {"xfwm4", "the dialog minimised, another program used", Expect::Back, R"(
            Opened 0x200111 Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x200111 Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200111 t=0
            TakeFocus 0x200107 Blocked t=5147656 kept
            Iconic 0x200111 Dialog t=5148461
            ActiveNamed 0x200107 Blocked t=5148461
            ActiveNamed 0x200107 Blocked t=5148462
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=5148883
            ActiveNamed 0x600000 OtherProgram t=5148884
            ActivationAsked 0x600000 OtherProgram t=0 src=0
            FramePress 0x0 None t=5149496
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5150171
               -> BringBack 0x200111 t=0
            ActiveNamed 0x0 None t=5150172
            Mapped 0x200111 Dialog t=0
            Normal 0x200111 Dialog t=5150300
        )"},
        {"xfwm4", "the dialog minimised, workspace 2 shown and left", Expect::ShownByTheWindowManager, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200107 Blocked t=5147739 kept
            Iconic 0x20010d Dialog t=5148349
            ActiveNamed 0x200107 Blocked t=5148349
            ActiveNamed 0x200107 Blocked t=5148350
            ActiveNamed 0x0 None t=5148825
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            ActiveNamed 0x0 None t=5148825
            ActiveNamed 0x0 None t=5148825
            ActiveNamed 0x0 None t=5148825
            Mapped 0x20010d Dialog t=0
               -> AwaitAnswer 0x20010d t=0
            Mapped 0x20010d Dialog t=0
               -> AwaitAnswer 0x20010d t=0
            Mapped 0x200107 Blocked t=0
            Mapped 0x200101 Blocked t=0
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=5148825
            ActiveNamed 0x20010d Dialog t=5150214
            ActivationAsked 0x20010d Dialog t=5148825 src=1
            Activated 0x20010d Dialog t=0
            Answered 0x20010d None t=0
               -> ShownUnasked 0x20010d t=0
            Answered 0x20010d None t=0
            FramePress 0x20010d Dialog t=5151327
            Press 0x20010d Dialog t=5151327
            Press 0x20010d Dialog t=5151327
        )"},
        {"xfwm4", "the dialog minimised, the window manager's own steps forced", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program fromShown=1
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200107 Blocked t=5146506 kept
            Iconic 0x20010d Dialog t=5147169
            ActiveNamed 0x0 None t=5147169
            ActiveNamed 0x0 None t=5147170
            ActiveNamed 0x0 None t=5147295
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            ActiveNamed 0x0 None t=5147301
            ActiveNamed 0x0 None t=5147301
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=5149097
               -> BringBack 0x20010d t=0
            ActiveNamed 0x0 None t=5149100
            Mapped 0x20010d Dialog t=0
            Normal 0x20010d Dialog t=5149268
        )"},
        // The steps forced before the window manager reports the minimise,
        // on a busy machine: the focus the window manager gave the data view
        // was kept from Qt, its loss at the forced step was not, and Qt
        // asked the window manager to activate the dialog (its relay of a
        // blocked window's focus), which xfwm4 answered by showing it again.
        {"xfwm4", "the dialog minimised, the window manager's own steps forced before it reports it", Expect::Back,
         R"(
            Opened 0x20010f Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010f Program t=0
            Mapped 0x20010f Dialog t=0
               -> Raise 0x20010f t=0
            Normal 0x20010f Dialog t=17461583
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010f Dialog t=0 mode=Normal
            TakeFocus 0x20010f Dialog t=17461472
            ActiveNamed 0x20010f Dialog t=17461588
            ActiveNamed 0x20010f Dialog t=17461589
            ActivationAsked 0x20010f Dialog t=17461583 src=1
            ActivationAsked 0x20010f Dialog t=17461583 src=1
            Activated 0x20010f Dialog t=0
            FocusOut 0x20010f Dialog t=0 mode=Normal
            FocusIn 0x200108 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010f t=0
            ActiveNamed 0x0 None t=17461859
            FocusOut 0x200108 Blocked t=0 mode=Normal kept
            TakeFocus 0x200108 Blocked t=17461602 kept
            Iconic 0x20010f Dialog t=17461860
            ActiveNamed 0x0 None t=17461861
            ## the user turns to a blocked window
            FramePress 0x200108 Blocked t=17473515
               -> BringBack 0x20010f t=0
        )"},
        {"xfwm4", "the dialog on the screen, workspace 2 shown and left", Expect::Shown, R"(
            Opened 0x20010d Dialog t=0 other=0x200101 Program fromShown=1
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=5146355
            FocusOut 0x200101 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=5145807
            ActiveNamed 0x20010d Dialog t=5146368
            ActiveNamed 0x20010d Dialog t=5146372
            ActivationAsked 0x20010d Dialog t=5146355 src=1
            ActivationAsked 0x20010d Dialog t=5146355 src=1
            Activated 0x20010d Dialog t=0
            ActiveNamed 0x0 None t=5147294
            FocusOut 0x20010d Dialog t=0 mode=Normal
            ActiveNamed 0x0 None t=5147294
            ActiveNamed 0x0 None t=5147294
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Mapped 0x200107 Blocked t=0
            Mapped 0x200101 Blocked t=0
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=5147294
            ActiveNamed 0x20010d Dialog t=5148866
            Activated 0x20010d Dialog t=0
            FramePress 0x20010d Dialog t=5150317
            Press 0x20010d Dialog t=5150317
            Press 0x20010d Dialog t=5150317
        )"},
        {"openbox", "the dialog on the screen, Alt+Tab to the main window", Expect::Raised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=4513984
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=4513982
            ActivationAsked 0x20010d Dialog t=4513983 src=1
            ActiveNamed 0x20010d Dialog t=4513988
            ActiveNamed 0x20010d Dialog t=4513989
            TakeFocus 0x20010d Dialog t=4513988
            ActivationAsked 0x20010d Dialog t=4513984 src=1
            TakeFocus 0x20010d Dialog t=4513990
            Activated 0x20010d Dialog t=0
            ## the user turns to a blocked window
            Key 0x20010d Dialog t=4514133
            FocusOut 0x20010d Dialog t=0 mode=Grab
            FocusIn 0x20010d Dialog t=0 mode=Ungrab
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200102 Blocked t=0 mode=Normal
               -> Raise 0x20010d t=0
            TakeFocus 0x200102 Blocked t=4514158
               -> Raise 0x20010d t=0
            ActiveNamed 0x200102 Blocked t=4514160
            ActiveNamed 0x200102 Blocked t=4514162
            ActivationAsked 0x20010d Dialog t=4514159 src=1
            ActivationAsked 0x20010d Dialog t=4514159 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=4514175
            TakeFocus 0x20010d Dialog t=4514175
            ActiveNamed 0x0 None t=4514177
            ActivationAsked 0x20010d Dialog t=4514175 src=1
            ActiveNamed 0x20010d Dialog t=4514180
            TakeFocus 0x20010d Dialog t=4514180
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key line (the Alt of Alt+Tab) was added by hand after the recording.
        {"openbox", "the dialog minimised, Alt+Tab to the data view", Expect::Back, R"(
            Opened 0x200118 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200118 Program t=0
            Mapped 0x200118 Dialog t=0
               -> Raise 0x200118 t=0
            Normal 0x200118 Dialog t=4514447
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200118 Dialog t=0 mode=Normal
            TakeFocus 0x200118 Dialog t=4514444
            ActivationAsked 0x200118 Dialog t=4514445 src=1
            ActivationAsked 0x200118 Dialog t=4514447 src=1
            Activated 0x200118 Dialog t=0
            ActiveNamed 0x200118 Dialog t=4514454
            ActiveNamed 0x200118 Dialog t=4514455
            TakeFocus 0x200118 Dialog t=4514449
            TakeFocus 0x200118 Dialog t=4514454
            FocusOut 0x200118 Dialog t=0 mode=Normal
            Iconic 0x200118 Dialog t=4514590
            ActiveNamed 0x0 None t=4514591
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200118 t=0
            TakeFocus 0x200102 Blocked t=4514590 kept
            Hidden 0x200118 Dialog t=0
            OnTopChanged 0x200118 Dialog t=0
            OnTopChanged 0x200118 Dialog t=0
            ActiveNamed 0x200102 Blocked t=4514594
            ## the user turns to a blocked window
            Key 0x200102 Blocked t=4514619 modifier=1
            FocusOut 0x200102 Blocked t=0 mode=Grab kept
            FocusIn 0x200102 Blocked t=0 mode=Ungrab kept
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> BringBack 0x200118 t=0
               -> AwaitAnswer 0x200118 t=0
            TakeFocus 0x200107 Blocked t=4514645 kept
            ActiveNamed 0x200107 Blocked t=4514646
            ActiveNamed 0x200107 Blocked t=4514647
            OnTopChanged 0x200118 Dialog t=0
            OnTopChanged 0x200118 Dialog t=0
            Mapped 0x200118 Dialog t=0
            Normal 0x200118 Dialog t=4514664
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            FocusIn 0x200118 Dialog t=0 mode=Normal
            TakeFocus 0x200118 Dialog t=4514663
            ActiveNamed 0x200118 Dialog t=4514665
            ActiveNamed 0x200118 Dialog t=4514665
            ActivationAsked 0x200118 Dialog t=4514664 src=1
            TakeFocus 0x200118 Dialog t=4514667
            ActivationAsked 0x200118 Dialog t=4514664 src=1
            TakeFocus 0x200118 Dialog t=4514668
            Key 0x200118 Dialog t=4514812
        )"},
        {"openbox", "the dialog left for another program's window, Alt+Tab back to it, then to the main window", Expect::Raised, R"(
            Opened 0x200124 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200124 Program t=0
            Mapped 0x200124 Dialog t=0
               -> Raise 0x200124 t=0
            Normal 0x200124 Dialog t=4514937
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200124 Dialog t=0 mode=Normal
            TakeFocus 0x200124 Dialog t=4514935
            ActivationAsked 0x200124 Dialog t=4514936 src=1
            ActivationAsked 0x200124 Dialog t=4514937 src=1
            ActiveNamed 0x0 None t=4514942
            Activated 0x200124 Dialog t=0
            ActiveNamed 0x200124 Dialog t=4514944
            TakeFocus 0x200124 Dialog t=4514940
            TakeFocus 0x200124 Dialog t=4514942
            FocusOut 0x200124 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=4515081
            ActiveNamed 0x800000 OtherProgram t=4515081
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=4515132
            FocusIn 0x200124 Dialog t=0 mode=Normal
            TakeFocus 0x200124 Dialog t=4515285
            ActiveNamed 0x200124 Dialog t=4515287
            ActiveNamed 0x200124 Dialog t=4515287
            Activated 0x200124 Dialog t=0
            ## the user turns to a blocked window
            Key 0x200124 Dialog t=4515337
            FocusOut 0x200124 Dialog t=0 mode=Grab
            FocusIn 0x200124 Dialog t=0 mode=Ungrab
            FocusOut 0x200124 Dialog t=0 mode=Normal
            FocusIn 0x200102 Blocked t=0 mode=Normal
               -> Raise 0x200124 t=0
            TakeFocus 0x200102 Blocked t=4515376
               -> Raise 0x200124 t=0
            ActiveNamed 0x200102 Blocked t=4515378
            ActiveNamed 0x0 None t=4515379
            ActivationAsked 0x200124 Dialog t=4515337 src=1
            ActivationAsked 0x200124 Dialog t=4515376 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200124 Dialog t=0 mode=Normal
            TakeFocus 0x200124 Dialog t=4515392
            TakeFocus 0x200124 Dialog t=4515392
            ActiveNamed 0x200124 Dialog t=4515393
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key line (the Alt of Alt+Tab) was added by hand after the recording.
        {"metacity", "the dialog minimised, Alt+Tab to the data view", Expect::Back, R"(
            Opened 0x200119 Dialog t=0 other=0x2000ff Program fromShown=1
            OnTopChanged 0x200119 Program t=0
            Normal 0x200119 Dialog t=4631468
            Mapped 0x200119 Dialog t=0
               -> Raise 0x200119 t=0
            ActivationAsked 0x200119 Dialog t=4631469 src=1
            Activated 0x200119 Dialog t=0
            FocusOut 0x2000ff Blocked t=0 mode=Normal
            FocusIn 0x200119 Dialog t=0 mode=Normal
            ActiveNamed 0x200119 Dialog t=4631480
            TakeFocus 0x200119 Dialog t=4631469
            ActivationAsked 0x200119 Dialog t=4631479 src=1
            TakeFocus 0x200119 Dialog t=4631479
            FocusOut 0x200119 Dialog t=0 mode=Normal
            Iconic 0x200119 Dialog t=4631627
            FocusIn 0x2000ff Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200119 t=0
            ActiveNamed 0x2000ff Blocked t=4631628
            TakeFocus 0x2000ff Blocked t=4631627 kept
            Hidden 0x200119 Dialog t=0
            OnTopChanged 0x200119 Dialog t=0
            OnTopChanged 0x200119 Dialog t=0
            ## the user turns to a blocked window
            Key 0x2000ff Blocked t=4631662 modifier=1
            FocusOut 0x2000ff Blocked t=0 mode=Grab kept
            FocusOut 0x2000ff Blocked t=0 mode=WhileGrabbed kept
            FocusIn 0x200105 Blocked t=0 mode=WhileGrabbed kept
            ActiveNamed 0x200105 Blocked t=4631693
            TakeFocus 0x200105 Blocked t=4631689 kept
            FocusIn 0x200105 Blocked t=0 mode=Ungrab kept
               -> BringBack 0x200119 t=0
               -> AwaitAnswer 0x200119 t=0
            OnTopChanged 0x200119 Dialog t=0
            OnTopChanged 0x200119 Dialog t=0
            Mapped 0x200119 Dialog t=0
            Normal 0x200119 Dialog t=4631717
            ActivationAsked 0x200119 Dialog t=4631717 src=1
            FocusOut 0x200105 Blocked t=0 mode=Normal kept
            FocusIn 0x200119 Dialog t=0 mode=Normal
            ActiveNamed 0x200119 Dialog t=4631722
            TakeFocus 0x200119 Dialog t=4631717
            ActivationAsked 0x200119 Dialog t=4631717 src=1
            TakeFocus 0x200119 Dialog t=4631717
            Key 0x200119 Dialog t=4631881
        )"},
        {"metacity", "the dialog left for another program's window, Alt+Tab back to it, then to the main window", Expect::Raised, R"(
            Opened 0x200126 Dialog t=0 other=0x2000ff Program fromShown=1
            OnTopChanged 0x200126 Program t=0
            Normal 0x200126 Dialog t=4632024
            Mapped 0x200126 Dialog t=0
               -> Raise 0x200126 t=0
            ActivationAsked 0x200126 Dialog t=4632025 src=1
            FocusOut 0x2000ff Blocked t=0 mode=Normal
            FocusIn 0x200126 Dialog t=0 mode=Normal
            ActiveNamed 0x200126 Dialog t=4632041
            TakeFocus 0x200126 Dialog t=4632025
            ActivationAsked 0x200126 Dialog t=4632040 src=1
            Activated 0x200126 Dialog t=0
            TakeFocus 0x200126 Dialog t=4632040
            FocusOut 0x200126 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=4632198
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=4632264
            FocusIn 0x200126 Dialog t=0 mode=WhileGrabbed
            ActiveNamed 0x200126 Dialog t=4632425
            TakeFocus 0x200126 Dialog t=4632423
            FocusIn 0x200126 Dialog t=0 mode=Ungrab
            Activated 0x200126 Dialog t=0
            ## the user turns to a blocked window
            Key 0x200126 Dialog t=4632475
            FocusOut 0x200126 Dialog t=0 mode=Grab
            FocusOut 0x200126 Dialog t=0 mode=WhileGrabbed
            FocusIn 0x2000ff Blocked t=0 mode=WhileGrabbed kept
            ActiveNamed 0x2000ff Blocked t=4632517
            TakeFocus 0x2000ff Blocked t=4632515 kept
            FocusIn 0x2000ff Blocked t=0 mode=Ungrab
               -> Raise 0x200126 t=0
            ActivationAsked 0x200126 Dialog t=4632518 src=1
            FocusOut 0x2000ff Blocked t=0 mode=Normal
            FocusIn 0x200126 Dialog t=0 mode=Normal
            ActiveNamed 0x200126 Dialog t=4632539
            TakeFocus 0x200126 Dialog t=4632518
        )"},
        {"openbox", "the dialog minimised by the window menu's keys (Alt+Space, then its Iconify)", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=4531497
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=4531491
            ActiveNamed 0x20010d Dialog t=4531498
            ActiveNamed 0x20010d Dialog t=4531502
            ActivationAsked 0x20010d Dialog t=4531494 src=1
            TakeFocus 0x20010d Dialog t=4531508
            ActivationAsked 0x20010d Dialog t=4531497 src=1
            Activated 0x20010d Dialog t=0
            TakeFocus 0x20010d Dialog t=4531510
            Key 0x20010d Dialog t=4531846
            FocusOut 0x20010d Dialog t=0 mode=Grab
            FocusIn 0x20010d Dialog t=0 mode=Ungrab
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=4531948
            ActiveNamed 0x200102 Blocked t=4531948
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=4531948 kept
            ActiveNamed 0x200102 Blocked t=4531953
            Activated 0x20010d Dialog t=0
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            ## the user turns to a blocked window
            FramePress 0x200107 Blocked t=4533397
               -> BringBack 0x20010d t=0
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x200107 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200107 Blocked t=4533397 kept
            ActiveNamed 0x200107 Blocked t=4533402
            ActiveNamed 0x200107 Blocked t=4533406
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            Mapped 0x20010d Dialog t=0
            Normal 0x20010d Dialog t=4533542
            FocusOut 0x200107 Blocked t=0 mode=Normal kept
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=4533539
            ActiveNamed 0x20010d Dialog t=4533543
            ActiveNamed 0x20010d Dialog t=4533550
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key lines (the Ctrl and the Alt of the workspace keys) was added by hand after the recording.
        {"openbox", "the dialog minimised, workspace 2 shown and left by the window manager's keys (Ctrl+Alt+Right, Ctrl+Alt+Left)", Expect::Back, R"(
            Opened 0x200146 Dialog t=0 other=0x20013b Program fromShown=1
            Mapped 0x200146 Dialog t=0
               -> Raise 0x200146 t=0
            Normal 0x200146 Dialog t=4548700
            FocusOut 0x200140 Blocked t=0 mode=Normal
            FocusIn 0x200146 Dialog t=0 mode=Normal
            TakeFocus 0x200146 Dialog t=4548695
            ActivationAsked 0x200146 Dialog t=4548695 src=1
            ActiveNamed 0x0 None t=4548704
            ActivationAsked 0x200146 Dialog t=4548700 src=1
            ActiveNamed 0x200146 Dialog t=4548707
            Activated 0x200146 Dialog t=0
            TakeFocus 0x200146 Dialog t=4548704
            TakeFocus 0x200146 Dialog t=4548707
            FocusOut 0x200146 Dialog t=0 mode=Normal
            Iconic 0x200146 Dialog t=4549113
            ActiveNamed 0x0 None t=4549113
            Hidden 0x200146 Dialog t=0
            OnTopChanged 0x200146 Dialog t=0
            OnTopChanged 0x200146 Dialog t=0
            FocusIn 0x200140 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200146 t=0
            TakeFocus 0x200140 Blocked t=4549113 kept
            ActiveNamed 0x200140 Blocked t=4549115
            Key 0x200140 Blocked t=4549199 modifier=1
            Key 0x200140 Blocked t=4549206 modifier=1
            FocusOut 0x200140 Blocked t=0 mode=Grab kept
            ActiveNamed 0x0 None t=4549216
            FocusOut 0x200140 Blocked t=0 mode=WhileGrabbed kept
            Iconic 0x20013b Blocked t=4549217
            Iconic 0x200140 Blocked t=4549217
            Mapped 0x200140 Blocked t=0
            Normal 0x200140 Blocked t=4549321
            Mapped 0x20013b Blocked t=0
            Normal 0x20013b Blocked t=4549321
            FocusIn 0x200140 Blocked t=0 mode=WhileGrabbed kept
            TakeFocus 0x200140 Blocked t=4549319 kept
            ActiveNamed 0x200140 Blocked t=4549323
            FocusIn 0x200140 Blocked t=0 mode=Ungrab kept
               -> AwaitAnswer 0x200146 t=0
            ## the user turns to a blocked window
            FramePress 0x200140 Blocked t=4549497
               -> BringBack 0x200146 t=0
        )"},
        {"openbox", "the dialog on the screen, another program clicked, Alt+Tab back with two steps in one hold (the dialog, then the main window)", Expect::Raised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=1958513
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1958509
            ActiveNamed 0x20010d Dialog t=1958516
            ActivationAsked 0x20010d Dialog t=1958511 src=1
            ActiveNamed 0x20010d Dialog t=1958518
            TakeFocus 0x20010d Dialog t=1958518
            ActivationAsked 0x20010d Dialog t=1958513 src=1
            TakeFocus 0x20010d Dialog t=1958519
            Activated 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=1958643
            ActiveNamed 0x800000 OtherProgram t=1958643
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1958691
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal
               -> Raise 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1959189
               -> Raise 0x20010d t=0
            ActiveNamed 0x200102 Blocked t=1959191
            ActiveNamed 0x200102 Blocked t=1959192
            ActivationAsked 0x20010d Dialog t=1958692 src=1
            ActivationAsked 0x20010d Dialog t=1959189 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1959206
            TakeFocus 0x20010d Dialog t=1959207
            ActivationAsked 0x20010d Dialog t=1959207 src=1
            ActiveNamed 0x0 None t=1959209
            Activated 0x20010d Dialog t=0
            ActiveNamed 0x20010d Dialog t=1959211
            TakeFocus 0x20010d Dialog t=1959209
        )"},
        {"openbox", "the dialog minimised, another program clicked, one Alt+Tab back to the main window", Expect::Back, R"(
            Opened 0x20011a Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20011a Program t=0
            Mapped 0x20011a Dialog t=0
               -> Raise 0x20011a t=0
            Normal 0x20011a Dialog t=1514271
            ActivationAsked 0x20011a Dialog t=1514271 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20011a Dialog t=0 mode=Normal
            TakeFocus 0x20011a Dialog t=1514270
            ActivationAsked 0x20011a Dialog t=1514271 src=1
            Activated 0x20011a Dialog t=0
            TakeFocus 0x20011a Dialog t=1514272
            ActiveNamed 0x20011a Dialog t=1514273
            ActiveNamed 0x20011a Dialog t=1514273
            TakeFocus 0x20011a Dialog t=1514273
            Unmapped 0x20011a Dialog t=0
            FocusOut 0x20011a Dialog t=0 mode=Normal
            Iconic 0x20011a Dialog t=1514375
            ActiveNamed 0x200102 Blocked t=1514375
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011a t=0
            TakeFocus 0x200102 Blocked t=1514375 kept
            ActiveNamed 0x200102 Blocked t=1514376
            Hidden 0x20011a Dialog t=0
            OnTopChanged 0x20011a Dialog t=0
            OnTopChanged 0x20011a Dialog t=0
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=1514387
            ActiveNamed 0x800000 OtherProgram t=1514388
            FramePress 0x0 None t=1514410
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011a t=0
            TakeFocus 0x200102 Blocked t=1514591 kept
            ActiveNamed 0x200102 Blocked t=1514592
               -> BringBack 0x20011a t=0
            ActiveNamed 0x200102 Blocked t=1514593
            OnTopChanged 0x20011a Dialog t=0
            OnTopChanged 0x20011a Dialog t=0
            Mapped 0x20011a Dialog t=0
            Normal 0x20011a Dialog t=1514606
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x20011a Dialog t=0 mode=Normal
            TakeFocus 0x20011a Dialog t=1514606
            ActiveNamed 0x20011a Dialog t=1514607
            ActivationAsked 0x20011a Dialog t=1514606 src=1
            ActiveNamed 0x20011a Dialog t=1514608
            TakeFocus 0x20011a Dialog t=1514608
            Activated 0x20011a Dialog t=0
        )"},
        {"openbox, its minimise animated", "the dialog minimised, another program clicked, the dialog's frame unmapped as the animation ends, one Alt+Tab back to the main window", Expect::Back, R"(
            Opened 0x40011a Dialog t=0 other=0x400102 Program fromShown=1
            OnTopChanged 0x40011a Program t=0
            Mapped 0x40011a Dialog t=0
               -> Raise 0x40011a t=0
            Normal 0x40011a Dialog t=1517380
            FocusOut 0x400102 Blocked t=0 mode=Normal
            FocusIn 0x40011a Dialog t=0 mode=Normal
            TakeFocus 0x40011a Dialog t=1517379
            ActivationAsked 0x40011a Dialog t=1517379 src=1
            ActiveNamed 0x40011a Dialog t=1517381
            ActiveNamed 0x40011a Dialog t=1517381
            ActivationAsked 0x40011a Dialog t=1517380 src=1
            TakeFocus 0x40011a Dialog t=1517381
            TakeFocus 0x40011a Dialog t=1517382
            Activated 0x40011a Dialog t=0
            FocusOut 0x40011a Dialog t=0 mode=Normal
            Iconic 0x40011a Dialog t=1517467
            ActiveNamed 0x0 None t=1517467
            FocusIn 0x400102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x40011a t=0
            TakeFocus 0x400102 Blocked t=1517467 kept
            Hidden 0x40011a Dialog t=0
            OnTopChanged 0x40011a Dialog t=0
            OnTopChanged 0x40011a Dialog t=0
            ActiveNamed 0x400102 Blocked t=1517469
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x400102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=1517480
            ActiveNamed 0x800000 OtherProgram t=1517480
            FramePress 0x0 None t=1517506
            Unmapped 0x40011a Dialog t=0
            ## the user turns to a blocked window
            FocusIn 0x400102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x40011a t=0
            TakeFocus 0x400102 Blocked t=1517690 kept
            ActiveNamed 0x400102 Blocked t=1517691
               -> BringBack 0x40011a t=0
            ActiveNamed 0x400102 Blocked t=1517691
            OnTopChanged 0x40011a Dialog t=0
            OnTopChanged 0x40011a Dialog t=0
            Mapped 0x40011a Dialog t=0
            Normal 0x40011a Dialog t=1517706
            FocusOut 0x400102 Blocked t=0 mode=Normal kept
            FocusIn 0x40011a Dialog t=0 mode=Normal
            TakeFocus 0x40011a Dialog t=1517705
            ActiveNamed 0x40011a Dialog t=1517707
            ActiveNamed 0x40011a Dialog t=1517707
            ActivationAsked 0x40011a Dialog t=1517706 src=1
            TakeFocus 0x40011a Dialog t=1517716
            Activated 0x40011a Dialog t=0
        )"},
        {"openbox", "the dialog minimised by the window menu's keys after another program was used, the window manager passing the focus there, one Alt+Tab back", Expect::Back, R"(
            Opened 0x200128 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200128 Program t=0
            Mapped 0x200128 Dialog t=0
               -> Raise 0x200128 t=0
            Normal 0x200128 Dialog t=1514761
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=1514759
            ActivationAsked 0x200128 Dialog t=1514760 src=1
            ActivationAsked 0x200128 Dialog t=1514761 src=1
            Activated 0x200128 Dialog t=0
            ActiveNamed 0x200128 Dialog t=1514762
            ActiveNamed 0x200128 Dialog t=1514762
            TakeFocus 0x200128 Dialog t=1514761
            TakeFocus 0x200128 Dialog t=1514762
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x200128 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=1514827
            ActiveNamed 0x800000 OtherProgram t=1514828
            FramePress 0x0 None t=1514855
            FramePress 0x200128 Dialog t=1514991
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=1514991
            ActiveNamed 0x200128 Dialog t=1514992
            ActiveNamed 0x200128 Dialog t=1514993
            Activated 0x200128 Dialog t=0
            Key 0x200128 Dialog t=1515146
            FocusOut 0x200128 Dialog t=0 mode=Grab
            FocusIn 0x200128 Dialog t=0 mode=Ungrab
            Unmapped 0x400ebb None t=0
            Unmapped 0x200128 Dialog t=0
            FocusOut 0x200128 Dialog t=0 mode=Normal
            Iconic 0x200128 Dialog t=1515206
            ActiveNamed 0x800000 OtherProgram t=1515206
            ActiveNamed 0x800000 OtherProgram t=1515206
            Hidden 0x200128 Dialog t=0
            OnTopChanged 0x200128 Dialog t=0
            OnTopChanged 0x200128 Dialog t=0
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200128 t=0
            TakeFocus 0x200102 Blocked t=1515299 kept
            ActiveNamed 0x200102 Blocked t=1515300
               -> BringBack 0x200128 t=0
            ActiveNamed 0x200102 Blocked t=1515300
            OnTopChanged 0x200128 Dialog t=0
            OnTopChanged 0x200128 Dialog t=0
            Mapped 0x200128 Dialog t=0
            Normal 0x200128 Dialog t=1515316
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=1515314
            ActivationAsked 0x200128 Dialog t=1515315 src=1
            ActiveNamed 0x200128 Dialog t=1515317
            ActiveNamed 0x200128 Dialog t=1515318
            TakeFocus 0x200128 Dialog t=1515317
        )"},
        {"openbox", "the dialog minimised, another program clicked, workspace 2 shown and left from there by the window manager's keys", Expect::Minimised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=1473026
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1473022
            ActivationAsked 0x20010d Dialog t=1473023 src=1
            ActivationAsked 0x20010d Dialog t=1473026 src=1
            Activated 0x20010d Dialog t=0
            ActiveNamed 0x0 None t=1473032
            ActiveNamed 0x20010d Dialog t=1473034
            TakeFocus 0x20010d Dialog t=1473029
            TakeFocus 0x20010d Dialog t=1473032
            Unmapped 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=1473131
            ActiveNamed 0x0 None t=1473131
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1473131 kept
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            ActiveNamed 0x200102 Blocked t=1473132
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=1473165
            ActiveNamed 0x800000 OtherProgram t=1473166
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1473198
            ActiveNamed 0x0 None t=1473346
            Unmapped 0x200102 Blocked t=0
            Iconic 0x200102 Blocked t=1473347
            Unmapped 0x40069e None t=0
            Unmapped 0x200107 Blocked t=0
            Iconic 0x200107 Blocked t=1473348
            Mapped 0x200107 Blocked t=0
            Normal 0x200107 Blocked t=1473412
            Mapped 0x200102 Blocked t=0
            Normal 0x200102 Blocked t=1473412
            ActiveNamed 0x800000 OtherProgram t=1473413
        )"},
        {"openbox", "the dialog minimised, another program clicked, its window closed, the window manager passing the focus to the main window", Expect::Back, R"(
            Opened 0x200154 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200154 Program t=0
            Mapped 0x200154 Dialog t=0
               -> Raise 0x200154 t=0
            Normal 0x200154 Dialog t=1160656
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200154 Dialog t=0 mode=Normal
            TakeFocus 0x200154 Dialog t=1160654
            ActivationAsked 0x200154 Dialog t=1160656 src=1
            ActiveNamed 0x200154 Dialog t=1160659
            ActiveNamed 0x200154 Dialog t=1160660
            TakeFocus 0x200154 Dialog t=1160659
            ActivationAsked 0x200154 Dialog t=1160656 src=1
            TakeFocus 0x200154 Dialog t=1160660
            Activated 0x200154 Dialog t=0
            Unmapped 0x200154 Dialog t=0
            FocusOut 0x200154 Dialog t=0 mode=Normal
            Iconic 0x200154 Dialog t=1160748
            ActiveNamed 0x0 None t=1160749
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200154 t=0
            TakeFocus 0x200102 Blocked t=1160748 kept
            Hidden 0x200154 Dialog t=0
            OnTopChanged 0x200154 Dialog t=0
            OnTopChanged 0x200154 Dialog t=0
            ActiveNamed 0x200102 Blocked t=1160751
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=1160759
            ActiveNamed 0x800000 OtherProgram t=1160759
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1160789
            Unmapped 0x401c0d None t=0
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200154 t=0
            TakeFocus 0x200102 Blocked t=1160918 kept
            ActiveNamed 0x200102 Blocked t=1160920
               -> BringBack 0x200154 t=0
            OnTopChanged 0x200154 Dialog t=0
            OnTopChanged 0x200154 Dialog t=0
            Mapped 0x200154 Dialog t=0
            Normal 0x200154 Dialog t=1160922
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x200154 Dialog t=0 mode=Normal
            TakeFocus 0x200154 Dialog t=1160921
            ActiveNamed 0x0 None t=1160923
            ActivationAsked 0x200154 Dialog t=1160922 src=1
            Activated 0x200154 Dialog t=0
            ActiveNamed 0x200154 Dialog t=1160924
            TakeFocus 0x200154 Dialog t=1160924
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key line (the Alt of Alt+Tab) was added by hand after the recording.
        {"openbox", "the dialog minimised, Alt+Tab begun and cancelled with Escape, the window manager's own steps forced", Expect::Minimised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=1474925
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1474921
            ActivationAsked 0x20010d Dialog t=1474924 src=1
            ActivationAsked 0x20010d Dialog t=1474925 src=1
            Activated 0x20010d Dialog t=0
            ActiveNamed 0x20010d Dialog t=1474936
            ActiveNamed 0x20010d Dialog t=1474937
            TakeFocus 0x20010d Dialog t=1474928
            TakeFocus 0x20010d Dialog t=1474936
            Unmapped 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=1475035
            ActiveNamed 0x200102 Blocked t=1475035
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1475035 kept
            ActiveNamed 0x200102 Blocked t=1475036
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            Key 0x200102 Blocked t=1475066 modifier=1
            FocusOut 0x200102 Blocked t=0 mode=Grab kept
            FocusIn 0x200102 Blocked t=0 mode=Ungrab kept
            ActiveNamed 0x0 None t=1475137
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x200102 Blocked t=1475139
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1475139 kept
            ActiveNamed 0x200102 Blocked t=1475141
        )"},
        {"openbox", "the dialog minimised, another program clicked, a popup of its shown and withdrawn (the watch reports nothing of it), one Alt+Tab back to the main window", Expect::Back, R"(
            Opened 0x20011b Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20011b Program t=0
            Mapped 0x20011b Dialog t=0
               -> Raise 0x20011b t=0
            Normal 0x20011b Dialog t=2293831
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20011b Dialog t=0 mode=Normal
            TakeFocus 0x20011b Dialog t=2293828
            ActivationAsked 0x20011b Dialog t=2293830 src=1
            ActivationAsked 0x20011b Dialog t=2293831 src=1
            Activated 0x20011b Dialog t=0
            ActiveNamed 0x20011b Dialog t=2293841
            ActiveNamed 0x20011b Dialog t=2293842
            TakeFocus 0x20011b Dialog t=2293834
            TakeFocus 0x20011b Dialog t=2293841
            Unmapped 0x20011b Dialog t=0
            FocusOut 0x20011b Dialog t=0 mode=Normal
            Iconic 0x20011b Dialog t=2293981
            ActiveNamed 0x200102 Blocked t=2293982
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011b t=0
            TakeFocus 0x200102 Blocked t=2293981 kept
            ActiveNamed 0x200102 Blocked t=2293984
            Hidden 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=2294007
            ActiveNamed 0x800000 OtherProgram t=2294008
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=2294067
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011b t=0
            TakeFocus 0x200102 Blocked t=2294354 kept
            ActiveNamed 0x200102 Blocked t=2294356
               -> BringBack 0x20011b t=0
            ActiveNamed 0x200102 Blocked t=2294357
        )"},
        {"openbox", "the dialog on the screen, another program clicked, its window menu opened and closed (Alt+Space, Escape), Alt+Tab back with two steps in one hold", Expect::Raised, R"(
            Opened 0x200128 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200128 Program t=0
            Mapped 0x200128 Dialog t=0
               -> Raise 0x200128 t=0
            Normal 0x200128 Dialog t=1158823
            ActivationAsked 0x200128 Dialog t=1158823 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=1158821
            ActivationAsked 0x200128 Dialog t=1158823 src=1
            Activated 0x200128 Dialog t=0
            TakeFocus 0x200128 Dialog t=1158823
            ActiveNamed 0x200128 Dialog t=1158827
            ActiveNamed 0x200128 Dialog t=1158827
            TakeFocus 0x200128 Dialog t=1158826
            FocusOut 0x200128 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=1158906
            ActiveNamed 0x800000 OtherProgram t=1158906
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1158942
            Unmapped 0x400f76 None t=0
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal
               -> Raise 0x200128 t=0
            TakeFocus 0x200102 Blocked t=1159505
               -> Raise 0x200128 t=0
            ActiveNamed 0x200102 Blocked t=1159506
            ActiveNamed 0x200102 Blocked t=1159506
            ActivationAsked 0x200128 Dialog t=1159081 src=1
            ActivationAsked 0x200128 Dialog t=1159505 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=1159520
            TakeFocus 0x200128 Dialog t=1159520
            ActiveNamed 0x0 None t=1159520
            ActivationAsked 0x200128 Dialog t=1159520 src=1
            ActiveNamed 0x200128 Dialog t=1159521
            TakeFocus 0x200128 Dialog t=1159521
            Activated 0x200128 Dialog t=0
        )"},
        {"openbox", "the dialog minimised, another program clicked, its window minimised by its window menu (Alt+Space, n), the window manager passing the focus to the main window", Expect::Back, R"(
            Opened 0x200170 Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x200170 Program t=0
            Mapped 0x200170 Dialog t=0
               -> Raise 0x200170 t=0
            Normal 0x200170 Dialog t=1161436
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x200170 Dialog t=0 mode=Normal
            TakeFocus 0x200170 Dialog t=1161434
            ActivationAsked 0x200170 Dialog t=1161435 src=1
            ActivationAsked 0x200170 Dialog t=1161436 src=1
            Activated 0x200170 Dialog t=0
            ActiveNamed 0x200170 Dialog t=1161439
            ActiveNamed 0x200170 Dialog t=1161441
            TakeFocus 0x200170 Dialog t=1161437
            TakeFocus 0x200170 Dialog t=1161439
            Unmapped 0x200170 Dialog t=0
            FocusOut 0x200170 Dialog t=0 mode=Normal
            Iconic 0x200170 Dialog t=1161520
            ActiveNamed 0x0 None t=1161520
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x200170 t=0
            TakeFocus 0x200102 Blocked t=1161520 kept
            Hidden 0x200170 Dialog t=0
            OnTopChanged 0x200170 Dialog t=0
            OnTopChanged 0x200170 Dialog t=0
            ActiveNamed 0x800000 OtherProgram t=1161524
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=1161529
            ActiveNamed 0x800000 OtherProgram t=1161529
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1161557
            Unmapped 0x4025a3 None t=0
            Unmapped 0x402483 None t=0
            ActiveNamed 0x200102 Blocked t=1161728
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> BringBack 0x200170 t=0
               -> AwaitAnswer 0x200170 t=0
            TakeFocus 0x200102 Blocked t=1161728 kept
            ActiveNamed 0x200102 Blocked t=1161729
            OnTopChanged 0x200170 Dialog t=0
            OnTopChanged 0x200170 Dialog t=0
            Mapped 0x200170 Dialog t=0
            Normal 0x200170 Dialog t=1161738
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x200170 Dialog t=0 mode=Normal
            TakeFocus 0x200170 Dialog t=1161737
            ActiveNamed 0x200170 Dialog t=1161739
            ActiveNamed 0x200170 Dialog t=1161739
            ActivationAsked 0x200170 Dialog t=1161738 src=1
            TakeFocus 0x200170 Dialog t=1161749
            Activated 0x200170 Dialog t=0
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key lines (the Ctrl and the Alt of the workspace keys) was added by hand after the recording.
        {"openbox", "the dialog minimised, workspace 2 shown by the window manager's keys (Ctrl+Alt+Right), another program used there, workspace 1 shown again by the keys from there, the window manager focusing the main window", Expect::Minimised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=1476657
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1476656
            ActiveNamed 0x20010d Dialog t=1476658
            ActiveNamed 0x20010d Dialog t=1476658
            ActivationAsked 0x20010d Dialog t=1476657 src=1
            TakeFocus 0x20010d Dialog t=1476662
            ActivationAsked 0x20010d Dialog t=1476657 src=1
            TakeFocus 0x20010d Dialog t=1476663
            Activated 0x20010d Dialog t=0
            Unmapped 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=1476767
            ActiveNamed 0x200102 Blocked t=1476767
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1476767 kept
            ActiveNamed 0x200102 Blocked t=1476769
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            Key 0x200102 Blocked t=1476798 modifier=1
            Key 0x200102 Blocked t=1476804 modifier=1
            FocusOut 0x200102 Blocked t=0 mode=Grab kept
            ActiveNamed 0x0 None t=1476810
            FocusOut 0x200102 Blocked t=0 mode=WhileGrabbed kept
            Unmapped 0x200102 Blocked t=0
            Iconic 0x200102 Blocked t=1476811
            Unmapped 0x200107 Blocked t=0
            Iconic 0x200107 Blocked t=1476812
            ActiveNamed 0x800000 OtherProgram t=1476866
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1476903
            Mapped 0x200107 Blocked t=0
            Normal 0x200107 Blocked t=1477052
            Mapped 0x200102 Blocked t=0
            Normal 0x200102 Blocked t=1477053
            ActiveNamed 0x200102 Blocked t=1477053
            FocusIn 0x200102 Blocked t=0 mode=WhileGrabbed kept
            TakeFocus 0x200102 Blocked t=1477051 kept
            Unmapped 0x4006eb None t=0
            ActiveNamed 0x200102 Blocked t=1477054
            FocusIn 0x200102 Blocked t=0 mode=Ungrab kept
               -> AwaitAnswer 0x20010d t=0
        )"},
        // Recorded before the trace wrote a key's modifiers: "modifier=1" on the
        // Key lines (the Ctrl and the Alt of the workspace keys) was added by hand after the recording.
        {"openbox", "the dialog minimised, workspace 2 shown by the window manager's keys (Ctrl+Alt+Right), another program used there, workspace 1 shown again by a pager's request from there, the window manager focusing the main window", Expect::Minimised, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=1644713
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=1644708
            ActiveNamed 0x20010d Dialog t=1644721
            ActiveNamed 0x20010d Dialog t=1644721
            ActivationAsked 0x20010d Dialog t=1644712 src=1
            ActivationAsked 0x20010d Dialog t=1644713 src=1
            Activated 0x20010d Dialog t=0
            TakeFocus 0x20010d Dialog t=1644724
            TakeFocus 0x20010d Dialog t=1644726
            Unmapped 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=1644827
            ActiveNamed 0x200102 Blocked t=1644827
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1644827 kept
            ActiveNamed 0x200102 Blocked t=1644828
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            Key 0x200102 Blocked t=1644858 modifier=1
            Key 0x200102 Blocked t=1644865 modifier=1
            FocusOut 0x200102 Blocked t=0 mode=Grab kept
            ActiveNamed 0x0 None t=1644871
            FocusOut 0x200102 Blocked t=0 mode=WhileGrabbed kept
            Unmapped 0x200102 Blocked t=0
            Iconic 0x200102 Blocked t=1644872
            Unmapped 0x200107 Blocked t=0
            Iconic 0x200107 Blocked t=1644873
            ActiveNamed 0x800000 OtherProgram t=1644929
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=1644962
            Mapped 0x200107 Blocked t=0
            Normal 0x200107 Blocked t=1645099
            Mapped 0x200102 Blocked t=0
            Normal 0x200102 Blocked t=1645099
            ActiveNamed 0x200102 Blocked t=1645099
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=1645099 kept
            Unmapped 0x4006eb None t=0
            ActiveNamed 0x200102 Blocked t=1645100
        )"},
        {"openbox", "the dialog on the screen, another program clicked, the dialog minimised meanwhile by a task bar (xdotool windowminimize, not the user), one Alt+Tab back to the main window", Expect::Back, R"(
            Opened 0x20014b Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20014b Program t=0
            Mapped 0x20014b Dialog t=0
               -> Raise 0x20014b t=0
            Normal 0x20014b Dialog t=2296907
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20014b Dialog t=0 mode=Normal
            TakeFocus 0x20014b Dialog t=2296904
            ActivationAsked 0x20014b Dialog t=2296906 src=1
            ActivationAsked 0x20014b Dialog t=2296907 src=1
            Activated 0x20014b Dialog t=0
            ActiveNamed 0x20014b Dialog t=2296916
            ActiveNamed 0x20014b Dialog t=2296917
            TakeFocus 0x20014b Dialog t=2296909
            TakeFocus 0x20014b Dialog t=2296916
            FocusOut 0x20014b Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=2297051
            ActiveNamed 0x800000 OtherProgram t=2297052
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=2297127
            Unmapped 0x20014b Dialog t=0
            Iconic 0x20014b Dialog t=2297308
            Hidden 0x20014b Dialog t=0
            OnTopChanged 0x20014b Dialog t=0
            OnTopChanged 0x20014b Dialog t=0
            ## the user turns to a blocked window
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20014b t=0
            TakeFocus 0x200102 Blocked t=2297456 kept
            ActiveNamed 0x200102 Blocked t=2297458
               -> BringBack 0x20014b t=0
            ActiveNamed 0x200102 Blocked t=2297459
        )"},
        {"openbox", "the dialog minimised, the emergency stop opened over it and given the focus, another program clicked, the emergency stop ended by the program (its station runs again), one Alt+Tab back to the main window", Expect::Back, R"(
            Opened 0x2001ba Dialog t=0 other=0x200198 Program fromShown=1
            OnTopChanged 0x2001ba Program t=0
            Mapped 0x2001ba Dialog t=0
               -> Raise 0x2001ba t=0
            Normal 0x2001ba Dialog t=2302104
            FocusOut 0x200198 Blocked t=0 mode=Normal
            FocusIn 0x2001ba Dialog t=0 mode=Normal
            TakeFocus 0x2001ba Dialog t=2302101
            ActivationAsked 0x2001ba Dialog t=2302103 src=1
            ActivationAsked 0x2001ba Dialog t=2302104 src=1
            Activated 0x2001ba Dialog t=0
            ActiveNamed 0x2001ba Dialog t=2302108
            ActiveNamed 0x2001ba Dialog t=2302109
            TakeFocus 0x2001ba Dialog t=2302107
            TakeFocus 0x2001ba Dialog t=2302108
            Unmapped 0x2001ba Dialog t=0
            FocusOut 0x2001ba Dialog t=0 mode=Normal
            Iconic 0x2001ba Dialog t=2302258
            ActiveNamed 0x0 None t=2302259
            FocusIn 0x200198 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x2001ba t=0
            TakeFocus 0x200198 Blocked t=2302258 kept
            Hidden 0x2001ba Dialog t=0
            OnTopChanged 0x2001ba Dialog t=0
            OnTopChanged 0x2001ba Dialog t=0
            ActiveNamed 0x200198 Blocked t=2302262
            Opened 0x2001c3 Dialog t=0 other=0x2001ba Program fromShown=1
            OnTopChanged 0x2001c3 Blocked t=0
               -> Raise 0x2001c3 t=0
            Mapped 0x2001c3 Dialog t=0
               -> Raise 0x2001c3 t=0
            Normal 0x2001c3 Dialog t=2302286
            FocusOut 0x200198 Blocked t=0 mode=Normal
            FocusIn 0x2001c3 Dialog t=0 mode=Normal
            TakeFocus 0x2001c3 Dialog t=2302283
            ActivationAsked 0x2001c3 Dialog t=2302285 src=1
            ActiveNamed 0x2001c3 Dialog t=2302290
            ActiveNamed 0x2001c3 Dialog t=2302291
            ActivationAsked 0x2001c3 Dialog t=2302286 src=1
            Activated 0x2001c3 Dialog t=0
            TakeFocus 0x2001c3 Dialog t=2302290
            TakeFocus 0x2001c3 Dialog t=2302298
            FocusOut 0x2001c3 Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=2302351
            ActiveNamed 0x800000 OtherProgram t=2302352
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=2302413
            Closed 0x2001c3 Dialog t=0 other=0x2001ba Program qtFocusWithDialog=1 fromShown=0 managed=1 listed=0
            Unmapped 0x403746 None t=0
            ## the user turns to a blocked window
            FocusIn 0x200198 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x2001ba t=0
            TakeFocus 0x200198 Blocked t=2302707 kept
            ActiveNamed 0x200198 Blocked t=2302709
               -> BringBack 0x2001ba t=0
            ActiveNamed 0x200198 Blocked t=2302709
        )"},
        {"xfwm4", "the dialog on the screen, another program clicked, workspace 2 shown and left from there by the window manager's keys (Ctrl+Alt+Right, Ctrl+Alt+Left): no raise while the other program is active", Expect::Shown, R"(
            Opened 0x20010f Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010f Program t=0
            Mapped 0x20010f Dialog t=0
               -> Raise 0x20010f t=0
            Normal 0x20010f Dialog t=1858551
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010f Dialog t=0 mode=Normal
            TakeFocus 0x20010f Dialog t=1858488
            ActiveNamed 0x20010f Dialog t=1858552
            ActiveNamed 0x20010f Dialog t=1858552
            ActivationAsked 0x20010f Dialog t=1858551 src=1
            ActivationAsked 0x20010f Dialog t=1858551 src=1
            Activated 0x20010f Dialog t=0
            FocusOut 0x20010f Dialog t=0 mode=Normal
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            ActiveNamed 0x800000 OtherProgram t=1858752
            ActiveNamed 0x800000 OtherProgram t=1858752
            FramePress 0x0 None t=1858786
            Unmapped 0x200102 Blocked t=0
            ActiveNamed 0x0 None t=1858957
            ActiveNamed 0x0 None t=1858957
            Unmapped 0x401cb7 None t=0
            ActiveNamed 0x0 None t=1858957
            Unmapped 0x200108 Blocked t=0
            ActiveNamed 0x0 None t=1858958
            Unmapped 0x20010f Dialog t=0
            ActiveNamed 0x0 None t=1858958
            Mapped 0x20010f Dialog t=0
               -> MatchTop 0x20010f t=0
            Mapped 0x200108 Blocked t=0
            Mapped 0x200102 Blocked t=0
            ActiveNamed 0x800000 OtherProgram t=1859052
        )"},
        {"openbox", "the dialog minimised on a busy machine, another program activated by a task bar and clicked before the window manager's focus after the minimise came: that focus on the main window, then the other program named active again", Expect::Minimised, R"(
            Opened 0x20012d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20012d Program t=0
            Mapped 0x20012d Dialog t=0
               -> Raise 0x20012d t=0
            Normal 0x20012d Dialog t=2492363
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20012d Dialog t=0 mode=Normal
            TakeFocus 0x20012d Dialog t=2492361
            ActivationAsked 0x20012d Dialog t=2492362 src=1
            ActiveNamed 0x20012d Dialog t=2492368
            ActiveNamed 0x20012d Dialog t=2492369
            ActivationAsked 0x20012d Dialog t=2492363 src=1
            TakeFocus 0x20012d Dialog t=2492368
            Activated 0x20012d Dialog t=0
            TakeFocus 0x20012d Dialog t=2492371
            Unmapped 0x20012d Dialog t=0
            FocusOut 0x20012d Dialog t=0 mode=Normal
            Iconic 0x20012d Dialog t=2492695
            Hidden 0x20012d Dialog t=0
            OnTopChanged 0x20012d Dialog t=0
            OnTopChanged 0x20012d Dialog t=0
            ActiveNamed 0x800000 OtherProgram t=2492695
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20012d t=0
            TakeFocus 0x200102 Blocked t=2492695 kept
            ActiveNamed 0x800000 OtherProgram t=2492698
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=2492739
            ActiveNamed 0x800000 OtherProgram t=2492744
            ActivationAsked 0x800000 OtherProgram t=0 src=0
        )"},
        {"openbox", "the dialog minimised, another program clicked, workspace 2 shown and left from there by the window manager's keys, the main window activated as a task bar does and at once a click on the data view beside the dialog: the dialog takes the keys, a focus message decided before the click changing nothing", Expect::Back, R"(
            Opened 0x20010d Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010d Program t=0
            Mapped 0x20010d Dialog t=0
               -> Raise 0x20010d t=0
            Normal 0x20010d Dialog t=3179466
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010d Dialog t=0 mode=Normal
            TakeFocus 0x20010d Dialog t=3179454
            ActiveNamed 0x20010d Dialog t=3179486
            ActiveNamed 0x20010d Dialog t=3179498
            ActivationAsked 0x20010d Dialog t=3179464 src=1
            TakeFocus 0x20010d Dialog t=3179500
            ActivationAsked 0x20010d Dialog t=3179466 src=1
            TakeFocus 0x20010d Dialog t=3179503
            Activated 0x20010d Dialog t=0
            FocusOut 0x20010d Dialog t=0 mode=Normal
            Iconic 0x20010d Dialog t=3179856
            ActiveNamed 0x200102 Blocked t=3179858
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=3179856 kept
            ActiveNamed 0x200102 Blocked t=3179860
            Hidden 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=3179940
            ActiveNamed 0x800000 OtherProgram t=3179942
            Unmapped 0x20010d Dialog t=0
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=3180117
            ActiveNamed 0x0 None t=3180304
            Unmapped 0x200102 Blocked t=0
            Iconic 0x200102 Blocked t=3180305
            Unmapped 0x400651 None t=0
            Unmapped 0x200107 Blocked t=0
            Iconic 0x200107 Blocked t=3180305
            Mapped 0x200107 Blocked t=0
            Normal 0x200107 Blocked t=3180471
            Mapped 0x200102 Blocked t=0
            Normal 0x200102 Blocked t=3180472
            ActiveNamed 0x800000 OtherProgram t=3180473
            ## the user turns to a blocked window
            ActivationAsked 0x200102 Blocked t=0 src=0
               -> BringBack 0x20010d t=0
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20010d t=0
            TakeFocus 0x200102 Blocked t=3180730 kept
            ActiveNamed 0x200102 Blocked t=3180731
            OnTopChanged 0x20010d Dialog t=0
            OnTopChanged 0x20010d Dialog t=0
            Mapped 0x20010d Dialog t=0
            Normal 0x20010d Dialog t=3180750
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x20010d Dialog t=0 mode=Normal
            ActiveNamed 0x20010d Dialog t=3180752
            ActivationAsked 0x20010d Dialog t=3180751 src=1
            Activated 0x20010d Dialog t=0
            # Written from here, not recorded (the order came about once in eight by hand, never in 48 runs of the window test): the user's click on the data view beside the box, then the window manager's WM_TAKE_FOCUS for the box it decided before the click.
            FramePress 0x200107 Blocked t=3180759
               -> Raise 0x20010d t=0
            Press 0x200107 Blocked t=3180759
               -> Raise 0x20010d t=0
            TakeFocus 0x20010d Dialog t=3180749
            FocusOut 0x20010d Dialog t=0 mode=Normal
            FocusIn 0x200107 Blocked t=0 mode=Normal
               -> Raise 0x20010d t=0
            TakeFocus 0x200107 Blocked t=3180759
               -> Raise 0x20010d t=0
            ActiveNamed 0x200107 Blocked t=3180761
        )"},
        // Recorded under metacity and xfwm4: Ctrl+N's box on the screen, the
        // user in another program, the box minimised there by a script
        // (xdotool windowminimize, as a task bar does), one Alt+Tab back.
        {"metacity", "the box minimised by a script while the user is in another program, Alt+Tab back", Expect::Back, R"(
            Opened 0x20010f Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010f Program t=0
            Normal 0x20010f Dialog t=3046098
            Mapped 0x20010f Dialog t=0
               -> Raise 0x20010f t=0
            ActivationAsked 0x20010f Dialog t=3046107 src=1
            Activated 0x20010f Dialog t=0
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010f Dialog t=0 mode=Normal
            ActiveNamed 0x20010f Dialog t=3046359
            TakeFocus 0x20010f Dialog t=3046107
            ActivationAsked 0x20010f Dialog t=3046354 src=1
            TakeFocus 0x20010f Dialog t=3046354
            FocusOut 0x20010f Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=3046704
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=3046865
            Unmapped 0x20010f Dialog t=0
            Iconic 0x20010f Dialog t=3047171
            Hidden 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            ## the user turns to a blocked window by Alt+Tab
            FocusIn 0x200102 Blocked t=0 mode=WhileGrabbed kept
            ActiveNamed 0x200102 Blocked t=3047430
            TakeFocus 0x200102 Blocked t=3047428 kept
            FocusIn 0x200102 Blocked t=0 mode=Ungrab kept
               -> BringBack 0x20010f t=0
               -> AwaitAnswer 0x20010f t=0
            OnTopChanged 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            Mapped 0x20010f Dialog t=0
            Normal 0x20010f Dialog t=3047457
            ActivationAsked 0x20010f Dialog t=3047453 src=1
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            FocusIn 0x20010f Dialog t=0 mode=Normal
            ActiveNamed 0x20010f Dialog t=3047674
            TakeFocus 0x20010f Dialog t=3047453
            Activated 0x20010f Dialog t=0
            Answered 0x20010f None t=0 iconic=0
            Key 0x20010f Dialog t=3048083
        )"},
        // xfwm4 gives the minimised box itself the focus at its Alt+Tab, and
        // shows it with it.
        {"xfwm4", "the box minimised by a script while the user is in another program, Alt+Tab back", Expect::Shown, R"(
            Opened 0x20010f Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20010f Program t=0
            Mapped 0x20010f Dialog t=0
               -> Raise 0x20010f t=0
            Normal 0x20010f Dialog t=3136718
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20010f Dialog t=0 mode=Normal
            TakeFocus 0x20010f Dialog t=3136636
            ActiveNamed 0x20010f Dialog t=3136720
            ActiveNamed 0x20010f Dialog t=3136720
            ActivationAsked 0x20010f Dialog t=3136718 src=1
            ActivationAsked 0x20010f Dialog t=3136718 src=1
            Activated 0x20010f Dialog t=0
            FocusOut 0x20010f Dialog t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=3136996
            ActiveNamed 0x800000 OtherProgram t=3136997
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FramePress 0x0 None t=3137331
            Unmapped 0x20010f Dialog t=0
            Iconic 0x20010f Dialog t=3137588
            Hidden 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            Mapped 0x20010f Dialog t=0
               -> AwaitAnswer 0x20010f t=0
            Normal 0x20010f Dialog t=3138026
            FocusIn 0x20010f Dialog t=0 mode=Normal
            TakeFocus 0x20010f Dialog t=3138023
            ActiveNamed 0x20010f Dialog t=3138028
            ActiveNamed 0x20010f Dialog t=3138028
            OnTopChanged 0x20010f Dialog t=0
            OnTopChanged 0x20010f Dialog t=0
            Activated 0x20010f Dialog t=0
            Answered 0x20010f None t=0 iconic=0
            Key 0x20010f Dialog t=3138357
        )"},
    };

    // Three things are checked for each row: the recording's own consistency, each step of it
    // through replay, and the outcome by `expect`. They overlap on purpose of meaning: the first
    // two can be satisfied by a recording that is itself wrong, the last can't.
    for (const Case& c : cases) {
        // Both parts are needed, since the same description appears under several window managers.
        // SCOPED_TRACE takes one value, hence the joined string.
        SCOPED_TRACE(std::string(c.windowManager) + ": " + c.what);
        // New for each row, and still in reach after the replay: the checks below ask it for the
        // state the last event left.
        ModalRules rules;
        // Parsed ahead of the replay and held here because the steps are used twice, for the check
        // of the mark and for the replay.
        const std::vector<Step> steps = parse(c.recording);
        // Finds a mark that is missing, misspelt or out of place. A misspelt one is skipped by
        // parse as a note, and all actions then count as before the turn. A mark in a row that
        // expects Minimised would be as bad: a BringBack below it would land in `after`, which the
        // checks for that outcome don't look at.
        EXPECT_EQ(c.expect == Expect::Back || c.expect == Expect::Raised, std::any_of(steps.begin(), steps.end(), [](const Step& s) {
                      // Asks the events, not the text: a mark with no event after it leaves none
                      // of them set and counts as no mark at all.
                      return s.afterTheTurn;
                  })) << "the user's turn is marked where the dialog is to come back, and only there";
        // The observer looks at each step before the rules take it. It judges the recording's
        // flag, not the rules' answer; replay then holds the rules to the same flag, so the two
        // together demand that the rules keep such a focus.
        const Replayed r = replay(steps, rules, [](const Step& s, bool minimised) {
            // Applies where the rules already hold the dialog for minimised. Under xfwm4 the focus
            // often reaches the blocked window ahead of the dialog's Iconic line; `minimised` is
            // then still false, and that step is held by replay's comparison alone. So is the
            // window's FocusOut, and so are events after the turn, when the dialog is on its way
            // back.
            if (!s.afterTheTurn && minimised && s.event.window.role == WindowRole::Blocked
                && (s.event.kind == K::FocusIn || s.event.kind == K::TakeFocus)) {
                // Guards against a recording made while the rules let such a focus through: replay
                // would find rules and recording in agreement, and the dialog would be restored by
                // Qt all the same. The line is printed because the check runs once for many steps
                // of a row.
                EXPECT_TRUE(s.kept) << "the window manager's focus is recorded as reaching Qt: " << s.line;
            }
        });
        // Asked of each row, whatever its outcome. Rows without a mark have all their actions in
        // `before`, so for Shown, ShownByTheWindowManager and Minimised this says that the dialog
        // isn't brought back at any point.
        EXPECT_FALSE(has(r.before, A::BringBack)) << "brought back before the user's turn:\n" << listed(r.before);
        // What the outcomes don't share. The case labels have no default, so a compiler that warns
        // about unhandled enumerators can point here when an outcome is added.
        switch (c.expect) {
        // The final state is not asked for here. Some of these recordings run on to the dialog's
        // Normal line, and others stop right after the decision, as openbox's first row does;
        // there the rules still hold the dialog for minimised, although the right thing was
        // decided.
        case Expect::Back:
            // One BringBack anywhere after the mark is enough for this check; at which event it
            // must come, and that no second one follows, is settled by replay's comparison. In
            // openbox's Alt+Tab from another program it comes at the ActiveNamed of the main
            // window, after the FocusIn that was merely kept.
            EXPECT_TRUE(has(r.after, A::BringBack)) << "not brought back at the user's turn:\n" << listed(r.after);
            // Without it the row would run into the checks for Raised, which forbid the very
            // action just asked for.
            break;
        // For a dialog that is on the screen when the user turns to a window it blocks: it has to
        // come up, not back.
        case Expect::Raised:
            // Looks at `after` alone, because `before` holds a Raise in any case: the one at the
            // dialog's first Mapped line. Looking at both would let the test pass with nothing
            // done at the user's turn.
            EXPECT_TRUE(has(r.after, A::Raise)) << "not raised at the user's turn:\n" << listed(r.after);
            // A dialog on the screen has nothing to be restored from; a BringBack here would mean
            // that the rules had lost track of its state.
            EXPECT_FALSE(has(r.after, A::BringBack)) << listed(r.after);
            // Asked after the last event. It holds the rules to the same view of the dialog as the
            // two checks above: not minimised at any later step that was left unfinished.
            EXPECT_FALSE(rules.dialogMinimised());
            // Ends the outcome with the three checks that belong together.
            break;
        // Here the Raise is not asked about, because the rows differ in it: one xfwm4 row has a
        // second Raise at the Mapped after the workspace trip, and another must have MatchTop
        // there, since another program is active.
        case Expect::Shown:
            // The test of the workspace trip under openbox and metacity: they report the dialog
            // Iconic as they leave the workspace and Normal after the return, and the rules must
            // have followed both. It covers as well the row in which xfwm4 shows the minimised box
            // by itself.
            EXPECT_FALSE(rules.dialogMinimised());
            // No check on `after` is needed: rows of this outcome have no mark, so that list is
            // empty.
            break;
        // For a dialog that is mapped again without a Normal line. Its Iconic stays the last state
        // reported, and the rules have to find out by other means.
        case Expect::ShownByTheWindowManager:
            // Here the state can't have come from a Normal event, for the recording has none after
            // the Iconic at 5148349. It comes from the two Mapped lines, each with an AwaitAnswer,
            // and the Answered that follows with the dialog still mapped.
            EXPECT_FALSE(rules.dialogMinimised());
            // ShownUnasked stands below the first of the two Answered lines; the second has no
            // action, since by then the dialog counts as shown. The check looks in `before`,
            // because no turn of the user is marked in such a row.
            EXPECT_TRUE(has(r.before, A::ShownUnasked)) << listed(r.before);
            // Ends the outcome before the one that expects the opposite state.
            break;
        // The rows in which the desktop does much and the user doesn't turn to the program: a
        // workspace trip made from another program, Alt+Tab begun and cancelled, a late focus
        // after the user has left.
        case Expect::Minimised:
            // Together with the ban on BringBack above, this says that the dialog was neither
            // brought back nor wrongly taken for shown. The state alone would not do: after a
            // BringBack the rules still call the dialog minimised until its Normal line.
            EXPECT_TRUE(rules.dialogMinimised());
            // The last outcome; nothing is checked after the switch.
            break;
        }
    }
}

// A focus the rules keep from Qt is decided once the window manager has
// answered: the dialog on the screen takes the keys; a minimised one never
// comes back by it, unless the way back from another program waits for it.
// Ids: 0xa the main window, 0xd1 Ctrl+N's box, 0x600000 another program.
TEST(ModalRules, AFocusKeptFromQtIsDecidedOnceTheWindowManagerHasAnswered)
{
    // The rows turn on the Answered event, which comes once the window manager has dealt with what
    // was pending. What was kept or left waiting before it is decided there, or has been settled
    // by an event in between.
    struct Case {
        // Names the case in the failure messages and has no other use in this test.
        const char* what;
        // These rows carry no mark of the user's turn. The BringBack lines in them are checked at
        // their exact place by replay, and it is the event above each that matters, mostly an
        // Answered.
        const char* recording;
        // Minimised for the rules at the end: a dialog brought back is so
        // until the window manager reports it normal.
        bool minimisedAtTheEnd;
    };
    // Four rows show what an Answered may bring. With iconic=0 and nobody else active, the kept
    // focus ends in BringBack for the dialog on the screen; with iconic=0 but 0x600000 named
    // active before it, in nothing. With iconic=1 after the dialog's own minimise, in nothing;
    // with iconic=1 while a way back from 0x600000 is waiting and no other program has been named
    // since, in BringBack. So neither the flag nor the active window decides alone.
    const Case cases[]{
        // Recorded under icewm: Ctrl+N's box on the screen and active, a
        // click on the main window's button in icewm's own task bar. The
        // window manager gives the main window the focus with no request
        // the program sees; once it has answered, the box takes the keys,
        // and Escape answers it.
        {"icewm: the box on the screen, the main window's button in the task bar clicked", R"(
            Opened 0x40012e Dialog t=0 other=0x400102 Program fromShown=1
            OnTopChanged 0x40012e Program t=0
            Normal 0x40012e Dialog t=2923239
            Mapped 0x40012e Dialog t=0
               -> Raise 0x40012e t=0
            ActiveNamed 0x40012e Dialog t=2923240
            FocusOut 0x400102 Blocked t=0 mode=Normal
            FocusIn 0x40012e Dialog t=0 mode=Normal
            TakeFocus 0x40012e Dialog t=2923168
            ActivationAsked 0x40012e Dialog t=2923239 src=1
            ActivationAsked 0x40012e Dialog t=2923240 src=1
            Activated 0x40012e Dialog t=0
            FramePress 0x0 None t=2931894
            ActiveNamed 0x400102 Blocked t=2931897
            FocusOut 0x40012e Dialog t=0 mode=Normal
            FocusIn 0x400102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x40012e t=0
            TakeFocus 0x400102 Blocked t=2931894 kept
            Answered 0x40012e None t=0 iconic=0
               -> BringBack 0x40012e t=0
            ActivationAsked 0x40012e Dialog t=2931904 src=1
            ActiveNamed 0x40012e Dialog t=2931906
            FocusOut 0x400102 Blocked t=0 mode=Normal kept
            FocusIn 0x40012e Dialog t=0 mode=Normal
            TakeFocus 0x40012e Dialog t=2931905
            Key 0x40012e Dialog t=2939324
            Closed 0x40012e Dialog t=0 other=0x400102 Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0x400102 t=0
            FocusOut 0x40012e None t=0 mode=Normal
            ActiveNamed 0x400102 Program t=2939328
            FocusIn 0x400102 Program t=0 mode=Normal
            TakeFocus 0x400102 Program t=2939326
            TimeCame 0x400102 Program t=2939332 focusThere=1 noOtherDialog=1 shown=1
               -> SetQtActive 0x400102 t=0
        )", false},
        // Written, not recorded: the window manager names the dialog itself
        // active on the way back, not the blocked window it focused.
        {"the way back waiting, the dialog itself named active", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0xa Blocked t=101
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            Answered 0xd1 None t=0 iconic=1
            FocusOut 0xa Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=200
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            ActiveNamed 0xd1 Dialog t=210
               -> BringBack 0xd1 t=0
        )", true},
        // Written: the window manager names nobody on the way back; its
        // answer comes with no other program named since.
        {"the way back waiting, nobody named active, the window manager answers", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0xa Blocked t=101
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            Answered 0xd1 None t=0 iconic=1
            FocusOut 0xa Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=200
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            ActiveNamed 0x0 None t=210
            Answered 0xd1 None t=0 iconic=1
               -> BringBack 0xd1 t=0
        )", true},
        // Written: the focus the window manager passed on while the user
        // went to another program, which it names active again before it
        // answers: the user is there.
        {"the way back waiting, the other program named again before the answer", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0x600000 OtherProgram t=200
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            ActiveNamed 0x600000 OtherProgram t=201
            Answered 0xd1 None t=0 iconic=1
        )", true},
        // Written: a way back left waiting, the box restored by a script and
        // minimised again by the user: its own state ended the wait, and the
        // window manager's focus after the minimise brings nothing back.
        {"a way back left over, then the box's own minimise", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0x600000 OtherProgram t=200
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            Mapped 0xd1 Dialog t=0
               -> AwaitAnswer 0xd1 t=0
            Normal 0xd1 Dialog t=300
            Iconic 0xd1 Dialog t=400
            ActiveNamed 0xa Blocked t=401
            Answered 0xd1 None t=0 iconic=1
            Answered 0xd1 None t=0 iconic=1
        )", true},
        // Written: the box on the screen, a task bar of the window
        // manager's own activates the main window (no request the program
        // sees): the focus kept there is the box's once it has answered.
        {"the box on the screen, the main window activated by the window manager's task bar", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            ActiveNamed 0xd1 Dialog t=100
            Activated 0xd1 Dialog t=0
            FramePress 0x0 None t=200
            ActiveNamed 0xa Blocked t=201
            FocusOut 0xd1 Dialog t=0 mode=Normal
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            TakeFocus 0xa Blocked t=201 kept
            Answered 0xd1 None t=0 iconic=0
               -> BringBack 0xd1 t=0
        )", false},
        // Written: the box minimised by its window menu, its iconic state
        // reaching the program after the window manager's answer (openbox's
        // animated minimise): the answer finds it iconic on the server.
        {"the box's own minimise, its iconic state after the answer", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            ActiveNamed 0xd1 Dialog t=100
            Activated 0xd1 Dialog t=0
            FramePress 0xd1 Dialog t=200
            FocusOut 0xd1 Dialog t=0 mode=Normal
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            ActiveNamed 0xa Blocked t=201
            Answered 0xd1 None t=0 iconic=1
            Iconic 0xd1 Dialog t=202
        )", true},
        // Written: the focus kept, another program named active before the
        // answer: the user went there.
        {"the box on the screen, the focus kept, another program named before the answer", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            FocusOut 0xd1 Dialog t=0 mode=Normal
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
            FocusOut 0xa Blocked t=0 mode=Normal kept
            ActiveNamed 0x600000 OtherProgram t=300
            Answered 0xd1 None t=0 iconic=0
        )", false},
    };
    // Each row is a life of its own, from the dialog's Opened to the moment of the decision or a
    // little past it.
    for (const Case& c : cases) {
        // parse and replay report failures without knowing the case; this puts its name to them.
        SCOPED_TRACE(c.what);
        // Must be new: a way back left waiting by one row would be decided by the next row's first
        // Answered.
        ModalRules rules;
        // The returned actions aren't needed, since replay has compared them with the recording
        // already, the missing ones included. What is left to ask is the state.
        replay(parse(c.recording), rules);
        // Not the same as "no BringBack": the row in which the dialog itself is named active ends
        // with BringBack and still expects true, as no Normal line follows. In the row where the
        // iconic state arrives after the answer, it shows that the late Iconic is still taken in,
        // after an Answered that rightly did nothing.
        EXPECT_EQ(rules.dialogMinimised(), c.minimisedAtTheEnd);
    }
}

// A dialog the program opens by itself while the user is in another
// program (no window of its active): answered in the program, it gives the
// keys to the dialog open under it, minimised or not, else to the window
// the user left.
TEST(ModalRules, ADialogOpenedWhileTheUserIsAwayGivesBackWhereTheyLeft)
{
    // No outcome is stated beside the recording. What has to be right is the action below the
    // second dialog's Closed line, and replay compares that one with the rest.
    struct Case {
        // Names the case in the failure messages; it says what should get the keys, or that
        // nothing should.
        const char* what;
        // The second dialog is mapped with MatchTop below it where the first had Raise, because
        // another program is active by then. Opened lines without "other=" leave the event's other
        // window as the constructor gives it: there was no window of the program's to name.
        const char* recording;
    };
    // The first and the last row are alike up to the Mapped of 0xd2. In the first the user comes
    // to it (FocusIn, ActiveNamed, Activated, a key) and its Closed brings 0xd1 back, although
    // 0xd1 is minimised; in the last nothing of that happens, and the same Closed does nothing. In
    // the second row no dialog lies under it, so the hand-back goes to 0xa by way of AskTime and,
    // with the time 320 from TimeCame, AskActivation.
    const Case cases[]{
        {"over a box the user minimised: the box comes back", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd2 Dialog t=0 fromShown=0
            Mapped 0xd2 Dialog t=0
               -> MatchTop 0xd2 t=0
            FocusIn 0xd2 Dialog t=0 mode=Normal
            ActiveNamed 0xd2 Dialog t=300
            Activated 0xd2 Dialog t=0
            Key 0xd2 Dialog t=310
            Closed 0xd2 Dialog t=0 qtFocusWithDialog=1 fromShown=0 managed=1 listed=1
               -> BringBack 0xd1 t=0
        )"},
        {"no dialog under it: the window the user left", R"(
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd2 Dialog t=0 other=0xa Program fromShown=1
            Mapped 0xd2 Dialog t=0
               -> MatchTop 0xd2 t=0
            FocusIn 0xd2 Dialog t=0 mode=Normal
            ActiveNamed 0xd2 Dialog t=300
            Activated 0xd2 Dialog t=0
            Key 0xd2 Dialog t=310
            Closed 0xd2 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xa t=0
            TimeCame 0xa Program t=320 focusThere=0 noOtherDialog=1 shown=1
               -> AskActivation 0xa t=320
               -> AwaitAnswer 0xa t=0
        )"},
        {"recorded under openbox: Ctrl+N's box minimised, the user in another program, the central's emergency stop opened without the keys, one Alt+Tab back, F4: the box comes back and Escape answers it", R"(
            Opened 0x20011b Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20011b Program t=0
            Mapped 0x20011b Dialog t=0
               -> Raise 0x20011b t=0
            Normal 0x20011b Dialog t=3358025
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20011b Dialog t=0 mode=Normal
            TakeFocus 0x20011b Dialog t=3358019
            ActivationAsked 0x20011b Dialog t=3358022 src=1
            ActivationAsked 0x20011b Dialog t=3358025 src=1
            Activated 0x20011b Dialog t=0
            ActiveNamed 0x20011b Dialog t=3358033
            ActiveNamed 0x20011b Dialog t=3358038
            TakeFocus 0x20011b Dialog t=3358029
            TakeFocus 0x20011b Dialog t=3358033
            Unmapped 0x20011b Dialog t=0
            FocusOut 0x20011b Dialog t=0 mode=Normal
            Iconic 0x20011b Dialog t=3358171
            ActiveNamed 0x200102 Blocked t=3358174
            FocusIn 0x200102 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011b t=0
            TakeFocus 0x200102 Blocked t=3358171 kept
            ActiveNamed 0x200102 Blocked t=3358181
            Hidden 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            Answered 0x20011b None t=0 iconic=1
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x200102 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=3358321
            ActiveNamed 0x800000 OtherProgram t=3358324
            FramePress 0x0 None t=3358400
            Opened 0x200124 Dialog t=0 other=0x0 None fromShown=0
            OnTopChanged 0x200124 Blocked t=0
               -> MatchTop 0x200124 t=0
            Mapped 0x200124 Dialog t=0
               -> MatchTop 0x200124 t=0
            Normal 0x200124 Dialog t=3358615
            FocusIn 0x200124 Dialog t=0 mode=Normal
            TakeFocus 0x200124 Dialog t=3361415
            ActiveNamed 0x200124 Dialog t=3361425
            ActiveNamed 0x200124 Dialog t=3361425
            Activated 0x200124 Dialog t=0
            Key 0x200124 Dialog t=3361544
            Closed 0x200124 Dialog t=0 other=0x20011b Program qtFocusWithDialog=1 fromShown=0 managed=1 listed=0
               -> BringBack 0x20011b t=0
            OnTopChanged 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            FocusOut 0x200124 None t=0 mode=Normal
            Unmapped 0x400be9 None t=0
            ActiveNamed 0x20011b Dialog t=3361629
            Mapped 0x20011b Dialog t=0
            Normal 0x20011b Dialog t=3361703
            FocusIn 0x20011b Dialog t=0 mode=Normal
            TakeFocus 0x20011b Dialog t=3361697
            ActiveNamed 0x20011b Dialog t=3361711
            ActiveNamed 0x20011b Dialog t=3361716
            ActivationAsked 0x20011b Dialog t=3361699 src=1
            TakeFocus 0x20011b Dialog t=3361719
            Activated 0x20011b Dialog t=0
            Key 0x20011b Dialog t=3361850
            Closed 0x20011b Dialog t=0 other=0x200102 Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0x200102 t=0
        )"},
        {"recorded under metacity: Ctrl+N's box minimised, the user in another program, the central's emergency stop opened without the keys, one Alt+Tab back, F4: the box comes back and Escape answers it", R"(
            Opened 0x20011b Dialog t=0 other=0x2000ff Program fromShown=1
            OnTopChanged 0x20011b Program t=0
            Normal 0x20011b Dialog t=3358021
            Mapped 0x20011b Dialog t=0
               -> Raise 0x20011b t=0
            ActivationAsked 0x20011b Dialog t=3358021 src=1
            FocusOut 0x2000ff Blocked t=0 mode=Normal
            FocusIn 0x20011b Dialog t=0 mode=Normal
            ActiveNamed 0x20011b Dialog t=3358037
            TakeFocus 0x20011b Dialog t=3358021
            ActivationAsked 0x20011b Dialog t=3358030 src=1
            TakeFocus 0x20011b Dialog t=3358030
            Activated 0x20011b Dialog t=0
            Unmapped 0x20011b Dialog t=0
            FocusOut 0x20011b Dialog t=0 mode=Normal
            Iconic 0x20011b Dialog t=3358178
            FocusIn 0x2000ff Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011b t=0
            ActiveNamed 0x2000ff Blocked t=3358178
            TakeFocus 0x2000ff Blocked t=3358178 kept
            Hidden 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            Answered 0x20011b None t=0 iconic=1
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x2000ff Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=3358335
            FramePress 0x0 None t=3358387
            Opened 0x200125 Dialog t=0 other=0x0 None fromShown=0
            OnTopChanged 0x200125 Blocked t=0
               -> MatchTop 0x200125 t=0
            Normal 0x200125 Dialog t=3358612
            Mapped 0x200125 Dialog t=0
               -> MatchTop 0x200125 t=0
            FocusIn 0x200125 Dialog t=0 mode=WhileGrabbed
            ActiveNamed 0x200125 Dialog t=3361401
            TakeFocus 0x200125 Dialog t=3361399
            FocusIn 0x200125 Dialog t=0 mode=Ungrab
            Activated 0x200125 Dialog t=0
            Key 0x200125 Dialog t=3361535
            Closed 0x200125 Dialog t=0 other=0x20011b Program qtFocusWithDialog=1 fromShown=0 managed=1 listed=1
               -> BringBack 0x20011b t=0
            OnTopChanged 0x20011b Dialog t=0
            OnTopChanged 0x20011b Dialog t=0
            FocusOut 0x200125 None t=0 mode=Normal
            ActiveNamed 0x800000 OtherProgram t=3361622
            Unmapped 0x4008f6 None t=0
            Mapped 0x20011b Dialog t=0
            Normal 0x20011b Dialog t=3361699
            ActivationAsked 0x20011b Dialog t=3361694 src=1
            Activated 0x20011b Dialog t=0
            FocusIn 0x20011b Dialog t=0 mode=Normal
            ActiveNamed 0x20011b Dialog t=3361730
            TakeFocus 0x20011b Dialog t=3361694
            Key 0x20011b Dialog t=3361899
            Activated 0x20011b Dialog t=0
            Closed 0x20011b Dialog t=0 other=0x2000ff Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=1
        )"},
        {"recorded under xfwm4: Ctrl+N's box minimised, the user in another program, the central's emergency stop opened without the keys, one Alt+Tab back, F4: the box comes back and Escape answers it", R"(
            Opened 0x20011e Dialog t=0 other=0x200102 Program fromShown=1
            OnTopChanged 0x20011e Program t=0
            Mapped 0x20011e Dialog t=0
               -> Raise 0x20011e t=0
            Normal 0x20011e Dialog t=3529113
            FocusOut 0x200102 Blocked t=0 mode=Normal
            FocusIn 0x20011e Dialog t=0 mode=Normal
            TakeFocus 0x20011e Dialog t=3528951
            ActiveNamed 0x20011e Dialog t=3529115
            ActiveNamed 0x20011e Dialog t=3529116
            ActivationAsked 0x20011e Dialog t=3529113 src=1
            ActivationAsked 0x20011e Dialog t=3529113 src=1
            Activated 0x20011e Dialog t=0
            FocusOut 0x20011e Dialog t=0 mode=Normal
            FocusIn 0x200108 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011e t=0
            TakeFocus 0x200108 Blocked t=3529122 kept
            Unmapped 0x20011e Dialog t=0
            Iconic 0x20011e Dialog t=3529192
            ActiveNamed 0x200108 Blocked t=3529192
            ActiveNamed 0x200108 Blocked t=3529192
            Hidden 0x20011e Dialog t=0
            OnTopChanged 0x20011e Dialog t=0
            OnTopChanged 0x20011e Dialog t=0
            Answered 0x20011e None t=0 iconic=1
            ActivationAsked 0x800000 OtherProgram t=0 src=0
            FocusOut 0x200108 Blocked t=0 mode=Normal kept
            ActiveNamed 0x800000 OtherProgram t=3529296
            ActiveNamed 0x800000 OtherProgram t=3529297
            FramePress 0x0 None t=3529364
            Opened 0x200128 Dialog t=0 other=0x0 None fromShown=0
            OnTopChanged 0x200128 Blocked t=0
               -> MatchTop 0x200128 t=0
            Mapped 0x200128 Dialog t=0
               -> MatchTop 0x200128 t=0
            Normal 0x200128 Dialog t=3529550
            FocusIn 0x200128 Dialog t=0 mode=Normal
            TakeFocus 0x200128 Dialog t=3532283
            ActiveNamed 0x200128 Dialog t=3532288
            ActiveNamed 0x200128 Dialog t=3532289
            Activated 0x200128 Dialog t=0
            Key 0x200128 Dialog t=3532375
            Closed 0x200128 Dialog t=0 other=0x20011e Program qtFocusWithDialog=1 fromShown=0 managed=1 listed=0
               -> BringBack 0x20011e t=0
            OnTopChanged 0x20011e Dialog t=0
            OnTopChanged 0x20011e Dialog t=0
            FocusOut 0x200128 None t=0 mode=Normal
            FocusIn 0x200108 Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0x20011e t=0
            TakeFocus 0x200108 Blocked t=3532392 kept
            Unmapped 0x40207a None t=0
            ActiveNamed 0x20011e Dialog t=3532449
            ActiveNamed 0x20011e Dialog t=3532449
            Mapped 0x20011e Dialog t=0
            Normal 0x20011e Dialog t=3532498
            FocusOut 0x200108 Blocked t=0 mode=Normal kept
            FocusIn 0x20011e Dialog t=0 mode=Normal
            TakeFocus 0x20011e Dialog t=3532449
            ActiveNamed 0x20011e Dialog t=3532500
            ActiveNamed 0x20011e Dialog t=3532500
            ActivationAsked 0x20011e Dialog t=3532498 src=1
            Activated 0x20011e Dialog t=0
            Answered 0x20011e None t=0 iconic=0
            Key 0x20011e Dialog t=3532621
            Closed 0x20011e Dialog t=0 other=0x200102 Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0x200102 t=0
        )"},
        {"closed by the program while the user is still away: nothing", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1
            FocusOut 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd2 Dialog t=0 fromShown=0
            Mapped 0xd2 Dialog t=0
               -> MatchTop 0xd2 t=0
            Closed 0xd2 Dialog t=0 qtFocusWithDialog=1 fromShown=0 managed=1 listed=1
        )"},
    };
    // The rows taken from openbox, metacity and xfwm4 tell the same story with their events in
    // different orders, so that a rule that leans on the order of one of them fails in another.
    for (const Case& c : cases) {
        // Needed here above all, as the three recorded rows have nearly the same events and ids,
        // and a difference alone would not show whose it is.
        SCOPED_TRACE(c.what);
        // Starts with no dialog known. The stack of open dialogs that this test is about is built
        // up by the Opened lines of the row itself.
        ModalRules rules;
        // The whole test: replay fails it if an event is kept or passed on otherwise than recorded
        // or if an action differs. The result is not looked at, because the outcome is nothing
        // more than the actions at given events.
        replay(parse(c.recording), rules);
    }
}

// Where the X server has the keyboard focus as a dialog maps is where the
// user is, whatever the window manager has named active so far; a key typed
// in a blocked window that holds the X focus brings the dialog up; a dialog
// whose window to give back to has gone gives the keys to the window the
// program names as it closes. Ids: 0xa the main window, 0xd1 a dialog,
// 0x600000 another program's window.
TEST(ModalRules, TheXFocusTellsWhereTheUserIs)
{
    // The rows pair what the window manager has named active with where the X focus is, and use
    // them at odds with each other. Two more rows set a modifier alone, which changes nothing,
    // against a full key in the main window under a minimised dialog, which is kept and leads to
    // BringBack.
    struct Case {
        // Written out at length in some rows because the two sources disagree in them; the text
        // says which one is behind the other.
        const char* what;
        // "userIn" on the Opened line is the X focus as the dialog opened, and the ActiveNamed
        // lines before it are the window manager's word. The action below the Mapped line shows
        // which was followed: Raise for a user in the program, MatchTop for one elsewhere.
        const char* recording;
        // Whether the rules hold another program for active after the last event. It catches a
        // view that is wrong although the actions came out right, which would show itself at some
        // later event the recording doesn't contain.
        bool awayAfter;
    };
    // Three rows settle the question. 0x600000 named active but userIn=Program: Mapped gives
    // Raise, and the program isn't away. 0xa named active but userIn=OtherProgram: Mapped gives
    // MatchTop. userIn=Unknown with 0x600000 named active: MatchTop, as the earlier word still
    // holds. So a known place replaces the window manager's word, and an unknown one leaves it as
    // it was.
    const Case cases[]{
        // The race's start recorded: xfwm4 named the box active before it was
        // mapped, so the raise there follows its word too; the written row
        // below keeps the X focus alone deciding.
        {"xfwm4, recorded beside 32 busy loops: back from the other program by Alt+Tab, Ctrl+N typed with the Alt "
         "release opened the box while the X focus was in the main window and xfwm4 still named the other program "
         "active; it named the box active next: the box is raised as one the user opened, Escape answers it, and "
         "the keys go back to the main window",
         R"(
            ActiveNamed 0x800000 OtherProgram t=5159548
            ActiveNamed 0x800000 OtherProgram t=5159548
            Opened 0x4001e8 Dialog t=0 other=0x400102 Program fromShown=1 userIn=Program
            OnTopChanged 0x4001e8 Program t=0
            ActiveNamed 0x4001e8 Dialog t=5160288
            ActiveNamed 0x4001e8 Dialog t=5160288
            Mapped 0x4001e8 Dialog t=0
               -> Raise 0x4001e8 t=0
            Normal 0x4001e8 Dialog t=5160387
            FocusOut 0x400102 Blocked t=0 mode=Normal
            FocusIn 0x4001e8 Dialog t=0 mode=Normal
            TakeFocus 0x4001e8 Dialog t=5160288
            ActiveNamed 0x4001e8 Dialog t=5160390
            ActiveNamed 0x4001e8 Dialog t=5160390
            Activated 0x4001e8 Dialog t=0
            ActivationAsked 0x4001e8 Dialog t=5160387 src=1
            ActivationAsked 0x4001e8 Dialog t=5160388 src=1
            Key 0x4001e8 Dialog t=5160459 modifier=0
            Closed 0x4001e8 Dialog t=0 other=0x400102 Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0x400102 t=0
            FocusOut 0x4001e8 None t=0 mode=Normal
            FocusIn 0x400102 Program t=0 mode=Normal
            TakeFocus 0x400102 Program t=5160500
            Unmapped 0x203aa1 None t=0
            ActiveNamed 0x400102 Program t=5160524
            TimeCame 0x400102 Program t=5160527 focusThere=1 noOtherDialog=1 shown=1
               -> SetQtActive 0x400102 t=0
        )",
         false},
        {"xfwm4, written: the focus moved back at the Alt release, the window named active later: the dialog is "
         "raised as one the user opened, and takes the focus as the main window is named active (its keys are "
         "the dialog's)",
         R"(
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            ActiveNamed 0xa Blocked t=300
               -> BringBack 0xd1 t=0
        )",
         false},
        {"the focus already in another program as the dialog maps, the window manager not yet telling: no raise",
         R"(
            ActiveNamed 0xa Program t=100
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=OtherProgram
            Mapped 0xd1 Dialog t=0
               -> MatchTop 0xd1 t=0
            ActiveNamed 0x600000 OtherProgram t=200
        )",
         true},
        {"the focus on no window of either: the window manager's last word holds", R"(
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Unknown
            Mapped 0xd1 Dialog t=0
               -> MatchTop 0xd1 t=0
        )",
         true},
        {"a modifier alone typed in the main window (the start of the window manager's Alt+Tab): nothing", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            Key 0xa Blocked t=310 modifier=1
        )",
         false},
        {"a key typed in the main window while the user's minimised dialog stays so: the user's turn, the dialog "
         "back, the key used up",
         R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            Iconic 0xd1 Dialog t=100
            Key 0xa Blocked t=310 kept
               -> BringBack 0xd1 t=0
        )",
         false},
        {"opened while the user was away with the window they left gone; answered after their return: the keys go "
         "to the window the program names as it closes",
         R"(
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd1 Dialog t=0 other=0x0 None fromShown=0 userIn=OtherProgram
            Mapped 0xd1 Dialog t=0
               -> MatchTop 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            ActiveNamed 0xd1 Dialog t=300
            Activated 0xd1 Dialog t=0
            Key 0xd1 Dialog t=310
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
               -> AskTime 0xa t=0
        )",
         false},
        {"the same closed by the program while the user is still away: nothing", R"(
            ActiveNamed 0x600000 OtherProgram t=200
            Opened 0xd1 Dialog t=0 other=0x0 None fromShown=0 userIn=OtherProgram
            Mapped 0xd1 Dialog t=0
               -> MatchTop 0xd1 t=0
            Closed 0xd1 Dialog t=0 other=0xa Program qtFocusWithDialog=1 fromShown=1 managed=1 listed=0
        )",
         true},
    };
    // Rows with and without a dialog minimised or closed at the end are mixed here, since the
    // question asked after the replay is the same for all of them.
    for (const Case& c : cases) {
        // Puts the case's name to the failures from parse and replay as well as to the one below.
        SCOPED_TRACE(c.what);
        // New for each row, so that the first ActiveNamed or Opened line alone sets where the user
        // is; a program left active by the row before would turn MatchTop and Raise round.
        ModalRules rules;
        // Compares each step. The state the events leave in `rules` is used by the check that
        // follows, which is why the object is created outside of replay.
        replay(parse(c.recording), rules);
        // An ActiveNamed after the Opened may change the view again, so the answer belongs to the
        // end of the recording. In the row where the main window is named active at 300 it is
        // false, both by userIn and by that line; in the last row nothing has brought the user
        // back, and it stays true after the dialog has closed.
        EXPECT_EQ(rules.otherProgramActive(), c.awayAfter);
    }
}

// A key typed in a window the dialog blocks is the dialog's where the window
// manager, not the user, gave that window the focus while the dialog stood
// on the screen (the owner of the keys sends it there); where the user
// turned to the window, or the dialog is minimised, it is no key of the
// dialog's (it brings the dialog back, used up).
TEST(ModalRules, AKeyInABlockedWindowIsTheDialogsWhereTheWindowManagerGaveItTheFocus)
{
    // Pairs a short recording with the answer to one question put at its end. The question has no
    // event and no action of its own, so replay can't check it and the row must state the answer.
    struct Case {
        // Names the case in the failure messages.
        const char* what;
        // 0xa is the blocked window in each row, and the loop asks about that id. A row written
        // with another main window would be asked about a window its recording doesn't contain.
        const char* recording;
        // True where a key typed in 0xa is to go to the dialog. False has several reasons in these
        // rows: the user chose the window, the dialog is minimised, or the focus is back with the
        // dialog.
        bool theDialogs;
    };
    // The first and the third row both end with 0xa holding the focus under a dialog on the
    // screen, and with the same Raise below the FocusIn. The Press on 0xa before it makes the
    // difference: the first answers true, the third false. In the last row the focus moved to 0xa
    // and then to 0xd1, which ends what the first row established.
    const Case cases[] = {
        {"the window manager focuses the main window after the dialog's show", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            FocusIn 0xa Blocked t=0 mode=Normal
               -> Raise 0xd1 t=0
        )",
         true},
        {"it names the main window active, the focus never having left it: the dialog takes the focus", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            ActiveNamed 0xa Blocked t=300
               -> BringBack 0xd1 t=0
        )",
         true},
        {"the user clicked the main window", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            Press 0xa Blocked t=300
               -> Raise 0xd1 t=0
            FocusIn 0xa Blocked t=0 mode=Normal
               -> Raise 0xd1 t=0
            ActiveNamed 0xa Blocked t=310
        )",
         false},
        {"the dialog minimised", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
            Iconic 0xd1 Dialog t=100
            FocusIn 0xa Blocked t=0 mode=Normal kept
               -> AwaitAnswer 0xd1 t=0
        )",
         false},
        {"the focus back with the dialog", R"(
            Opened 0xd1 Dialog t=0 other=0xa Program fromShown=1 userIn=Program
            Mapped 0xd1 Dialog t=0
               -> Raise 0xd1 t=0
            FocusIn 0xa Blocked t=0 mode=Normal
               -> Raise 0xd1 t=0
            FocusIn 0xd1 Dialog t=0 mode=Normal
        )",
         false},
    };
    // Each row stops at the moment the question is about; an event added at its end could change
    // the answer without changing any action.
    for (const Case& c : cases) {
        // The rows' events are much alike, so a failure can't be told apart without the name.
        SCOPED_TRACE(c.what);
        // Who gave the blocked window its focus is something the rules remember between events, so
        // an object used for an earlier row could give that row's answer.
        ModalRules rules;
        // Brings the rules to the state in question and checks the way there. A wrong step shows
        // as a difference here, ahead of the answer that may follow from it.
        replay(parse(c.recording), rules);
        // Asked without any Key event being played: the call takes a window and says whose its
        // keys are at this moment. For the minimised dialog the answer must be false, since a key
        // there brings the dialog back and is used up by that, and so is not passed to it.
        EXPECT_EQ(rules.keysGoToTheDialog(0xa), c.theDialogs);
    }
}
