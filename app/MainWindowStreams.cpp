// The STREAMS lists: what the current job converts. They show the job's own
// choice, the sound list sets its track, "All sound tracks" takes every one
// where the format's container carries several, and the subtitle list names
// the track burned into the picture.
#include "app/MainWindow.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"

#include "engine/MediaDecoder.h"
#include "engine/MediaEncoder.h"
#include "model/SoundChoice.h"
#include "model/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

QString TrackNote(const TrackDetails& t)
{
    QStringList parts;
    if (!t.Language.isEmpty() && t.Language != QLatin1String("und"))
        parts << t.Language;
    if (!t.Title.isEmpty())
        parts << t.Title;
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

QString FormatExtOf(const Catalog& catalog, const Job& job)
{
    try {
        return catalog.formatOf(job).FormatExt;
    } catch (const std::exception&) {
        return QString(); // a job whose format is gone takes one track
    }
}

// What the lists show of a job, to tell when they must be drawn again.
QString ShownKey(const Job& job, const QString& format)
{
    return QStringList{job.Source, format, QString::number(job.SoundTrack), QString::number(job.AllSoundTracks),
                       QString::number(job.BurnSubtitle)}
        .join(QLatin1Char('\n'));
}

} // namespace

const QList<TrackDetails>& MainWindow::SourceTracks(const QString& path)
{
    // Keyed by the file's time and size too, so a file replaced on disk is probed again.
    const QFileInfo info(path);
    const QString key = path + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    auto it = FSourceTracks.find(key);
    if (it != FSourceTracks.end())
        return *it;
    QList<TrackDetails> tracks;
    MediaDecoder* decoder = probingDecoder();
    if (decoder && info.isFile() && decoder->LoadFile(path)) {
        tracks = decoder->Tracks();
        decoder->CloseFile();
    }
    // A file the engine cannot read shows empty lists; it is asked again next time.
    if (tracks.isEmpty())
        return FSourceTracks[QString()] = tracks;
    return FSourceTracks[key] = tracks;
}

void MainWindow::ShowJobStreams()
{
    const QSignalBlocker audioQuiet(m_previewPanel->cboAudio()), subtitleQuiet(m_previewPanel->cboSubtitle()), allQuiet(m_outputPanel->chAllSoundTracks());
    m_previewPanel->cboVideo()->clear();
    m_previewPanel->cboAudio()->clear();
    m_previewPanel->cboSubtitle()->clear();
    const int index = CurrentJobIndex();
    const Job* job = index >= 0 ? &FModel.jobs.at(index) : nullptr;
    const QList<TrackDetails> tracks = job ? SourceTracks(job->Source) : QList<TrackDetails>();
    int sound = 0, subtitles = 0;
    for (const TrackDetails& t : tracks) {
        if (t.TrackKind == TrackDetails::Video)
            m_previewPanel->cboVideo()->addItem(QStringLiteral("Video#%1").arg(t.StreamIndex));
        else if (t.TrackKind == TrackDetails::Sound)
            m_previewPanel->cboAudio()->addItem(QStringLiteral("Audio#%1").arg(t.StreamIndex) + TrackNote(t), sound++);
        else if (t.TrackKind == TrackDetails::Subtitles)
            m_previewPanel->cboSubtitle()->addItem(QStringLiteral("Subtitle#%1").arg(t.StreamIndex) + TrackNote(t), subtitles++);
    }
    m_previewPanel->cboVideo()->setEnabled(m_previewPanel->cboVideo()->count() >= 2);
    m_previewPanel->cboVideo()->setCurrentIndex(m_previewPanel->cboVideo()->count() > 0 ? 0 : -1);
    m_previewPanel->cboAudio()->setEnabled(sound >= 2);
    m_previewPanel->cboAudio()->setCurrentIndex(job ? ConvertedSoundTrack(*job, tracks) : -1);
    m_previewPanel->cboSubtitle()->setEnabled(subtitles >= 1 && m_previewPanel->cboVideo()->count() > 0);
    if (m_previewPanel->cboSubtitle()->isEnabled()) {
        m_previewPanel->cboSubtitle()->insertItem(0, QStringLiteral("Subtitle#-1"), -1);
        m_previewPanel->cboSubtitle()->setToolTip(QStringLiteral("The subtitles burned into the picture (Subtitle#-1: none)"));
        const int burned = job->BurnSubtitle;
        m_previewPanel->cboSubtitle()->setCurrentIndex(burned >= 0 && burned < subtitles ? burned + 1 : 0);
    }

    const QString format = job ? FormatExtOf(FModel.catalog, *job) : QString();
    const bool several = CarriesSeveralSoundTracks(format);
    m_outputPanel->chAllSoundTracks()->setChecked(job && job->AllSoundTracks && several);
    m_outputPanel->chAllSoundTracks()->setEnabled(sound >= 2 && several);
    if (sound < 2)
        m_outputPanel->chAllSoundTracks()->setToolTip(job ? QStringLiteral("The file has one sound track") : QString());
    else if (!several)
        m_outputPanel->chAllSoundTracks()->setToolTip(OneSoundTrackReason(format) + QStringLiteral(": the chosen one is converted"));
    else
        m_outputPanel->chAllSoundTracks()->setToolTip(QStringLiteral("Convert every sound track, with its language and title"));
    FShownStreams = job ? ShownKey(*job, format) : QString();
}

void MainWindow::onJobStreamsChanged(int index)
{
    // Only a change of what the lists show redraws them (a run changes jobs often).
    if (index != CurrentJobIndex())
        return;
    const Job& job = FModel.jobs.at(index);
    if (ShownKey(job, FormatExtOf(FModel.catalog, job)) != FShownStreams)
        ShowJobStreams();
}

void MainWindow::chooseSoundTrack(int entry)
{
    const int index = CurrentJobIndex();
    if (index < 0 || entry < 0)
        return;
    FModel.jobs.setSoundChoice(index, m_previewPanel->cboAudio()->itemData(entry).toInt(), FModel.jobs.at(index).AllSoundTracks);
}

void MainWindow::takeAllSoundTracks(bool all)
{
    const int index = CurrentJobIndex();
    if (index < 0)
        return;
    FModel.jobs.setSoundChoice(index, FModel.jobs.at(index).SoundTrack, all);
}

void MainWindow::chooseBurnedSubtitle(int entry)
{
    const int index = CurrentJobIndex();
    if (index < 0 || entry < 0)
        return;
    FModel.jobs.setBurnedSubtitle(index, m_previewPanel->cboSubtitle()->itemData(entry).toInt());
}
