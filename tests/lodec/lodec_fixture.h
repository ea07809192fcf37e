#pragma once
// Ground of the decoder window tests: the program connected as it connects
// itself, freshly initialised tables with German texts, a scripted UI, and
// the window opened headless (its handlers run as the view would run them).

#include "kvl2001/app/kvl2001_app.h"
#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_table.h"
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvl::lodec_test {

using namespace Qt::Literals::StringLiterals;

inline void allesZuruecksetzen()
{
    vb::files().abandonAll();
    resetGlobals();
    resetForms();
    resetCoreHooks();
    resetDiensteHooks();
    resetDiensteDaten();
    resetMainWindowHooks();
    resetLinkHooks();
    resetLinkDaten();
    resetLoDecDaten();
    Texte_Zuruecksetzen();
    Fokus_Vergessen();
}

// The number a scroll bar stands for (it holds the negative).
inline int zahl(const vb::Control& c) { return -c.value(); }

inline constexpr uint32_t kBlau = 0xFF0000;
inline constexpr uint32_t kRot = 0x0000FF;

class LoDecTest : public ::testing::Test {
public:
    void SetUp() override
    {
        allesZuruecksetzen();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        env.screenWidthPx = 1280;
        env.screenHeightPx = 1024;
        setStartEnvironment(env);
        KVL2001_Verbinden(QString());
        mainWindowHooks().DoEvents = [] {};
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        G().DigSysNr = 8;
        port.clearRecord();
    }

    void TearDown() override
    {
        allesZuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    static FrmLoDec& F() { return frmLoDec(); }
    static void oeffnen() { frmLoDec_Laden(); }

    // A value as the receivers hand it over: stored, answer flagged, shown.
    static void antwort(int cv, int wert)
    {
        G().CV_Werte(cv) = static_cast<int16_t>(wert);
        L().CV_Antwort = -1;
        int16_t n = static_cast<int16_t>(cv);
        frmLoDec_Anz_CVs(n);
    }

    // The user moves a main-row scroll bar: it takes the focus first.
    static void schieben(int i, int wert)
    {
        frmLoDec_vscEWert_GotFocus(static_cast<int16_t>(i));
        F().vscEWert[i].setValue(-wert);
    }

    // The user selects CV n in the panel and types into the value box.
    static void tippen(int cv, const QString& text)
    {
        F().vscEWert[0].setValue(-cv);
        F().txbCV_AWert.setText(text);
    }

    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
};

} // namespace kvl::lodec_test
