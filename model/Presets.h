#pragma once
// The user's own presets: edited formats saved under a name of the user's, one
// JSON file each in the presets folder, listed as the "My presets" profile at
// the end of the catalogue. A damaged preset file is set aside (renamed to the
// next free ".damaged" name) and reported, never loaded.

#include "model/CatalogRecords.h"
#include "model/Job.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Catalog;

inline constexpr auto kPresetsProfileTitle = "My presets";
inline constexpr qint64 kMaxPresetFileSize = 256 * 1024;

// A file name for a preset's name: letters, digits and a few marks kept,
// anything else (slashes, dots at the start, control characters) replaced.
QString SafePresetFileName(const QString& name);

QJsonObject PresetToJson(const Format& format);
// False with the reason when the object is no preset.
bool PresetFromJson(const QJsonObject& object, Format* format, QString* error);

// Reads one preset file: a regular file (never a device or a pipe, and no
// symlink unless `followLinks`) of at most kMaxPresetFileSize bytes.
bool ReadPresetFile(const QString& path, Format* format, QString* error, bool followLinks = true);
bool WritePresetFile(const QString& path, const Format& format, QString* error);

class PresetStore {
public:
    // The folder; by default the user's data folder + /quorrel/presets.
    explicit PresetStore(const QString& folder = DefaultFolder());
    static QString DefaultFolder();
    const QString& folder() const { return m_folder; }

    // Every readable preset, by name; damaged files are set aside and each
    // one is told in `problems`.
    QList<Format> load(QStringList* problems = nullptr);
    bool contains(const QString& name) const;
    // Stores the format under its Title (replacing a preset of that name).
    bool save(const Format& format, QString* error);
    bool rename(const QString& name, const QString& newName, QString* error);
    bool remove(const QString& name, QString* error);
    bool exportTo(const QString& name, const QString& file, QString* error) const;
    // Adds the preset of `file`; a name already taken gets " (2)", " (3)"...
    bool importFrom(const QString& file, QString* importedName, QString* error);
    QString fileFor(const QString& name) const;

private:
    QString m_folder;
};

// The index of the "My presets" profile in the catalogue, or -1.
int PresetsProfileIndex(const Catalog& catalog);
// Lists the store's presets as the last profile of the catalogue (added with
// the first preset); returns the problems the loading met. The jobs and the current
// and recent choices on a preset stay on it by name (`renamedFrom` now
// called `renamedTo`); those whose preset is gone take the first format.
QStringList RefreshPresetsProfile(Catalog& catalog, PresetStore& store, QList<Job>* jobs = nullptr,
                                  const QString& renamedFrom = {}, const QString& renamedTo = {});
