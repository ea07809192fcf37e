#include "platform/platform_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace vb {

namespace {

PlatformLanguage& current()
{
    static PlatformLanguage language = PlatformLanguage::English;
    return language;
}

// The one installed translator; it belongs to the application, so it goes
// with it.
QPointer<QTranslator>& installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

void setPlatformLanguage(PlatformLanguage language)
{
    current() = language;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (language == PlatformLanguage::English) {
        if (installed()) {
            QCoreApplication::removeTranslator(installed());
            delete installed().data();
        }
        return;
    }
    if (installed())
        return;
    auto* translator = new QTranslator(app);
    // Without the translations package Qt's dialogs simply stay English.
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        installed() = translator;
    else
        delete translator;
}

PlatformLanguage platformLanguage() { return current(); }

} // namespace vb
