#pragma once
// The viewer that help pages open in, shared by the programs. The widget
// program installs its help window (platform/ui/hilfe_fenster.h); without
// one, help shows nothing. Tests install a viewer that records the pages.

#include <QString>

namespace kvl {

class HilfeAnzeige {
public:
    virtual ~HilfeAnzeige() = default;
    // Shows the page file, or the message when there is no page to show.
    // titel is the help window's title in the current language.
    virtual void zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel) = 0;
    // Closes the viewer when it is open.
    virtual void schliessen() = 0;
};

// Installs a viewer (nullptr: none) and returns the one installed before;
// the caller keeps ownership.
HilfeAnzeige* installHilfeAnzeige(HilfeAnzeige* anzeige);
// The installed viewer, or nullptr.
HilfeAnzeige* hilfeAnzeige();

} // namespace kvl
