// The STREAMS lists: what the current job converts. They show the job's own
// choice, the sound list sets its track, "All sound tracks" takes every one
// where the format's container carries several, and the subtitle list names
// the track burned into the picture.
#include "app/StreamLists.h"

#include "app/OutputPanel.h"
#include "app/PreviewPanel.h"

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

// The text goes straight after a track's label, hence the leading space: language "eng" and title
// "Commentary" give " (eng, Commentary)". The code "und" means undetermined and is left out like
// an empty one.
QString TrackNote(const TrackDetails& t)
{
    QStringList parts;
    if (!t.language.isEmpty() && t.language != QLatin1String("und"))
        parts << t.language;
    if (!t.title.isEmpty())
        parts << t.title;
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

QString FormatExtOf(const Catalog& catalog, const Job& job)
{
    try {
        return catalog.formatOf(job).formatExt;
    } catch (const std::exception&) {
        return QString(); // a job whose format is gone takes one track
    }
}

// What the lists show of a job, to tell when they must be drawn again.
QString ShownKey(const Job& job, const QString& format)
{
    // Whatever else showJobStreams comes to show of a job has to join this key, or a change of it
    // will not redraw the lists. The line breaks keep neighbouring numbers apart: track 1, not
    // all, no subtitle ends in 1, 0, -1 on separate lines.
    return QStringList{job.source, format, QString::number(job.soundTrack), QString::number(job.allSoundTracks),
                       QString::number(job.burnSubtitle)}
        .join(QLatin1Char('\n'));
}

} // namespace

StreamLists::StreamLists(Workspace& model, PreviewPanel* preview, OutputPanel* output, std::function<int()> currentJob,
                         std::function<MediaDecoder*()> decoder, QObject* parent)
    : QObject(parent), m_model(model), m_preview(preview), m_output(output), m_currentJob(std::move(currentJob)),
      m_decoder(std::move(decoder))
{
    // activated comes only from a user's pick, while the check box's toggled also follows
    // setChecked, which showJobStreams has to silence.
    connect(m_preview->cboAudio(), &QComboBox::activated, this, &StreamLists::chooseSoundTrack);
    connect(m_output->chAllSoundTracks(), &QCheckBox::toggled, this, &StreamLists::takeAllSoundTracks);
    connect(m_preview->cboSubtitle(), &QComboBox::activated, this, &StreamLists::chooseBurnedSubtitle);
    connect(&m_model.jobs, &JobList::jobChanged, this, &StreamLists::onJobStreamsChanged);
    // A reset or removal can put another job under the same index, so these redraw without
    // comparing keys.
    connect(&m_model.jobs, &JobList::listReset, this, &StreamLists::showJobStreams);
    connect(&m_model.jobs, &JobList::jobRemoved, this, &StreamLists::showJobStreams);
    connect(m_preview, &PreviewPanel::fileOpened, this, &StreamLists::showJobStreams);
}

// The reference points into the hash and may not outlive the next insertion; showJobStreams keeps
// a copy of the list.
const QList<TrackDetails>& StreamLists::sourceTracks(const QString& path)
{
    // Keyed by the file's time and size too, so a file replaced on disk is probed again.
    const QFileInfo info(path);
    // A real key holds line breaks, so it cannot meet the empty key that a failed probe is stored
    // under.
    const QString key = path + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    auto it = m_sourceTracks.find(key);
    if (it != m_sourceTracks.end())
        return *it;
    QList<TrackDetails> tracks;
    MediaDecoder* decoder = m_decoder();
    // With no decoder yet or no such file the list stays empty. A file that loads is closed as
    // soon as its tracks are read.
    if (decoder && info.isFile() && decoder->LoadFile(path)) {
        tracks = decoder->Tracks();
        decoder->CloseFile();
    }
    // A file the engine cannot read shows empty lists; it is asked again next time.
    if (tracks.isEmpty())
        return m_sourceTracks[QString()] = tracks;
    return m_sourceTracks[key] = tracks;
}

void StreamLists::showJobStreams()
{
    // Held until the function returns. Without the block on the check box, unticking it below for
    // a format that carries one track would call takeAllSoundTracks(false) and overwrite the job's
    // own choice.
    const QSignalBlocker audioQuiet(m_preview->cboAudio()), subtitleQuiet(m_preview->cboSubtitle()), allQuiet(m_output->chAllSoundTracks());
    m_preview->cboVideo()->clear();
    m_preview->cboAudio()->clear();
    m_preview->cboSubtitle()->clear();
    const int index = m_currentJob();
    const Job* job = index >= 0 ? &m_model.jobs.at(index) : nullptr;
    const QList<TrackDetails> tracks = job ? sourceTracks(job->source) : QList<TrackDetails>();
    // Each item's data is the track's place among its own kind, not its stream index. With video
    // 0, sound 1 and 2 and subtitles 3, Audio#2 carries 1 and Subtitle#3 carries 0.
    int sound = 0, subtitles = 0;
    for (const TrackDetails& t : tracks) {
        if (t.trackKind == TrackDetails::Video)
            m_preview->cboVideo()->addItem(QStringLiteral("Video#%1").arg(t.streamIndex));
        else if (t.trackKind == TrackDetails::Sound)
            m_preview->cboAudio()->addItem(QStringLiteral("Audio#%1").arg(t.streamIndex) + TrackNote(t), sound++);
        else if (t.trackKind == TrackDetails::Subtitles)
            m_preview->cboSubtitle()->addItem(QStringLiteral("Subtitle#%1").arg(t.streamIndex) + TrackNote(t), subtitles++);
    }
    m_preview->cboVideo()->setEnabled(m_preview->cboVideo()->count() >= 2);
    m_preview->cboVideo()->setCurrentIndex(m_preview->cboVideo()->count() > 0 ? 0 : -1);
    m_preview->cboAudio()->setEnabled(sound >= 2);
    m_preview->cboAudio()->setCurrentIndex(job ? ConvertedSoundTrack(*job, tracks) : -1);
    // Subtitles are burned into a picture, so a source without video offers none.
    m_preview->cboSubtitle()->setEnabled(subtitles >= 1 && m_preview->cboVideo()->count() > 0);
    if (m_preview->cboSubtitle()->isEnabled()) {
        // Inserted after the tracks, this row moves each of them down by one; its data, -1, stands
        // for no subtitles.
        m_preview->cboSubtitle()->insertItem(0, QStringLiteral("Subtitle#-1"), -1);
        m_preview->cboSubtitle()->setToolTip(tr("The subtitles burned into the picture (Subtitle#-1: none)"));
        // The job cannot be null here, since subtitles are counted only from a job's source. Of
        // two tracks, choice 1 selects row 2; a choice of -1 or 5 falls back to row 0.
        const int burned = job->burnSubtitle;
        m_preview->cboSubtitle()->setCurrentIndex(burned >= 0 && burned < subtitles ? burned + 1 : 0);
    }

    const QString format = job ? FormatExtOf(m_model.catalog, *job) : QString();
    const bool several = CarriesSeveralSoundTracks(format);
    // The tick shows what the format allows; the job's flag is only read, not cleared.
    m_output->chAllSoundTracks()->setChecked(job && job->allSoundTracks && several);
    m_output->chAllSoundTracks()->setEnabled(sound >= 2 && several);
    if (sound < 2)
        m_output->chAllSoundTracks()->setToolTip(job ? tr("The file has one sound track") : QString());
    else if (!several)
        m_output->chAllSoundTracks()->setToolTip(tr("%1: the chosen one is converted").arg(OneSoundTrackReason(format)));
    else
        m_output->chAllSoundTracks()->setToolTip(tr("Convert every sound track, with its language and title"));
    // Stored last, as the state onJobStreamsChanged compares with. No job leaves it empty, which
    // no job's key equals.
    m_shownStreams = job ? ShownKey(*job, format) : QString();
}

void StreamLists::onJobStreamsChanged(int index)
{
    // Only a change of what the lists show redraws them (a run changes jobs often).
    if (index != m_currentJob())
        return;
    // The key is built the same way as in showJobStreams, format included, so a new output format
    // redraws the lists even when the track choices stay the same.
    const Job& job = m_model.jobs.at(index);
    if (ShownKey(job, FormatExtOf(m_model.catalog, job)) != m_shownStreams)
        showJobStreams();
}

void StreamLists::chooseSoundTrack(int entry)
{
    const int index = m_currentJob();
    if (index < 0 || entry < 0)
        return;
    // The row's data holds the sound track's number; the "all" flag is passed back unchanged
    // because both are set in one call.
    m_model.jobs.setSoundChoice(index, m_preview->cboAudio()->itemData(entry).toInt(), m_model.jobs.at(index).allSoundTracks);
}

void StreamLists::takeAllSoundTracks(bool all)
{
    const int index = m_currentJob();
    if (index < 0)
        return;
    // Keeps the single track's number, so unticking the box returns to the track chosen before.
    m_model.jobs.setSoundChoice(index, m_model.jobs.at(index).soundTrack, all);
}

void StreamLists::chooseBurnedSubtitle(int entry)
{
    const int index = m_currentJob();
    // This tests the row, not its data: row 0 is a valid pick whose -1 turns burning off.
    if (index < 0 || entry < 0)
        return;
    m_model.jobs.setBurnedSubtitle(index, m_preview->cboSubtitle()->itemData(entry).toInt());
}
