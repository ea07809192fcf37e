#pragma once
// Every window of the three programs, registered once: how the program opens
// it, where its design places it, and the controls its design puts outside
// or on top of each other on purpose. The window check and the pictures
// run over this list; a new window joins them by an entry here.

#include "form_check.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
namespace vb { class QtUiPort; }

namespace kvl::forms_test {

enum class Sprache { Deutsch, Englisch };

struct Fenster_Eintrag {
    QString programm;
    QString name;
    // Opens the window as the program does (after the program has started
    // in the language); a modal one opens through the UI port.
    std::function<void()> oeffnen;
    bool modal = false;
    // Where the window's top left corner must be, in pixels, on the screen
    // given; empty: centred on it.
    std::function<QPoint(QWidget& fenster, QSize bildschirm)> platz;
    Exemptions ausnahmen;
    // Windows the design sets beside this one: their frames must not
    // overlap its frame.
    QStringList nachbarn;
    // Brings the shown window into the state that shows its longest texts
    // before it is checked and photographed.
    std::function<void(QWidget& fenster)> vorbereiten;
    // Further faults of this window as a user sees it.
    std::function<QStringList(QWidget& fenster)> zusatz;
    // The picture's name when a window is photographed in more than one
    // state ("frmKVL-Ablauf"); the window's name otherwise.
    QString bild;
};

struct Programm {
    QString name;
    // Fresh state of the program, started in the language.
    std::function<void(Sprache)> starten;
    // Ends what starten built.
    std::function<void()> beenden;
};

const std::vector<Programm>& programme();
// The view the program registered for a modal window, not yet shown.
std::unique_ptr<QWidget> modaleAnsicht(const QString& name);
// The UI port that holds the started program's modal views (Qt's boxes and
// dialogs), for a run that shows them as the program does.
vb::QtUiPort* programmPort();
const std::vector<Fenster_Eintrag>& fenster();

// The screen the programs are started on, in pixels.
inline constexpr QSize Bildschirm{1280, 1024};

} // namespace kvl::forms_test
