#pragma once
// The catalogue of profiles and formats and the user's choices in it:
// reading "Profiles.dat" and the scrambled "Formats.dat", linking the formats
// into the profiles, and the current / recent / last-edited choices with the
// settings of the one format the user changed last. No widgets: the icons are
// pictures and stay with the windows.

#include "model/Job.h"
#include "model/CatalogRecords.h"
#include "model/Reporter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// Code line marks of the catalogue's own reports.
inline constexpr auto kLoadProfilesMark = "CLM_LoadProfiles";
inline constexpr auto kLoadFormatsMark = "CLM_LoadFormats";
inline constexpr auto kInitProfilesMark = "CLM_InitProfiles";

// Positions of the nine texts in savedFormatSettings, in the order of the
// settings values that hold them.
enum SavedFormatSetting {
    sfsVideoCodecName = 0,
    sfsVideoBitRate,
    sfsFrameRate,
    sfsVideoWidth,
    sfsVideoHeight,
    sfsAudioCodecName,
    sfsAudioBitRate,
    sfsSampleRate,
    sfsChannels,
    sfsCount
};

// --- Reading the files (no reports) ---------------------------------------

// One attribute of a catalogue line.
struct LineAttribute {
    QString name, value;
};

// The attributes of a line from `from` on, in their order: each name="value"
// (or name='value') outside quotes, so a name that ends another one, or one
// written inside another's value, is never taken for it; the XML entities
// (&amp; &lt; &gt; &quot; &apos; and character references) decoded. Bare words
// are passed over; a value whose quote never closes ends the reading.
QList<LineAttribute> ReadLineAttributes(const QString& line, qsizetype from = 0);

// One format line -> format, its numbers read. Throws QmError when the line is
// no format line (it lacks format_ext, name or audio_format: a damaged or
// foreign line) or when a number is not a whole number ("'x' is not a valid
// integer value (width)").
Format ParseFormat(const QString& line);

// A format's attributes in the catalogue's order, numbers as written ("" when
// unset), the newer ones last.
QList<LineAttribute> FormatAttributes(const Format& format);
// The format of attribute texts (`value` gives "" for a missing one); throws
// QmError for a number that is not one, as ParseFormat does.
Format FormatFromAttributes(const std::function<QString(QLatin1String)>& value);
// The catalogue line of a format, as the shipped catalogue writes it; the
// newer attributes only when the format sets one of them.
QString FormatLine(const Format& format);
// A whole Formats.dat: the heading lines, one line per format, the closing
// lines, each ended by CR LF, in UTF-8, every byte complemented.
QByteArray ScrambledFormatsFile(const QStringList& heading, const QList<Format>& formats, const QStringList& closing);

// Reads a profiles file: appends one profile per category line to `profiles`
// and sets `chooserHeight`. Throws QmError on failure, keeping what was read.
// "All Profiles" is not added here.
void ReadProfilesFile(const QString& path, QList<Profile>& profiles, int& chooserHeight);

// The profile that lists every format; always the last of the catalogue.
Profile AllProfilesEntry();

// The user's choices in the catalogue. The titles, when known, find a pair
// again in a catalogue whose positions moved; older settings have none.
struct CatalogChoices {
    int currentProfile = 0, currentFormat = 0;
    int recentProfile = 0, recentFormat = 0;
    int lastEditedProfile = -1, lastEditedFormat = -1;
    QString recentProfileTitle, recentFormatTitle;
    QString lastEditedProfileTitle, lastEditedFormatTitle;
    QStringList savedFormatSettings; // nine texts, by SavedFormatSetting
};

// --- The start-up steps over any lists --------------------------------------
// Failures are reported through `reporter` and never thrown.

// Appends the profiles of folder/Profiles.dat, then "All Profiles"; reports
// "Error loading profiles". `chooserHeight` keeps its value when the file
// gives none.
void LoadProfilesInto(const QString& folder, QList<Profile>& profiles, int& chooserHeight, const Reporter& reporter);
// Appends the formats of folder/Formats.dat and sizes `assigned`; a damaged
// line keeps its place as an unusable format (in the profile its id names,
// when it still names one) and the lines after it still load. Reports
// "Error loading formats". Only a regular file of at most kCatalogFileLimit is read.
void LoadFormatsInto(const QString& folder, QList<Format>& formats, QList<bool>& assigned, const Reporter& reporter);
// Copies the formats into the profiles; the recent pair becomes the current
// one and the last-edited pair takes the saved settings. A pair whose titles
// are found at another position is taken there (the reporter is told); one
// whose titles are gone falls back to its position. Returns true when the
// current pair was set. Reports "Error initialising profiles".
bool LinkFormatsInto(QList<Profile>& profiles, const QList<Format>& formats, QList<bool>& assigned,
                     CatalogChoices& choices, const Reporter& reporter);

// The nine format value names, in SavedFormatSetting order.
const QStringList& SavedFormatValueNames();

// The position of the usable format titled `format` in the profile titled
// `profile` (the first of each, exact titles); `p` and `f` come in as the
// preferred position, kept when it matches. False when there is none.
bool FindFormatByTitles(const QList<Profile>& profiles, const QString& profile, const QString& format, int& p, int& f);

// Reads remembered choices from an open settings key, in the order they are
// stored; `seen` is told each name as its reading begins. A value of another
// type throws QmError, keeping what was read before it.
template <class Store>
void ReadCatalogChoices(Store& store, CatalogChoices& c, const std::function<void(const QString&)>& seen = {})
{
    auto exists = [&](const QString& name) {
        if (seen)
            seen(name);
        return store.ValueExists(name);
    };
    while (c.savedFormatSettings.size() < sfsCount)
        c.savedFormatSettings << QString();
    if (exists(QStringLiteral("recentformatind")))
        c.recentFormat = store.ReadInteger(QStringLiteral("recentformatind"));
    if (exists(QStringLiteral("recentprofileind")))
        c.recentProfile = store.ReadInteger(QStringLiteral("recentprofileind"));
    if (exists(QStringLiteral("recentprofiletitle")))
        c.recentProfileTitle = store.ReadString(QStringLiteral("recentprofiletitle"));
    if (exists(QStringLiteral("recentformattitle")))
        c.recentFormatTitle = store.ReadString(QStringLiteral("recentformattitle"));
    if (exists(QStringLiteral("lasteditedformatind")))
        c.lastEditedFormat = store.ReadInteger(QStringLiteral("lasteditedformatind"));
    if (exists(QStringLiteral("lasteditedprofileind")))
        c.lastEditedProfile = store.ReadInteger(QStringLiteral("lasteditedprofileind"));
    if (exists(QStringLiteral("lasteditedprofiletitle")))
        c.lastEditedProfileTitle = store.ReadString(QStringLiteral("lasteditedprofiletitle"));
    if (exists(QStringLiteral("lasteditedformattitle")))
        c.lastEditedFormatTitle = store.ReadString(QStringLiteral("lasteditedformattitle"));
    const QStringList& names = SavedFormatValueNames();
    for (int i = 0; i < sfsCount; ++i)
        if (exists(names[i]))
            c.savedFormatSettings[i] = store.ReadString(names[i]);
}

// The integers to store: the recent pair always, the last-edited pair when there is one.
QList<QPair<QString, int>> CatalogChoiceIntegers(const CatalogChoices& choices);
// The titles of those pairs in `profiles`, to store beside them ("" past the end).
QList<QPair<QString, QString>> CatalogChoiceTitles(const CatalogChoices& choices, const QList<Profile>& profiles);
// The nine texts to store for the last-edited format.
QList<QPair<QString, QString>> LastEditedFormatTexts(const Format& lastEdited);

class Catalog : public QObject {
    Q_OBJECT
public:
    explicit Catalog(QObject* parent = nullptr);

    // Profiles, formats and linking from `folder` (Profiles.dat, Formats.dat).
    // The choices read beforehand decide the current pair.
    void load(const QString& folder, const Reporter& reporter = {});
    void clear();

    QList<Profile>& profiles() { return m_profiles; }
    const QList<Profile>& profiles() const { return m_profiles; }
    QList<Format>& formats() { return m_formats; }
    const QList<Format>& formats() const { return m_formats; }
    QList<bool>& formatAssigned() { return m_assigned; }
    int chooserHeight() const { return m_chooserHeight; }
    void setChooserHeight(int height) { m_chooserHeight = height; }
    bool isEmpty() const { return m_profiles.isEmpty() || m_formats.isEmpty(); }

    // Checked access: an index past the end throws QmError.
    Profile& profileAt(int index);
    const Profile& profileAt(int index) const;
    Format& formatOf(int profileInd, int formatInd);
    const Format& formatOf(int profileInd, int formatInd) const;
    // The format a job converts to.
    const Format& formatOf(const Job& job) const { return formatOf(job.profileInd, job.formatInd); }
    // True when the pair names a format that can be converted to (not a damaged line).
    bool isUsable(int profileInd, int formatInd) const;
    // See FindFormatByTitles.
    bool findFormat(const QString& profile, const QString& format, int& profileInd, int& formatInd) const
    {
        return FindFormatByTitles(m_profiles, profile, format, profileInd, formatInd);
    }

    CatalogChoices& choices() { return m_choices; }
    const CatalogChoices& choices() const { return m_choices; }
    // The pair shown in the profile field and given to new jobs.
    void setCurrent(int profileInd, int formatInd);

    // Reads the remembered choices from an open settings key, in the order
    // they are stored; `seen` is told each name as its reading begins. A
    // value of another type throws QmError, keeping what was read before it.
    template <class Store>
    void readChoices(Store& store, const std::function<void(const QString&)>& seen = {})
    {
        ReadCatalogChoices(store, m_choices, seen);
    }
    // The names and values readChoices reads, as they are to be stored: the
    // recent pair always, the last-edited pair and its format's settings when
    // there is one; the titles of both pairs beside their positions.
    QList<QPair<QString, int>> choiceIntegers() const { return CatalogChoiceIntegers(m_choices); }
    QList<QPair<QString, QString>> choiceTexts() const;
    QList<QPair<QString, QString>> choiceTitles() const { return CatalogChoiceTitles(m_choices, m_profiles); }
    // Every value name readChoices reads, in order.
    static QStringList choiceValueNames();

signals:
    void currentChanged(int profileInd, int formatInd);

private:
    QList<Profile> m_profiles;
    QList<Format> m_formats;
    QList<bool> m_assigned;
    CatalogChoices m_choices;
    int m_chooserHeight = 0;
};
