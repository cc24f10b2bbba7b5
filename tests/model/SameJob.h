/*
 * Checks two jobs with one expectation per field, none of which stops the test, so a single run
 * lists all the differences among the fields compared here.
 */
#pragma once
// Comparing two jobs field by field, for tests of the saved job list.

#include "engine/FileNames.h"
#include "model/Job.h"

#include <gtest/gtest.h>

// Every field of a job, named, so a failure says which one came back wrong.
inline void ExpectSameJob(const Job& a, const Job& b)
{
    // Names are compared by the bytes FileNameBytes gives for them, not as text.
    EXPECT_EQ(FileNameBytes(a.source), FileNameBytes(b.source));
    EXPECT_EQ(FileNameBytes(a.sourceTitleExt), FileNameBytes(b.sourceTitleExt));
    EXPECT_EQ(FileNameBytes(a.destinationTitle), FileNameBytes(b.destinationTitle));
    EXPECT_EQ(a.isSourceAudioFormat, b.isSourceAudioFormat);
    EXPECT_EQ(a.trimmedLength, b.trimmedLength);
    // Allows for the last few bits of a floating-point value, where EXPECT_EQ would demand an
    // exact match.
    EXPECT_DOUBLE_EQ(a.estimatedSize, b.estimatedSize);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.failureText, b.failureText);
    EXPECT_EQ(a.timeStart, b.timeStart);
    EXPECT_EQ(a.timeEnd, b.timeEnd);
    EXPECT_EQ(a.sourceWidth, b.sourceWidth);
    EXPECT_EQ(a.sourceHeight, b.sourceHeight);
    EXPECT_EQ(a.cropLeft, b.cropLeft);
    EXPECT_EQ(a.cropTop, b.cropTop);
    EXPECT_EQ(a.cropRight, b.cropRight);
    EXPECT_EQ(a.cropBottom, b.cropBottom);
    EXPECT_EQ(a.aspectRatio, b.aspectRatio);
    EXPECT_EQ(a.brightness, b.brightness);
    EXPECT_EQ(a.saturation, b.saturation);
    EXPECT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.profileInd, b.profileInd);
    EXPECT_EQ(a.formatInd, b.formatInd);
    EXPECT_EQ(a.probedLength, b.probedLength);
    EXPECT_EQ(a.lengthEstimated, b.lengthEstimated);
    EXPECT_EQ(a.sourcePixelFormat, b.sourcePixelFormat);
    EXPECT_EQ(a.hasAudio, b.hasAudio);
    // The two parts are compared separately, so 2:2 and 1:1 count as different even though the
    // ratio is equal.
    EXPECT_EQ(a.sourceSampleAspect.num, b.sourceSampleAspect.num);
    EXPECT_EQ(a.sourceSampleAspect.den, b.sourceSampleAspect.den);
    EXPECT_EQ(a.soundTrack, b.soundTrack);
    EXPECT_EQ(a.allSoundTracks, b.allSoundTracks);
    EXPECT_EQ(a.keepSubtitles, b.keepSubtitles);
    EXPECT_EQ(a.keepChapters, b.keepChapters);
    EXPECT_EQ(a.keepTags, b.keepTags);
    EXPECT_EQ(a.burnSubtitle, b.burnSubtitle);
}
