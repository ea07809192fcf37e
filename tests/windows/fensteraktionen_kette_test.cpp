// One command that shows several dialogs one after another (opening a
// layout: the file dialog, the question whether the layout shown goes, the
// start dialog, the load and the box about a missing schedule; saving under
// the name of an existing layout: the file dialog and the question about
// it): once the last of them has closed, the window the command came from is
// active again, whatever the window manager activated between two of them or
// as one closed, and it takes the keys.

#include "fensteraktionen.h"
#include "fensteraktionen_kette.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/mainwindow/general_toolbar.h"
#include "platform/file_table.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <string>
#include <vector>

namespace kvl::forms_test {

TEST_F(FensterAktionen, AfterACommandsChainOfDialogsTheWindowItCameFromIsActiveAgain)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    QWidget* daten = datenansicht();
    ASSERT_NE(daten, nullptr);
    if (HasFatalFailure())
        return;
    // A layout whose schedule is missing, and one the save replaces.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString anlage = ordner.filePath(QStringLiteral("Anlage.kvl"));
    const QString vorhanden = ordner.filePath(QStringLiteral("Vorhanden.kvl"));
    {
        auto& g = G();
        const QString vorher = g.Fpl_Dateien(1);
        g.Fpl_Dateien(1) = ordner.filePath(QStringLiteral("Fehlt.kfp"));
        vb::files().open(anlage, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        g.Fpl_Dateien(1) = vorher;
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("KVL");
    }

    // The file dialog: a file chosen and taken by its button, after a click
    // on the data view (which the dialog blocks) when the case asks for one.
    auto dateiWaehlen = [&](const QString& datei, QDialogButtonBox::StandardButton knopf, bool klicken) {
        return [&, datei, knopf, klicken](QWidget* dialog) {
            auto* qts = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(qts, nullptr) << "not the file dialog: " << dialog->metaObject()->className();
            QPointer<QWidget> d = dialog;
            if (klicken) {
                const QRect rahmen = frameOf(dialog);
                const std::optional<QPoint> stelle = freieStelle(klient(daten), {rahmen});
                ASSERT_TRUE(stelle) << "the file dialog covers the data view";
                klickBei(*stelle);
                ASSERT_TRUE(fenstermanagerFertig()) << "after a click on the data view";
                abgleichen();
                ASSERT_TRUE(bis([&] { return d && oben() == d->winId(); })) << "after a click on the data view";
            }
            // As the user types the name into the dialog's field.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr) << "the file dialog has no field for the name";
            name->setText(datei);
            auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(knoepfe, nullptr);
            knopfKlicken(dialog, knoepfe->button(knopf));
        };
    };

    struct Fall {
        const char* was;
        std::function<void()> befehl;
        std::vector<std::pair<const char*, Antwort>> dialoge;
    };
    auto oeffnen = [&](bool klicken) {
        return std::vector<std::pair<const char*, Antwort>>{
            {"the file dialog", dateiWaehlen(anlage, QDialogButtonBox::Open, klicken)},
            {"whether the layout shown goes", vorgabeKnopf},
            {"the start dialog",
             [](QWidget* dialog) { knopfKlicken(dialog, dialog->findChild<QWidget*>(QStringLiteral("sevOK"))); }},
            {"the missing schedule", vorgabeKnopf},
        };
    };
    auto speichern = [&](bool klicken) {
        return std::vector<std::pair<const char*, Antwort>>{
            {"the file dialog", dateiWaehlen(vorhanden, QDialogButtonBox::Save, klicken)},
            {"whether the file is replaced", vorgabeKnopf},
        };
    };
    const std::vector<Fall> faelle{
        {"open, the data view clicked", [] { tbAllg_ButtonClick(3); }, oeffnen(true)},
        {"open", [] { tbAllg_ButtonClick(3); }, oeffnen(false)},
        {"save as, the data view clicked", [] { frmKVL_SichMen_Click(0); }, speichern(true)},
        {"save as", [] { frmKVL_SichMen_Click(0); }, speichern(false)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A layout is shown: opening one asks whether it goes.
        G().AnlageVorhanden = -1;
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); }))
            << "the main window was not made active: " << aktivText(haupt, daten);
        {
            Kette kette(fall.dialoge);
            fall.befehl();
            EXPECT_EQ(kette.beantwortet(), fall.dialoge.size()) << "the chain ended before " << kette.erwartet();
        }
        if (HasFatalFailure())
            return;
        hauptfensterNimmtDieTasten(haupt, daten, "the chain ended");
    }
}

} // namespace kvl::forms_test
