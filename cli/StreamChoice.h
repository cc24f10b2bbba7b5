#pragma once
// quorrel-convert's choices of what goes along besides the picture: which
// sound track or all of them, subtitles, chapters and tags; and the listing
// of a file's tracks that the track numbers refer to.

#include "model/Job.h"

#include <QString>
#include <functional>

class MediaDecoder;

struct CliStreamChoice {
    int soundTrack = -1;   // from 0 among the sound tracks; -1 the default one
    bool allSoundTracks = false;
    bool keepSubtitles = true;
    int burnSubtitle = -1; // from 0 among the subtitle tracks; -1 none
    bool keepChapters = true;
    bool keepTags = true;
    QString listStreams;   // --list-streams FILE
};

// Takes `arg` when it is one of these options (false otherwise); `value`
// gives the option's value and `noValue` refuses one given inline. Throws
// CliUsageError for a bad value.
bool ParseStreamOption(const QString& arg, const std::function<QString()>& value,
                       const std::function<void()>& noValue, CliStreamChoice& choice);

// The lines of the usage text for these options.
QString StreamOptionsUsage();

// Sets the job's choices for the file the decoder holds; a sound track the
// file does not have throws CliUsageError naming `shownName`.
void ApplyStreamChoice(Job& job, const CliStreamChoice& choice, const MediaDecoder& decoder, const QString& shownName);

// The tracks of the loaded file, numbered by kind from 1 as --sound and the
// subtitle options count them, with languages, titles and the default mark;
// then its chapters.
QString StreamListing(const MediaDecoder& decoder);
