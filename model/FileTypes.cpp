/*
 * Holds the two tables of input types and joins them into one filter string for the open dialog.
 * The tables are the single source of the patterns: the filter is built from them on each call,
 * and the folder search splits the same masks into separate patterns. A type added to a table
 * therefore reaches both. Table order is also the order of the entries in the filter.
 */
#include "model/FileTypes.h"

#include <QCoreApplication>

// The descriptions are translated when the filter is built; the tables keep the English.

const QList<FileType> VideoFileTypes = {
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MOD files")), QStringLiteral("*.mod")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "High-definition files")), QStringLiteral("*.mts; *.ts; *m2ts; *.tp")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "AVI files")), QStringLiteral("*.avi")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MPEG-4 files")), QStringLiteral("*.mp4; *.m4v")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MPEG files")), QStringLiteral("*.mpg; *.mpeg")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "3GP files")), QStringLiteral("*.3gp; *.3g2")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Windows Media Video")), QStringLiteral("*.wmv; *.asf")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Real Media files")), QStringLiteral("*.rm; *.rmvb")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Video CD files")), QStringLiteral("*.dat")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Quick Time files")), QStringLiteral("*.mov")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Flash Video files")), QStringLiteral("*.flv; *.f4v")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Matroska files")), QStringLiteral("*.mkv")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Digital Video files")), QStringLiteral("*.dv")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "NUT files")), QStringLiteral("*.nut")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Raw h.264 video files")), QStringLiteral("*.h.264")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Nullsoft Stream Video")), QStringLiteral("*.nsv")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Video Object files")), QStringLiteral("*.vob")},
};

// Like the video table, this one is built at run time before main, so initialisers of globals in
// other source files must not read it: the order between source files is not fixed. The extern
// declaration in the header is what lets other files link to these const lists.
const QList<FileType> AudioFileTypes = {
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Advanced Audio Coding")), QStringLiteral("*.aac")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Dolby-digital AC-3")), QStringLiteral("*.ac3")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Monkey's Audio")), QStringLiteral("*.ape")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Digital Theater System")), QStringLiteral("*.dts")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Free Lossless Audio")), QStringLiteral("*.flac")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Matroska Audio")), QStringLiteral("*.mka")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MPEG Audio")), QStringLiteral("*.mpa")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MP2 MPEG-1 layer 2 audio")), QStringLiteral("*.mp2")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MP3 MPEG-1 layer 3 audio")), QStringLiteral("*.mp3")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "MPEG-4 Audio")), QStringLiteral("*.m4a")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Musepack")), QStringLiteral("*.mpc")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "OptimFROG Audio")), QStringLiteral("*.ofr")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "OGG Vorbis Audio")), QStringLiteral("*.ogg")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "RealAudio files")), QStringLiteral("*.ra")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "The True Audio")), QStringLiteral("*.tta")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Waveform files")), QStringLiteral("*.wav")},
    {QStringLiteral(QT_TRANSLATE_NOOP("FileTypes", "Windows Media Audio")), QStringLiteral("*.wma")},
};

// Builds the string by appending, with a bar before each entry except the first. The 37 pairs make
// 74 fields and so 73 bars. A description or mask containing a bar would shift the pairing of
// everything after it, and that includes translated descriptions.
QString BuildOpenDialogFilter()
{
    QString f = QCoreApplication::translate("FileTypes", "All Supported Formats") + QLatin1Char('|');
    // Each mask is closed with a semicolon, so masks of several types can follow one another. The
    // list begins "*.mod;*.mts; *.ts;": a space follows the semicolons inside a mask but not those
    // between masks, so code splitting the list has to trim the pieces and drop the empty last
    // one.
    for (const FileType& t : VideoFileTypes)
        f += t.mask + QLatin1Char(';');
    for (const FileType& t : AudioFileTypes)
        f += t.mask + QLatin1Char(';');
    f += QLatin1Char('|') + QCoreApplication::translate("FileTypes", "Video Formats") + QLatin1Char('|');
    for (const FileType& t : VideoFileTypes)
        f += t.mask + QLatin1Char(';');
    f += QLatin1Char('|') + QCoreApplication::translate("FileTypes", "Audio Formats") + QLatin1Char('|');
    for (const FileType& t : AudioFileTypes)
        f += t.mask + QLatin1Char(';');
    // The English description is the lookup key, and the context "FileTypes" must equal the one in
    // the tables' QT_TRANSLATE_NOOP marks, or the text stays English. The mask appears twice, once
    // for the reader and once as the pattern field: "|MPEG-4 files (*.mp4; *.m4v)|*.mp4; *.m4v;".
    // Passing both values to one arg() call keeps a percent sign in the description from being
    // taken for a placeholder.
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& t : *table)
            f += QLatin1Char('|') +
                 QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("FileTypes", t.description.toUtf8().constData()),
                                               t.mask) +
                 QLatin1Char('|') + t.mask + QLatin1Char(';');
    return f;
}
