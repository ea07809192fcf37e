#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_place.h"
#include "platform/ui/leaving_dialog.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/modal_show.h"
#include "platform/ui/pattern_file_dialog.h"

#include "platform/dialog_folder.h"
#include "platform/vb_error.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace vb {

namespace {

const char* const answerProperty = "vbAnswer";

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & msgBoxIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The window a box or dialog opens over: the active one.
QWidget* owner()
{
    // Every box and dialog blocks the program: it stays reachable.
    watchModals();
    return QApplication::activeWindow();
}

// Dialogs open centred on their owner window, or on the screen when there
// is none, frame and all on the screen (the placement layer takes the place
// when the dialog is shown, once its size is final), and above the
// program's windows. They are made without a parent: a dialog that belongs
// to one window is stacked with that window only, and a window kept on top
// would cover it.
void centreWhenShown(QWidget* dialog, const QWidget* over)
{
    centreWindow(dialog, over);
    keepModalAboveTheProgram(dialog);
}

QString titleOrProgram(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// &HBBGGRR <-> QColor
QColor toQColor(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t fromQColor(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

void prepare(QFileDialog& dialog, const FileDialogRequest& r, const QWidget* over)
{
    centreWhenShown(&dialog, over);
    dialog.setWindowTitle(r.title);
    const QStringList filters = QtUiPort::nameFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
        const qsizetype index = r.filterIndex - 1;
        dialog.selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
    }
    if (!r.initDir.isEmpty())
        dialog.setDirectory(dialogFolder(r.initDir));
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    if (!r.defaultExt.isEmpty())
        dialog.setDefaultSuffix(r.defaultExt);
}

std::optional<QString> run(QFileDialog& dialog)
{
    if (runLeavingDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

QtUiPort::QtUiPort() { watchModals(); }

QString QtUiPort::displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList QtUiPort::nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // On Windows "*.*" matches every file, with or without a dot.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        // Qt reads the patterns from the last parentheses; the dialog shows
        // the description alone (see prepare), as the user was meant to read
        // it, also where it names its patterns itself ("Layout (*.kvl)").
        QString description = parts[i].trimmed();
        if (description.isEmpty())
            description = patterns.join(QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return out;
}

std::unique_ptr<QMessageBox> QtUiPort::buildMessageBox(const QString& prompt, int style, const QString& title,
                                                       const QWidget* over)
{
    std::unique_ptr<QMessageBox> box = std::make_unique<LeavingDialog<QMessageBox>>();
    box->setWindowTitle(titleOrProgram(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(prompt));
    box->setIcon(iconOf(style));
    const int defaultAnswer = msgBoxDefaultAnswer(style);
    const int escapeAnswer = msgBoxEscapeAnswer(style);
    for (int answer : msgBoxButtons(style)) {
        QPushButton* button = box->addButton(standardButton(answer));
        button->setProperty(answerProperty, answer);
        if (answer == defaultAnswer)
            box->setDefaultButton(button);
        if (answer == escapeAnswer)
            box->setEscapeButton(button);
    }
    box->setWindowModality(Qt::ApplicationModal);
    // A system-modal box stays on top for its own sake, before and after
    // the program's windows kept on top.
    if (style & vbSystemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    centreWhenShown(box.get(), over);
    return box;
}

int QtUiPort::answerOf(const QMessageBox& box, int style)
{
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return msgBoxEscapeAnswer(style);
    const QVariant answer = clicked->property(answerProperty);
    return answer.isValid() ? answer.toInt() : msgBoxEscapeAnswer(style);
}

int QtUiPort::msgBox(const QString& prompt, int style, const QString& title)
{
    const std::unique_ptr<QMessageBox, DeleteWhenLeft> box(buildMessageBox(prompt, style, title, owner()).release());
    // A box may come while the user is in another program (a station's
    // report, a timer): shown as the program's other modal dialogs are.
    showModalAndWait(box.get(), ModalWait::UntilAnswered);
    return answerOf(*box, style);
}

QString QtUiPort::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QWidget* over = owner();
    const LeavingPtr<QInputDialog> owned(new LeavingDialog<QInputDialog>);
    auto& dialog = *owned;
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    centreWhenShown(&dialog, over);
    return runLeavingDialog(dialog) == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtUiPort::fileOpen(const FileDialogRequest& request)
{
    const QWidget* over = owner();
    const LeavingPtr<PatternFileDialog> owned(new LeavingDialog<PatternFileDialog>);
    auto& dialog = *owned;
    prepare(dialog, request, over);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return run(dialog);
}

std::optional<QString> QtUiPort::fileSave(const FileDialogRequest& request)
{
    const QWidget* over = owner();
    const LeavingPtr<PatternFileDialog> owned(new LeavingDialog<PatternFileDialog>);
    auto& dialog = *owned;
    prepare(dialog, request, over);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & cdlOFNOverwritePrompt));
    return run(dialog);
}

QFont QtUiPort::dialogFont(const FontChoice& initial)
{
    QFont asked(initial.name);
    const double size = initial.size > 0 ? initial.size : 8.25;
    asked.setPointSizeF(size);
    asked.setBold(initial.bold);
    asked.setItalic(initial.italic);
    // The dialog lists families as the font system names them and does not
    // follow its substitutions: given "Arial" it finds no entry and falls
    // back to "Sans Serif", a much wider face, so OK without a change would
    // change the font. It gets the family that the name resolves to instead.
    const QFontInfo used(asked);
    QFont font(used.family());
    font.setPointSizeF(size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    // Without the face's own style name the dialog looks for "Normal" or
    // "Regular", and for a family whose upright style is called otherwise
    // ("Book") it preselects the first style it lists, which may be oblique.
    if (QFontDatabase::styles(used.family()).contains(used.styleName()))
        font.setStyleName(used.styleName());
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethru);
    return font;
}

std::optional<FontChoice> QtUiPort::chooseFont(const QString& title, const FontChoice& initial)
{
    const QWidget* over = owner();
    const LeavingPtr<QFontDialog> owned(new LeavingDialog<QFontDialog>(dialogFont(initial)));
    auto& dialog = *owned;
    dialog.setWindowTitle(title);
    centreWhenShown(&dialog, over);
    if (runLeavingDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic(), chosen.underline(),
                      chosen.strikeOut()};
}

std::optional<uint32_t> QtUiPort::chooseColor(const QString& title, uint32_t initial)
{
    const QWidget* over = owner();
    const LeavingPtr<QColorDialog> owned(new LeavingDialog<QColorDialog>(toQColor(initial)));
    auto& dialog = *owned;
    dialog.setWindowTitle(title);
    centreWhenShown(&dialog, over);
    if (runLeavingDialog(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return fromQColor(chosen);
}

void QtUiPort::beep()
{
    QApplication::beep();
}

void QtUiPort::registerModal(const QString& formName, ModalFactory factory)
{
    modals_[formName] = std::move(factory);
}

std::unique_ptr<QWidget> QtUiPort::createModal(const QString& formName) const
{
    const auto it = modals_.find(formName);
    return it == modals_.end() ? nullptr : it->second();
}

void QtUiPort::showModal(const QString& formName)
{
    std::unique_ptr<QWidget> window = createModal(formName);
    if (!window)
        throw VbError(errIllegalCall, QStringLiteral("no view for window ") + formName);
    window->setAttribute(Qt::WA_DeleteOnClose, false); // we own it
    window->setWindowModality(Qt::ApplicationModal);
    keepModalAboveTheProgram(window.get());
    showModalAndWait(window.get());
}

} // namespace vb
