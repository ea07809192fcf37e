#include "platform/ui/leaving_dialog.h"

#include "platform/ui/modal_show.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace vb {

namespace {

// The desktop's own dialog stands in for Qt's (a platform theme's file,
// font or colour dialog): the widget is never mapped, and the window system
// shows, focuses and closes the desktop's dialog itself.
bool desktopsOwn(const QDialog& dialog)
{
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    if (!theme)
        return false;
    if (const auto* d = qobject_cast<const QFileDialog*>(&dialog))
        return !d->testOption(QFileDialog::DontUseNativeDialog)
               && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
    if (const auto* d = qobject_cast<const QFontDialog*>(&dialog))
        return !d->testOption(QFontDialog::DontUseNativeDialog)
               && theme->usePlatformNativeDialog(QPlatformTheme::FontDialog);
    if (const auto* d = qobject_cast<const QColorDialog*>(&dialog))
        return !d->testOption(QColorDialog::DontUseNativeDialog)
               && theme->usePlatformNativeDialog(QPlatformTheme::ColorDialog);
    return false;
}

} // namespace

int runLeavingDialog(QDialog& dialog)
{
    if (desktopsOwn(dialog))
        return dialog.exec();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(QDialog::Rejected);
    showModalAndWait(&dialog, ModalWait::UntilAnswered);
    return dialog.result();
}

} // namespace vb
