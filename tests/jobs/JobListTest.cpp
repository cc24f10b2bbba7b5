// Titles, estimates and the grid's texts, without windows.
#include "platform/Common.h"
#include "app/ModuleState.h"
#include "jobs/JobList.h"
#include "engine/FileNames.h"

#include <gtest/gtest.h>

TEST(JobListTest, DestinationTitleDropsTheLastExtensionOnly)
{
    const struct {
        const char* name;
        const char* title;
    } cases[] = {{"clip.final.avi", "clip.final"}, {"clip", "clip"}, {".avi", ""}, {"a.b.", "a.b"}};
    for (const auto& c : cases)
        EXPECT_EQ(DestinationTitleOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.title)) << c.name;
}

TEST(JobListTest, EstimateInGridMegabytes)
{
    const std::int64_t minute = 60'000'000;
    EXPECT_DOUBLE_EQ(EstimateSize(minute, "768000", "128000"), 6.5625);
    // Fractions of a second are dropped before anything is multiplied.
    EXPECT_DOUBLE_EQ(EstimateSize(minute + 999'999, "768000", "128000"), 6.5625);
    EXPECT_DOUBLE_EQ(EstimateSize(minute, "768000", ""), 96.0 * 60 / 1024);
    EXPECT_DOUBLE_EQ(EstimateSize(minute, "", ""), 0.0);
    EXPECT_DOUBLE_EQ(EstimateSize(-1, "768000", "128000"), 0.0);
    EXPECT_DOUBLE_EQ(EstimateSize(24LL * 3600 * 1'000'000 - 1, "8000", ""), (24.0 * 3600 - 1) / 1024);
    EXPECT_THROW(EstimateSize(24LL * 3600 * 1'000'000, "768000", ""), QmError);
    EXPECT_THROW(EstimateSize(minute, "768k", ""), QmError);
}

TEST(JobListTest, UpdateKeepsThePreviousEstimateOnFailure)
{
    ResetModuleState();
    Profile profile;
    Format format;
    format.VideoBitRate = "768000";
    format.AudioBitRate = "128000";
    profile.Formats << format;
    ProfileCatalog << profile;
    Job job;
    job.TrimmedLength = 60'000'000;
    VideoFiles << job;
    UpdateJobEstimates(0);
    EXPECT_DOUBLE_EQ(VideoFiles[0].EstimatedSize, 6.5625);

    VideoFiles[0].TrimmedLength = 25LL * 3600 * 1'000'000;
    UpdateJobEstimates(0);
    EXPECT_DOUBLE_EQ(VideoFiles[0].EstimatedSize, 6.5625);

    VideoFiles[0].TrimmedLength = 60'000'000;
    ProfileCatalog[0].Formats[0].AudioBitRate = "lots";
    UpdateJobEstimates(0);
    EXPECT_DOUBLE_EQ(VideoFiles[0].EstimatedSize, 6.5625);

    VideoFiles[0].FormatInd = 7; // a format that is not there
    UpdateJobEstimates(0);
    UpdateJobEstimates(5);       // nor is this job
    EXPECT_DOUBLE_EQ(VideoFiles[0].EstimatedSize, 6.5625);
    ResetModuleState();
}

TEST(JobListTest, SwapExchangesEveryField)
{
    ResetModuleState();
    Job a, b;
    a.Source = "/a.avi";
    a.CropLeft = 3;
    a.Brightness = 20;
    a.ProfileInd = 1;
    a.TimeEnd = 5;
    b.Source = "/b.mp4";
    b.isSourceAudioFormat = true;
    b.FormatInd = 4;
    VideoFiles << a << b;
    SwapJobs(0, 1);
    EXPECT_EQ(VideoFiles[0].Source, "/b.mp4");
    EXPECT_TRUE(VideoFiles[0].isSourceAudioFormat);
    EXPECT_EQ(VideoFiles[0].FormatInd, 4);
    EXPECT_EQ(VideoFiles[1].Source, "/a.avi");
    EXPECT_EQ(VideoFiles[1].CropLeft, 3);
    EXPECT_EQ(VideoFiles[1].Brightness, 20);
    EXPECT_EQ(VideoFiles[1].ProfileInd, 1);
    EXPECT_EQ(VideoFiles[1].TimeEnd, 5);
    EXPECT_THROW(SwapJobs(1, 2), QmError);
    ResetModuleState();
}

TEST(JobListTest, GridTexts)
{
    EXPECT_EQ(FormatEstimatedSize(6.5625, QLocale::c()), "6.56 MB");
    EXPECT_EQ(FormatEstimatedSize(0, QLocale::c()), "0.00 MB");
    EXPECT_EQ(FormatEstimatedSize(6.5625, QLocale(QLocale::German)), "6,56 MB");
    EXPECT_EQ(FormatEstimatedSize(12345.678, QLocale::c()), "12345.68 MB");
    EXPECT_EQ(FormatDuration(3'723'000'000), "01:02:03");
    EXPECT_EQ(FormatDuration(-1), "00:00:00");
    EXPECT_EQ(FormatDuration(25LL * 3600 * 1'000'000), "25:00:00");
}

TEST(JobListTest, SeparatorLinesAfterEachColumnAndOneDefaultWidthFurther)
{
    EXPECT_EQ(SeparatorLinePositions({132, 92, 87, 88, 48}), (QList<int>{132, 225, 313, 402, 451, 516}));
    // A widened column moves every line after it.
    EXPECT_EQ(SeparatorLinePositions({200, 92, 87, 88, 48}), (QList<int>{200, 293, 381, 470, 519, 584}));
}

TEST(FileNamesTest, AnyByteNameSurvivesTheTripThroughText)
{
    const QByteArray names[] = {
        "plain.mp4", "caf\xC3\xA9.mp4", "caf\xE9.mp4", "\xFF\xFE", "a\xED\xA0\x80z" /* an encoded surrogate */,
        "\xF0\x9F\x8E\xAC clip.mkv", "\xC3", "\xE2\x82" /* cut short */, "\xC0\xAF" /* overlong */};
    for (const QByteArray& bytes : names) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString text = FileNameFromBytes(bytes);
        EXPECT_EQ(FileNameBytes(text), bytes);
        EXPECT_EQ(HasRawFileNameBytes(text), QString::fromUtf8(bytes).toUtf8() != bytes);
        // People see valid UTF-8 as it is and each stray byte as U+FFFD.
        EXPECT_EQ(DisplayFileName(text).toUtf8(), QString::fromUtf8(bytes).toUtf8());
    }
    EXPECT_EQ(DisplayFileName(FileNameFromBytes("caf\xE9.mp4")), QString::fromUtf8("caf\xEF\xBF\xBD.mp4"));
}
