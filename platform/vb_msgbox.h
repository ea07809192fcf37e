#pragma once
// Message-box styles and answers with the original's numbers. A style is the
// sum of a button set, an icon, a default button and the modality.

#include <cstddef>
#include <vector>

namespace vb {

// Answers: the button that was pressed.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Button sets.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;

// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

// Default button (the first one unless one of these is added).
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Modality: the system-modal box stays above every window until answered.
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;

inline constexpr int msgBoxButtonMask = 0x7;
inline constexpr int msgBoxIconMask = 0x70;
inline constexpr int msgBoxDefaultMask = 0x300;

// The answers of a style's buttons, in the order they stand in the box.
// Unknown button sets (6, 7) show OK only.
inline std::vector<int> msgBoxButtons(int style)
{
    switch (style & msgBoxButtonMask) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

// The answer of the default button: the first button unless the style names
// one that the set has.
inline int msgBoxDefaultAnswer(int style)
{
    const std::vector<int> buttons = msgBoxButtons(style);
    const auto index = static_cast<std::size_t>((style & msgBoxDefaultMask) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// The answer when the box is closed without pressing a button (Escape or the
// window's close box): Cancel where there is one, otherwise the answer that
// leaves (Abort, No), OK for a box with OK alone.
inline int msgBoxEscapeAnswer(int style)
{
    switch (style & msgBoxButtonMask) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
    }
}

} // namespace vb
