#pragma once
// The per-user store of program settings (the original's registry section
// for programs): values by application, section and key, kept between runs.
// Each application is one INI file in the settings folder: by default
// $XDG_CONFIG_HOME/KVL2001 (~/.config/KVL2001); tests point it at a
// temporary folder.

#include <QList>
#include <QPair>
#include <QString>

namespace vb {

// The value of the key, or defaultValue when there is none.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Removes the key (an empty key removes the whole section). Removing what is
// not there does nothing.
void DeleteSetting(const QString& appName, const QString& section, const QString& key = {});

// Every (key, value) of the section, in key order; empty when there is none.
QList<QPair<QString, QString>> GetAllSettings(const QString& appName, const QString& section);

// The folder of the store; "" restores the default.
void setSettingsFolder(const QString& folder);
QString settingsFolder();

} // namespace vb
