#pragma once
// The settings store: named keys holding typed values (text or 32-bit integer),
// kept in one INI file of organisation "Tarnwell", application "Tarnwell Quorrel"
// under the user's configuration folder. Only a regular file of at most
// kSettingsFileLimit (platform/SafeFiles.h) is ever opened: whatever else lies
// at its place (a named pipe, a device, a huge file) is never read.

#include <QString>
#include <cstdint>
#include <memory>

class QSettings;

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Opens a key such as "Software\Tarnwell\Tarnwell Quorrel". Without create,
    // a key that holds no value yet cannot be opened. False when the store
    // cannot be read, or (with create) cannot be written.
    bool OpenKey(const QString& keyPath, bool create);
    // Writes what was changed to disk; throws QmError when that fails.
    void CloseKey();
    bool IsOpen() const { return m_settings != nullptr; }

    bool ValueExists(const QString& name) const;
    // Both readers throw QmError when the value is absent or holds the other type.
    QString ReadString(const QString& name) const;
    std::int32_t ReadInteger(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, std::int32_t value);
    void DeleteValue(const QString& name);

    // The INI file every Registry uses; empty restores the per-user file.
    static void SetStoreFile(const QString& path);
    static QString StoreFile();
    // True when the store is absent or a regular file within its limit: only
    // then is it opened.
    static bool StoreUsable();
    // Before the settings are read: a store over its limit is moved aside to
    // the next free "<name>.damaged" name (the next save starts a new one);
    // anything other than a regular file is left as it is and never written.
    // "" when the store can be read, else what happened, in words.
    static QString SetAsideUnreadableStore();

private:
    QString Group() const;
    std::unique_ptr<QSettings> m_settings;
    QString m_keyPath;
};
