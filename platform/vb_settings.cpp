/*
 * Stores text settings in one INI file per application; each call works out the path afresh and
 * opens its own QSettings, whose destructor writes changes back, so the folder override is the one
 * variable kept here between calls.
 */
#include "platform/vb_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vb {

namespace {

// The static is created on first use, so the override can be set even while other static objects
// are still being initialised.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString fileOf(const QString& appName)
{
    return settingsFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

} // namespace

void setSettingsFolder(const QString& folder) { folderOverride() = folder; }

QString settingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/KVL2001");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    QSettings s(fileOf(appName), QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key) ? s.value(key).toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(settingsFolder());
    QSettings s(fileOf(appName), QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
}

QList<QPair<QString, QString>> GetAllSettings(const QString& appName, const QString& section)
{
    QSettings s(fileOf(appName), QSettings::IniFormat);
    s.beginGroup(section);
    // Lists the keys directly in the section, not those in groups nested below it.
    QStringList keys = s.childKeys();
    keys.sort();
    QList<QPair<QString, QString>> paare;
    for (const QString& key : keys)
        paare.append({key, s.value(key).toString()});
    return paare;
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QSettings s(fileOf(appName), QSettings::IniFormat);
    s.beginGroup(section);
    // With a group open, removing the empty name deletes that group's keys; without the beginGroup
    // above it would clear the whole file.
    if (key.isEmpty())
        s.remove(QString());
    else
        s.remove(key);
}

} // namespace vb
