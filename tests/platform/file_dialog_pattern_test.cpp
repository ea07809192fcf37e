// A wildcard in a file dialog's name field, preset by the program or typed,
// filters the list when confirmed and keeps the dialog open; a file is
// chosen only by a name without one.

#include "platform/ui/qt_ui_port.h"
#include "support/when_modal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kvl::testing::WhenModal;
using vb::QtUiPort;

namespace {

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
        vb::FileDialogRequest r;
        r.title = QStringLiteral("t");
        r.filter = QStringLiteral("KARVINDOL 2001 (*.kvl)|*.kvl");
        r.initDir = ordner.path();
        r.fileName = QStringLiteral("*.kvl");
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

} // namespace
