#pragma once
// Probing a file: whether the engine can read it, its length and what its
// streams hold. Synchronous; one file at a time; the file stays open until
// CloseFile or the next LoadFile. Decoders share no state: several may probe
// at once on different threads, each used by one thread at a time.

#include "engine/MediaComponent.h"
#include "engine/StreamInfo.h"

#include <memory>

namespace qm {
class IDecoder;
}

class MediaDecoder : public MediaComponent {
    Q_OBJECT
public:
    explicit MediaDecoder(QObject* parent = nullptr);
    ~MediaDecoder() override;

    // Opens the file and reads its streams. formatName forces a demuxer
    // ("mpegts"); empty probes. False with LastErrMsg() when the media module is
    // not loaded or the file is missing, unreadable, not media, or has no
    // audio or video stream.
    bool LoadFile(const QString& fileName, const QString& formatName = QString());
    void CloseFile();
    bool FileLoaded() const;

    // The loaded file. Asked with no file loaded, these throw QmError.
    FileStreamDetails FileStreamInfo() const;
    int StreamCount() const;
    // False for an index that is not a stream of the file.
    bool IsVideoStream(int streamIndex) const;
    bool IsAudioStream(int streamIndex) const;
    bool IsSubtitleStream(int streamIndex) const;
    // For a stream of another kind the size (video) or channels and rate
    // (audio) stay at their "not this kind" values (-1, 0) and the rest is
    // filled as far as it applies. An index past the streams throws QmError.
    VideoStreamDetails VideoStreamInfo(int streamIndex) const;
    AudioStreamDetails AudioStreamInfo(int streamIndex) const;
    // Every stream, in file order, and the chapters.
    QList<TrackDetails> Tracks() const;
    QList<ChapterDetails> Chapters() const;

private:
    std::unique_ptr<qm::IDecoder> m_impl;
};
