#pragma once
// The language of the platform's own texts: the standard descriptions of
// run-time errors and the buttons and labels of Qt's own dialogs (file
// dialogs, message-box buttons). On the system the programs were written for
// these came from the operating system in the user's language; here each
// program sets them with its own language.

namespace vb {

enum class PlatformLanguage { English, German };

// German loads Qt's "qtbase" translations from Qt's translations folder,
// English removes them. Safe before a Qt application exists (the
// translations are then loaded by the next call with one).
void setPlatformLanguage(PlatformLanguage language);
PlatformLanguage platformLanguage();

} // namespace vb
