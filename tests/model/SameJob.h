#pragma once
// Comparing two jobs field by field, for tests of the saved job list.

#include "engine/FileNames.h"
#include "model/Job.h"

#include <gtest/gtest.h>

// Every field of a job, named, so a failure says which one came back wrong.
inline void ExpectSameJob(const Job& a, const Job& b)
{
    EXPECT_EQ(FileNameBytes(a.Source), FileNameBytes(b.Source));
    EXPECT_EQ(FileNameBytes(a.SourceTitleExt), FileNameBytes(b.SourceTitleExt));
    EXPECT_EQ(FileNameBytes(a.DestinationTitle), FileNameBytes(b.DestinationTitle));
    EXPECT_EQ(a.isSourceAudioFormat, b.isSourceAudioFormat);
    EXPECT_EQ(a.TrimmedLength, b.TrimmedLength);
    EXPECT_DOUBLE_EQ(a.EstimatedSize, b.EstimatedSize);
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.FailureText, b.FailureText);
    EXPECT_EQ(a.TimeStart, b.TimeStart);
    EXPECT_EQ(a.TimeEnd, b.TimeEnd);
    EXPECT_EQ(a.SourceWidth, b.SourceWidth);
    EXPECT_EQ(a.SourceHeight, b.SourceHeight);
    EXPECT_EQ(a.CropLeft, b.CropLeft);
    EXPECT_EQ(a.CropTop, b.CropTop);
    EXPECT_EQ(a.CropRight, b.CropRight);
    EXPECT_EQ(a.CropBottom, b.CropBottom);
    EXPECT_EQ(a.AspectRatio, b.AspectRatio);
    EXPECT_EQ(a.Brightness, b.Brightness);
    EXPECT_EQ(a.Saturation, b.Saturation);
    EXPECT_EQ(a.Contrast, b.Contrast);
    EXPECT_EQ(a.ProfileInd, b.ProfileInd);
    EXPECT_EQ(a.FormatInd, b.FormatInd);
    EXPECT_EQ(a.ProbedLength, b.ProbedLength);
    EXPECT_EQ(a.LengthEstimated, b.LengthEstimated);
    EXPECT_EQ(a.SourcePixelFormat, b.SourcePixelFormat);
    EXPECT_EQ(a.HasAudio, b.HasAudio);
    EXPECT_EQ(a.SourceSampleAspect.Num, b.SourceSampleAspect.Num);
    EXPECT_EQ(a.SourceSampleAspect.Den, b.SourceSampleAspect.Den);
    EXPECT_EQ(a.SoundTrack, b.SoundTrack);
    EXPECT_EQ(a.AllSoundTracks, b.AllSoundTracks);
    EXPECT_EQ(a.KeepSubtitles, b.KeepSubtitles);
    EXPECT_EQ(a.KeepChapters, b.KeepChapters);
    EXPECT_EQ(a.KeepTags, b.KeepTags);
    EXPECT_EQ(a.BurnSubtitle, b.BurnSubtitle);
}
