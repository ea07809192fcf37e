#include "platform/ui/qt_ui_port.h"

#include "platform/dialog_folder.h"
#include "platform/platform_language.h"
#include "platform/vb_error.h"
#include "support/when_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using kvl::testing::WhenModal;
using vb::QtUiPort;

namespace {

// Answers of the buttons in a box, as answerOf would give them.
std::set<int> answersOf(const QMessageBox& box)
{
    std::set<int> answers;
    for (QAbstractButton* b : box.buttons())
        answers.insert(b->property("vbAnswer").toInt());
    return answers;
}

} // namespace

TEST(QtUiPort, StyleGivesButtonsIconAndDefault)
{
    struct Case {
        int style;
        std::set<int> answers;
        QMessageBox::Icon icon;
        int defaultAnswer;
        int escapeAnswer;
    } cases[] = {
        {0, {vb::vbOK}, QMessageBox::NoIcon, vb::vbOK, vb::vbOK},
        {1 + 48, {vb::vbOK, vb::vbCancel}, QMessageBox::Warning, vb::vbOK, vb::vbCancel},
        {2 + 16 + 256 + 4096, {vb::vbAbort, vb::vbRetry, vb::vbIgnore}, QMessageBox::Critical, vb::vbRetry, vb::vbAbort},
        {4162, {vb::vbAbort, vb::vbRetry, vb::vbIgnore}, QMessageBox::Information, vb::vbAbort, vb::vbAbort},
        {3 + 32 + 512, {vb::vbYes, vb::vbNo, vb::vbCancel}, QMessageBox::Question, vb::vbCancel, vb::vbCancel},
        {4 + 32 + 256, {vb::vbYes, vb::vbNo}, QMessageBox::Question, vb::vbNo, vb::vbNo},
        {21, {vb::vbRetry, vb::vbCancel}, QMessageBox::Critical, vb::vbRetry, vb::vbCancel},
        {5 + 512, {vb::vbRetry, vb::vbCancel}, QMessageBox::NoIcon, vb::vbRetry, vb::vbCancel}, // no third button
    };
    for (const Case& c : cases) {
        auto box = QtUiPort::buildMessageBox("p", c.style, "t");
        EXPECT_EQ(answersOf(*box), c.answers) << c.style;
        EXPECT_EQ(box->icon(), c.icon) << c.style;
        ASSERT_NE(box->defaultButton(), nullptr) << c.style;
        EXPECT_EQ(box->defaultButton()->property("vbAnswer").toInt(), c.defaultAnswer) << c.style;
        ASSERT_NE(box->escapeButton(), nullptr) << c.style;
        EXPECT_EQ(box->escapeButton()->property("vbAnswer").toInt(), c.escapeAnswer) << c.style;
        EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), (c.style & 4096) != 0) << c.style;
    }
}

TEST(QtUiPort, TextsPassThroughAsPlainText)
{
    auto box = QtUiPort::buildMessageBox("No. 9 at Glo/R/s(25)\n\rSubscript out of range", 4162, "E R R O R");
    EXPECT_EQ(box->windowTitle(), "E R R O R");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "No. 9 at Glo/R/s(25)\nSubscript out of range");

    auto status = QtUiPort::buildMessageBox(" 28: Interface <-> PC OK? ( 3)\r\nx", 0, "T");
    EXPECT_EQ(status->text(), " 28: Interface <-> PC OK? ( 3)\nx");
}

TEST(QtUiPort, LineBreaksOfTheOriginalBecomeNewlines)
{
    struct Case {
        QString in, out;
    } cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\n\rb", "a\nb"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\rb", "a\nb"},
        {"a\nb", "a\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtUiPort::displayText(c.in), c.out) << c.in.toStdString();
}

TEST(QtUiPort, ShownBoxReturnsThePressedButton)
{
    QtUiPort port;
    {
        WhenModal retry([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "E R R O R");
            box->button(QMessageBox::Retry)->click();
        });
        EXPECT_EQ(port.msgBox("No. 53 at X(1)", 4162, "E R R O R"), vb::vbRetry);
    }

    // Closing the box without a button gives the escape answer.
    WhenModal close([](QWidget* w) { w->close(); });
    EXPECT_EQ(port.msgBox("Frage", vb::vbYesNo + vb::vbQuestion, "Q"), vb::vbNo);
}

// A key held on a box or a file dialog answers it once per stroke: its
// auto-repeats (a second of them) leave it open, the next stroke of the key
// answers it as the key does.
TEST(QtUiPort, AHeldKeyAnswersABoxOrAFileDialogOnlyByItsStroke)
{
    enum class Was { Box, Datei };
    // Qt::Key_unknown: the No button's own key, with and without Alt.
    struct Fall {
        const char* name;
        Was was;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        std::optional<int> antwort; // the box's answer; for the file dialog whether it gives the name
    } faelle[] = {
        {"box, Return", Was::Box, Qt::Key_Return, Qt::NoModifier, vb::vbYes},
        {"box, keypad Enter", Was::Box, Qt::Key_Enter, Qt::KeypadModifier, vb::vbYes},
        {"box, Escape", Was::Box, Qt::Key_Escape, Qt::NoModifier, vb::vbNo},
        {"box, No's mnemonic", Was::Box, Qt::Key_unknown, Qt::AltModifier, vb::vbNo},
        {"box, No's letter", Was::Box, Qt::Key_unknown, Qt::NoModifier, vb::vbNo},
        {"file dialog, Return", Was::Datei, Qt::Key_Return, Qt::NoModifier, 1},
        {"file dialog, Escape", Was::Datei, Qt::Key_Escape, Qt::NoModifier, std::nullopt},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QtUiPort port;
    for (const Fall& f : faelle) {
        bool offen = false;
        WhenModal halten([&](QWidget* w) {
            Qt::Key taste = f.taste;
            if (taste == Qt::Key_unknown) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                const QKeySequence eigene = box->button(QMessageBox::No)->shortcut();
                ASSERT_FALSE(eigene.isEmpty()) << "No has no key of its own";
                taste = eigene[0].key();
            }
            QWidget* ziel = w->focusWidget() ? w->focusWidget() : w;
            const QString zeichen = f.mod == Qt::NoModifier && taste < 0x100 ? QString(QChar(taste)) : QString();
            // A button's own key presses it shown down a moment: each repeat
            // comes once no button is down.
            auto keinerUnten = [w] {
                const QList<QPushButton*> knoepfe = w->findChildren<QPushButton*>();
                return std::none_of(knoepfe.begin(), knoepfe.end(), [](QPushButton* b) { return b->isDown(); });
            };
            for (int i = 0; i < 10 && w->isVisible(); ++i) {
                QTest::simulateEvent(ziel, true, taste, f.mod, zeichen, true);
                QApplication::processEvents();
                ASSERT_TRUE(QTest::qWaitFor(keinerUnten, 2000)) << f.name;
            }
            offen = w->isVisible();
            QTest::keyClick(ziel, taste, f.mod);
        });
        int antwort = 0;
        if (f.was == Was::Box) {
            antwort = port.msgBox("Frage", vb::vbYesNo + vb::vbQuestion, "Q");
        } else {
            vb::FileDialogRequest r;
            r.title = "t";
            r.filter = "KARVINDOL 2001 (*.kvl)|*.kvl";
            r.initDir = ordner.path();
            r.fileName = "neu.kvl";
            antwort = port.fileSave(r).has_value() ? 1 : 0;
        }
        EXPECT_TRUE(offen) << f.name << ": answered by a repeat";
        EXPECT_EQ(antwort, f.antwort.value_or(0)) << f.name;
    }
}

// The font dialog opens on the face a name prints in (substitutes such as
// Liberation Sans for "Arial" included), and OK without a change gives that
// face back at the same size and style.
TEST(QtUiPort, FontDialogOpensOnTheResolvedFaceAndOkWithoutAChangeKeepsIt)
{
    const vb::FontChoice cases[] = {
        {"Arial", 11},
        {"Arial", 10, true, true},
        {"Courier New", 12},
        {"Times New Roman", 12, false, true, true},
        {"DejaVu Sans", 10}, // its upright style is called "Book"
        {"DejaVu Sans Mono", 9, true},
        {"No Such Family", 11},
    };
    QtUiPort port;
    for (const vb::FontChoice& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.size));
        QFont asked(c.name);
        asked.setPointSizeF(c.size);
        asked.setBold(c.bold);
        asked.setItalic(c.italic);
        const QFontInfo resolved(asked);

        QFont preselected;
        WhenModal ok([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            preselected = dialog->currentFont();
            dialog->accept();
        });
        const std::optional<vb::FontChoice> chosen = port.chooseFont("Schriftart", c);

        EXPECT_EQ(preselected.family().toStdString(), resolved.family().toStdString());
        EXPECT_EQ(preselected.bold(), c.bold);
        EXPECT_EQ(preselected.italic(), c.italic);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->name.toStdString(), resolved.family().toStdString());
        EXPECT_EQ(chosen->size, c.size);
        EXPECT_EQ(chosen->bold, c.bold);
        EXPECT_EQ(chosen->italic, c.italic);
        EXPECT_EQ(chosen->underline, c.underline);
        // The name given back prints in the same face and style.
        QFont back(chosen->name);
        back.setPointSizeF(chosen->size);
        back.setBold(chosen->bold);
        back.setItalic(chosen->italic);
        EXPECT_EQ(QFontInfo(back).family().toStdString(), resolved.family().toStdString());
        EXPECT_EQ(QFontInfo(back).styleName().toStdString(), resolved.styleName().toStdString());
    }
}

TEST(QtUiPort, FiltersBecomeQtNameFilters)
{
    struct Case {
        QString in;
        QStringList out;
    } cases[] = {
        {"Anlagen (*.kvl)|*.kvl|Alle Dateien (*.*)|*.*", {"Anlagen (*.kvl) (*.kvl)", "Alle Dateien (*.*) (*)"}},
        {"Bilder|*.bmp;*.dib", {"Bilder (*.bmp *.dib)"}},
        {"FAHRPLAN-DATEI  (*.sfp) | *.sfp|", {"FAHRPLAN-DATEI  (*.sfp) (*.sfp)"}},
        {"|*.kvl", {"*.kvl (*.kvl)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtUiPort::nameFilters(c.in), c.out) << c.in.toStdString();
}

// The file-type list shows each description as written, its pattern once
// (the description names it) or not at all when the description names none.
TEST(QtUiPort, FileDialogShowsEachFilterPatternOnce)
{
    struct Case {
        QString filter;
        QStringList shown;
    } cases[] = {
        {"FAHRPLAN-DATEI  (*.sfp) | *.sfp", {"FAHRPLAN-DATEI (*.sfp)"}},
        {"Grafik-Folie (*bmp) | *.bmp", {"Grafik-Folie (*bmp)"}},
        {"KARVINDOL 2001 (*.kvl)|*.kvl|Alle Dateien (*.*)|*.*", {"KARVINDOL 2001 (*.kvl)", "Alle Dateien (*.*)"}},
        {"Bilder|*.bmp;*.dib", {"Bilder"}},
    };
    QtUiPort port;
    for (const Case& c : cases) {
        QStringList shown;
        WhenModal cancel([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            dialog->reject();
        });
        vb::FileDialogRequest r;
        r.title = "t";
        r.filter = c.filter;
        EXPECT_FALSE(port.fileOpen(r).has_value());
        EXPECT_EQ(shown, c.shown) << c.filter.toStdString();
    }
}

// The working folder is a folder of the test's own while it lives.
class ImOrdner {
public:
    explicit ImOrdner(const QString& ordner) : vorher_(QDir::currentPath()) { QDir::setCurrent(ordner); }
    ~ImOrdner() { QDir::setCurrent(vorher_); }

private:
    QString vorher_;
};

// A file dialog opens in the folder its request names on this system, in
// the names' form of the system they come from too; where that names no
// folder here, in the working folder, never at the root.
TEST(QtUiPort, FileDialogStartsInTheNamedFolderOrTheWorkingFolder)
{
    QTemporaryDir arbeit;
    QTemporaryDir ablage;
    ASSERT_TRUE(QDir(ablage.path()).mkpath(QStringLiteral("Plaene")));
    const QString plaene = ablage.filePath(QStringLiteral("Plaene"));
    QFile datei(plaene + QStringLiteral("/flow.sfp"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    const ImOrdner hier(arbeit.path());
    QString rueckwaerts = plaene + u'/';
    rueckwaerts.replace(u'/', u'\\');
    struct Case {
        QString initDir;
        QString folder;
    } cases[] = {
        {QStringLiteral("C:\\Programme\\KVL2001"), arbeit.path()},
        {QStringLiteral("C:\\Program Files\\Kvl2001\\Wav"), arbeit.path()},
        {QStringLiteral("C:\\"), arbeit.path()},
        {ablage.filePath(QStringLiteral("fehlt")), arbeit.path()},
        {plaene + QStringLiteral("/flow.sfp"), arbeit.path()},
        {plaene, plaene},
        {plaene + u'/', plaene},
        {rueckwaerts, plaene},
        {ablage.filePath(QStringLiteral("PLAENE")), plaene},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::dialogFolder(c.initDir).toStdString(), c.folder.toStdString()) << c.initDir.toStdString();

    // The dialogs themselves, one after another as a user opens a file and
    // saves it (the first left in another folder): each opens where its
    // request says, a save of "flow.sfp" from a folder of another machine in
    // the working folder.
    QtUiPort port;
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        QString ordner;
        QStringList gewaehlt;
        WhenModal antworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            ordner = dialog->directory().absolutePath();
            gewaehlt = dialog->selectedFiles();
            if (runde == 1) {
                dialog->setDirectory(plaene);
                dialog->selectFile(QStringLiteral("flow.sfp"));
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        vb::FileDialogRequest r;
        r.title = "t";
        r.initDir = QStringLiteral("C:\\Programme\\KVL2001");
        r.fileName = QStringLiteral("flow.sfp");
        const auto datei = port.fileSave(r);
        EXPECT_EQ(datei.has_value(), runde == 1);
        EXPECT_EQ(ordner.toStdString(), arbeit.path().toStdString());
        EXPECT_EQ(gewaehlt.join(u' ').toStdString(), arbeit.filePath(QStringLiteral("flow.sfp")).toStdString());
    }
}

TEST(QtUiPort, ModalWindowReturnsWhenClosed)
{
    QtUiPort port;
    bool built = false;
    port.registerModal("frmTest", [&] {
        built = true;
        auto w = std::make_unique<QWidget>();
        w->setObjectName("frmTest");
        return w;
    });
    {
        WhenModal close([](QWidget* w) {
            EXPECT_EQ(w->objectName(), "frmTest");
            w->close();
        });
        port.showModal("frmTest");
    }
    EXPECT_TRUE(built);

    try {
        port.showModal("frmUnknown");
        FAIL() << "no error for a window without view";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_TRUE(e.description().contains("frmUnknown"));
    }
}

// The window manager minimises a modal window (openbox offers it on every
// dialog): the wait goes on with the edit, and the window comes back,
// restored, when the user restores the program's main window.
TEST(QtUiPort, ModalWindowMinimisedByTheWindowManagerStaysOpenAndComesBack)
{
    QtUiPort port;
    QWidget haupt;
    haupt.resize(400, 300);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QLineEdit* feld = nullptr;
    port.registerModal("frmTest", [&] {
        auto w = std::make_unique<QWidget>();
        w->setObjectName("frmTest");
        feld = new QLineEdit(w.get());
        return w;
    });
    bool offenNachMinimieren = false;
    bool zurueck = false;
    QString text;
    // The later steps run in the modal wait too: they end with the test
    // (their context is the answer) should the wait end early.
    WhenModal antwort([&](QWidget* modal) {
        QPointer<QWidget> d = modal;
        QTest::keyClicks(feld, QStringLiteral("Weiche XYZ"));
        d->showMinimized();
        QTimer::singleShot(100, &antwort, [&, d] {
            ASSERT_FALSE(d.isNull()) << "the minimised window was deleted";
            offenNachMinimieren = QApplication::activeModalWidget() == d && (d->windowState() & Qt::WindowMinimized);
            haupt.showMinimized();
            QApplication::processEvents();
            haupt.showNormal();
            QTimer::singleShot(100, &antwort, [&, d] {
                ASSERT_FALSE(d.isNull()) << "the restored window was deleted";
                zurueck = d->isVisible() && !(d->windowState() & Qt::WindowMinimized);
                text = feld->text();
                // OK: the window's own code hides it.
                d->hide();
            });
        });
    });
    port.showModal("frmTest");
    EXPECT_TRUE(offenNachMinimieren);
    EXPECT_TRUE(zurueck);
    EXPECT_EQ(text, QStringLiteral("Weiche XYZ"));
}

// Qt's own buttons speak the program's language.
TEST(PlatformLanguage, QtButtonsFollowTheProgramsLanguage)
{
    const auto texts = [] {
        auto box = QtUiPort::buildMessageBox("p", 4, "t"); // Yes and No
        QStringList t;
        for (QAbstractButton* b : box->buttons())
            t << b->text().remove(QLatin1Char('&'));
        t.sort();
        return t;
    };
    vb::setPlatformLanguage(vb::PlatformLanguage::German);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    vb::setPlatformLanguage(vb::PlatformLanguage::English);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
}

// The runtime's error descriptions follow the program's language; the number
// stays the same.
TEST(PlatformLanguage, ErrorDescriptionsFollowTheProgramsLanguage)
{
    struct Case {
        int number;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {53, "File not found", "Datei nicht gefunden"},
        {61, "Disk full", "Datenträger voll"},
        {62, "Input past end of file", "Einlesen hinter Dateiende"},
        {9, "Subscript out of range", "Index außerhalb des gültigen Bereichs"},
        {68, "Device unavailable", "Gerät nicht verfügbar"},
    };
    for (const Case& c : cases) {
        vb::setPlatformLanguage(vb::PlatformLanguage::German);
        EXPECT_EQ(vb::errorDescription(c.number), QString::fromUtf8(c.german)) << c.number;
        vb::setPlatformLanguage(vb::PlatformLanguage::English);
        EXPECT_EQ(vb::errorDescription(c.number), QString::fromUtf8(c.english)) << c.number;
    }
}
