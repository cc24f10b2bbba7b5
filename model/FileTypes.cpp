#include "model/FileTypes.h"

const QList<FileType> VideoFileTypes = {
    {QStringLiteral("MOD files"), QStringLiteral("*.mod")},
    {QStringLiteral("High-definition files"), QStringLiteral("*.mts; *.ts; *m2ts; *.tp")},
    {QStringLiteral("AVI files"), QStringLiteral("*.avi")},
    {QStringLiteral("MPEG-4 files"), QStringLiteral("*.mp4; *.m4v")},
    {QStringLiteral("MPEG files"), QStringLiteral("*.mpg; *.mpeg")},
    {QStringLiteral("3GP files"), QStringLiteral("*.3gp; *.3g2")},
    {QStringLiteral("Windows Media Video"), QStringLiteral("*.wmv; *.asf")},
    {QStringLiteral("Real Media files"), QStringLiteral("*.rm; *.rmvb")},
    {QStringLiteral("Video CD files"), QStringLiteral("*.dat")},
    {QStringLiteral("Quick Time files"), QStringLiteral("*.mov")},
    {QStringLiteral("Flash Video files"), QStringLiteral("*.flv; *.f4v")},
    {QStringLiteral("Matroska files"), QStringLiteral("*.mkv")},
    {QStringLiteral("Digital Video files"), QStringLiteral("*.dv")},
    {QStringLiteral("NUT files"), QStringLiteral("*.nut")},
    {QStringLiteral("Raw h.264 video files"), QStringLiteral("*.h.264")},
    {QStringLiteral("Nullsoft Stream Video"), QStringLiteral("*.nsv")},
    {QStringLiteral("Video Object files"), QStringLiteral("*.vob")},
};

const QList<FileType> AudioFileTypes = {
    {QStringLiteral("Advanced Audio Coding"), QStringLiteral("*.aac")},
    {QStringLiteral("Dolby-digital AC-3"), QStringLiteral("*.ac3")},
    {QStringLiteral("Monkey's Audio"), QStringLiteral("*.ape")},
    {QStringLiteral("Digital Theater System"), QStringLiteral("*.dts")},
    {QStringLiteral("Free Lossless Audio"), QStringLiteral("*.flac")},
    {QStringLiteral("Matroska Audio"), QStringLiteral("*.mka")},
    {QStringLiteral("MPEG Audio"), QStringLiteral("*.mpa")},
    {QStringLiteral("MP2 MPEG-1 layer 2 audio"), QStringLiteral("*.mp2")},
    {QStringLiteral("MP3 MPEG-1 layer 3 audio"), QStringLiteral("*.mp3")},
    {QStringLiteral("MPEG-4 Audio"), QStringLiteral("*.m4a")},
    {QStringLiteral("Musepack"), QStringLiteral("*.mpc")},
    {QStringLiteral("OptimFROG Audio"), QStringLiteral("*.ofr")},
    {QStringLiteral("OGG Vorbis Audio"), QStringLiteral("*.ogg")},
    {QStringLiteral("RealAudio files"), QStringLiteral("*.ra")},
    {QStringLiteral("The True Audio"), QStringLiteral("*.tta")},
    {QStringLiteral("Waveform files"), QStringLiteral("*.wav")},
    {QStringLiteral("Windows Media Audio"), QStringLiteral("*.wma")},
};

QString BuildOpenDialogFilter()
{
    QString f = QStringLiteral("All Supported Formats|");
    for (const FileType& t : VideoFileTypes)
        f += t.Mask + QLatin1Char(';');
    for (const FileType& t : AudioFileTypes)
        f += t.Mask + QLatin1Char(';');
    f += QStringLiteral("|Video Formats|");
    for (const FileType& t : VideoFileTypes)
        f += t.Mask + QLatin1Char(';');
    f += QStringLiteral("|Audio Formats|");
    for (const FileType& t : AudioFileTypes)
        f += t.Mask + QLatin1Char(';');
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& t : *table)
            f += QLatin1Char('|') + t.Description + QStringLiteral(" (") + t.Mask + QStringLiteral(")|") + t.Mask +
                 QLatin1Char(';');
    return f;
}
