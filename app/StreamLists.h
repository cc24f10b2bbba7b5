#pragma once
// The STREAMS lists (in the preview panel) and "All sound tracks" (in the
// output card) as one choice: they show the current job's tracks and set what
// it converts through the job list.

#include "engine/StreamInfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class MediaDecoder;
class OutputPanel;
class PreviewPanel;
class Workspace;

class StreamLists : public QObject {
    Q_OBJECT
public:
    // `currentJob` tells the grid's current job (-1 for none); `decoder` the
    // decoder a source's tracks are probed with (null before the engine exists).
    StreamLists(Workspace& model, PreviewPanel* preview, OutputPanel* output, std::function<int()> currentJob,
                std::function<MediaDecoder*()> decoder, QObject* parent);

    // Shows the current job's tracks and its choices: the sound track it
    // converts (or all of them) and the subtitle track burned in.
    void showJobStreams();
    void onJobStreamsChanged(int index);
    void chooseSoundTrack(int entry);
    void takeAllSoundTracks(bool all);
    void chooseBurnedSubtitle(int entry);

private:
    // The tracks of each source the lists showed, probed once.
    const QList<TrackDetails>& sourceTracks(const QString& path);

    Workspace& m_model;
    PreviewPanel* m_preview;
    OutputPanel* m_output;
    std::function<int()> m_currentJob;
    std::function<MediaDecoder*()> m_decoder;
    QHash<QString, QList<TrackDetails>> m_sourceTracks;
    QString m_shownStreams; // what the lists show, to tell when to draw them again
};
