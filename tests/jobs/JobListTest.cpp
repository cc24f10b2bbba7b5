// Titles, estimates and the grid's texts, without windows.
#include "platform/Common.h"
#include "engine/FileNames.h"
#include "jobs/JobGrid.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

// A trailing dot counts as an empty extension, so "a.b." loses only that dot. A name that is
// nothing but an extension leaves an empty title.
TEST(JobListTest, DestinationTitleDropsTheLastExtensionOnly)
{
    const struct {
        const char* name;
        const char* title;
    } cases[] = {{"clip.final.avi", "clip.final"}, {"clip", "clip"}, {".avi", ""}, {"a.b.", "a.b"}};
    for (const auto& c : cases)
        EXPECT_EQ(DestinationTitleOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.title)) << c.name;
}

// Bit rates become units of 1000 bytes per second, and 1024 such units make one MB. For a minute
// at 768000 + 128000 bits: 896000 / 8000 = 112, times 60 is 6720, divided by 1024 is 6.5625.
TEST(JobListTest, EstimateInGridMegabytes)
{
    const std::int64_t minute = 60'000'000;
    EXPECT_DOUBLE_EQ(EstimateSize(minute, 768000, 128000), 6.5625);
    // Fractions of a second are dropped before anything is multiplied.
    EXPECT_DOUBLE_EQ(EstimateSize(minute + 999'999, 768000, 128000), 6.5625);
    // A missing rate counts as nothing, and with both missing the size is 0. An unknown length,
    // given as -1, is also 0 and not an error.
    EXPECT_DOUBLE_EQ(EstimateSize(minute, 768000, std::nullopt), 96.0 * 60 / 1024);
    EXPECT_DOUBLE_EQ(EstimateSize(minute, std::nullopt, std::nullopt), 0.0);
    EXPECT_DOUBLE_EQ(EstimateSize(-1, 768000, 128000), 0.0);
    // One microsecond short of 24 hours is the longest length accepted here. It counts as 86399
    // whole seconds; exactly 24 hours throws.
    EXPECT_DOUBLE_EQ(EstimateSize(24LL * 3600 * 1'000'000 - 1, 8000, std::nullopt), (24.0 * 3600 - 1) / 1024);
    EXPECT_THROW(EstimateSize(24LL * 3600 * 1'000'000, 768000, std::nullopt), QmError);
}

// updateEstimate must not throw or clear the size when it cannot compute one. The 6.5625 from the
// first call has to survive each failure below.
TEST(JobListTest, UpdateKeepsThePreviousEstimateOnFailure)
{
    Workspace m;
    Profile profile;
    Format format;
    format.videoBitRate = 768000;
    format.audioBitRate = 128000;
    profile.formats << format;
    m.catalog.profiles() << profile;
    Job job;
    job.trimmedLength = 60'000'000;
    m.jobs.add(job);
    QList<Job>& jobs = m.jobs.jobs();
    m.jobs.updateEstimate(0, m.catalog);
    EXPECT_DOUBLE_EQ(jobs[0].estimatedSize, 6.5625);

    // 25 hours is beyond what EstimateSize accepts.
    jobs[0].trimmedLength = 25LL * 3600 * 1'000'000;
    m.jobs.updateEstimate(0, m.catalog);
    EXPECT_DOUBLE_EQ(jobs[0].estimatedSize, 6.5625);

    // Back to a valid length, so that the missing format is the only cause of failure.
    jobs[0].trimmedLength = 60'000'000;
    jobs[0].formatInd = 7; // a format that is not there
    m.jobs.updateEstimate(0, m.catalog);
    m.jobs.updateEstimate(5, m.catalog); // nor is this job
    EXPECT_DOUBLE_EQ(jobs[0].estimatedSize, 6.5625);
}

TEST(JobListTest, SwapExchangesEveryField)
{
    Workspace m;
    Job a, b;
    a.source = "/a.avi";
    a.cropLeft = 3;
    a.brightness = 20;
    a.profileInd = 1;
    a.timeEnd = 5;
    b.source = "/b.mp4";
    b.isSourceAudioFormat = true;
    b.formatInd = 4;
    m.jobs.jobs() << a << b;
    m.jobs.swap(0, 1);
    const QList<Job>& jobs = m.jobs.jobs();
    EXPECT_EQ(jobs[0].source, "/b.mp4");
    EXPECT_TRUE(jobs[0].isSourceAudioFormat);
    EXPECT_EQ(jobs[0].formatInd, 4);
    EXPECT_EQ(jobs[1].source, "/a.avi");
    EXPECT_EQ(jobs[1].cropLeft, 3);
    EXPECT_EQ(jobs[1].brightness, 20);
    EXPECT_EQ(jobs[1].profileInd, 1);
    EXPECT_EQ(jobs[1].timeEnd, 5);
    // The list holds two jobs, so index 2 is out of range. swap throws for it, whereas
    // updateEstimate ignores an unknown job.
    EXPECT_THROW(m.jobs.swap(1, 2), QmError);
}

// Sizes have two decimals and the locale's separator but no thousands grouping. Durations show an
// unknown length as zero, and hours run on past 24 instead of wrapping into days.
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

// Each position is the sum of the widths so far minus 1: 132 - 1 = 131, then 132 + 92 - 1 = 223.
TEST(JobListTest, SeparatorLinesLieOnTheLastPixelOfEachColumnAndNoFurther)
{
    EXPECT_EQ(SeparatorLinePositions({132, 92, 87, 88, 48}), (QList<int>{131, 223, 310, 398, 446}));
    // A widened column moves every line after it.
    EXPECT_EQ(SeparatorLinePositions({200, 92, 87, 88, 48}), (QList<int>{199, 291, 378, 466, 514}));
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
        // Raw bytes are present exactly when decoding as UTF-8 and encoding again changes the
        // name. A lone E9 comes back as the three bytes of U+FFFD, so that name counts as raw.
        EXPECT_EQ(HasRawFileNameBytes(text), QString::fromUtf8(bytes).toUtf8() != bytes);
        // People see valid UTF-8 as it is and each stray byte as U+FFFD.
        EXPECT_EQ(DisplayFileName(text).toUtf8(), QString::fromUtf8(bytes).toUtf8());
    }
    EXPECT_EQ(DisplayFileName(FileNameFromBytes("caf\xE9.mp4")), QString::fromUtf8("caf\xEF\xBF\xBD.mp4"));
}
