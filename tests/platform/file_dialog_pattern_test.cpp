// A wildcard in a file dialog's name field, preset by the program or typed,
// filters the list when confirmed and keeps the dialog open; a file is
// chosen only by a name without one.

#include "platform/ui/qt_ui_port.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kvl::testing::WhenModal;
using vb::QtUiPort;

namespace {

// A layout's dialog in the folder, the preset "*.kvl".
vb::FileDialogRequest layoutRequest(const QTemporaryDir& ordner)
{
    vb::FileDialogRequest r;
    r.title = QStringLiteral("t");
    r.filter = QStringLiteral("KARVINDOL 2001 (*.kvl)|*.kvl");
    r.initDir = ordner.path();
    r.fileName = QStringLiteral("*.kvl");
    return r;
}

TEST(PatternFileDialog, AWildcardNameFiltersTheListAndOnlyARealNameIsChosen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("Plaene")));
    for (const char* name : {"anlage.kvl", "Plaene/flow.sfp"}) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Fall {
        const char* was;
        bool speichern;
        QString getippt;        // typed over the preset before the first confirm
        QString filter;         // the type chosen after it
        QString ordnerDanach;   // relative to the test's folder
    } faelle[] = {
        {"save, the preset *.kvl", true, QString(), "*.kvl", ""},
        {"open, the preset *.kvl", false, QString(), "*.kvl", ""},
        {"open, *.sfp typed", false, "*.sfp", "*.sfp", ""},
        {"open, a folder and a pattern typed", false, "Plaene/*.sfp", "*.sfp", "Plaene"},
    };
    QtUiPort port;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        bool offenNachMuster = false;
        QString filterNachMuster;
        QString ordnerNachMuster;
        QString feldNachMuster;
        WhenModal antworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            if (!fall.getippt.isEmpty())
                name->setText(fall.getippt);
            static_cast<QDialog*>(dialog)->accept(); // Return or the button
            offenNachMuster = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            filterNachMuster = dialog->selectedNameFilter();
            ordnerNachMuster = dialog->directory().absolutePath();
            feldNachMuster = name->text();
            name->setText(QStringLiteral("neu.kvl"));
            static_cast<QDialog*>(dialog)->accept();
        });
        const vb::FileDialogRequest r = layoutRequest(ordner);
        const std::optional<QString> datei = fall.speichern ? port.fileSave(r) : port.fileOpen(r);
        EXPECT_TRUE(offenNachMuster) << "the pattern chose a file";
        EXPECT_EQ(filterNachMuster.toStdString(), fall.filter.toStdString()) << "the type shown";
        const QString erwartet = QDir(ordner.filePath(fall.ordnerDanach)).absolutePath();
        EXPECT_EQ(ordnerNachMuster.toStdString(), erwartet.toStdString());
        EXPECT_EQ(feldNachMuster.toStdString(), fall.filter.toStdString());
        ASSERT_TRUE(datei.has_value());
        EXPECT_EQ(datei->toStdString(), QDir(erwartet).filePath(QStringLiteral("neu.kvl")).toStdString());
    }
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("*.kvl"))));
}

// The name the dialog offers (the preset, or a pattern just confirmed) is
// replaced by the first key the user types, however the name field came by
// its focus before: Qt selects it only at a focus by Tab, and a focus the
// program or the window system moved meanwhile left the cursor behind it.
TEST(PatternFileDialog, TheFirstKeyTypedReplacesTheOfferedName)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    struct Fall {
        const char* was;
        QString bestaetigt;  // a pattern typed and confirmed first
        bool fokusBewegt;    // the field's focus moved away and back, not by the user
    } faelle[] = {
        {"the preset, typed at once", QString(), false},
        {"the preset, the focus moved before the key", QString(), true},
        {"a pattern confirmed, the focus moved before the key", "*.sfp", true},
    };
    QtUiPort port;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QString feld;
        WhenModal antworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* typ = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(typ, nullptr);
            if (!fall.bestaetigt.isEmpty()) {
                QTest::keyClicks(name, fall.bestaetigt);
                QTest::keyClick(name, Qt::Key_Return);
            }
            if (fall.fokusBewegt) {
                QApplication::setActiveWindow(dialog);
                name->setFocus(Qt::OtherFocusReason);
                typ->setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(typ->hasFocus());
                name->setFocus(Qt::OtherFocusReason);
            }
            QTest::keyClicks(name, QStringLiteral("neu.kvl"));
            feld = name->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_FALSE(port.fileOpen(layoutRequest(ordner)).has_value());
        EXPECT_EQ(feld.toStdString(), "neu.kvl");
    }
}

} // namespace
