#pragma once
// What a job's sound choice means for its format and its source: whether the
// format's container takes every sound track, and which track is converted.

#include "engine/StreamInfo.h"
#include "model/Job.h"

#include <QList>
#include <QString>

// True for the containers that carry several sound tracks (MKV, MP4, WebM,
// MOV), as the engine decides by the output's extension.
bool CarriesSeveralSoundTracks(const QString& formatExt);

// Why a format takes only the chosen track: "The AVI container carries one
// sound track".
QString OneSoundTrackReason(const QString& formatExt);

// The sound track the job converts, from 0 among the sound tracks of
// `tracks`: its choice, else the one marked default, else the first; -1 when
// the source has none.
int ConvertedSoundTrack(const Job& job, const QList<TrackDetails>& tracks);
