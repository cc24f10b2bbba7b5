// Where the picture shows in the output frame, the chain that puts it there,
// and the shapes refused before any work.
#include "model/OutputGeometry.h"

#include "model/TaskBuilder.h"

#include <gtest/gtest.h>

namespace {

Format VideoFormat(int width, int height)
{
    Format f;
    f.formatExt = ".mp4";
    f.isAudioFormat = 0;
    f.title = "MP4 H.264 Video";
    f.videoCodecName = "libx264";
    f.width = width;
    f.height = height;
    f.frameRate = 25000;
    f.videoBitRate = 768000;
    f.audioCodecName = "aac";
    f.sampleRate = 44100;
    f.audioBitRate = 128000;
    f.channel = 2;
    return f;
}

Job MakeJob(int w, int h, SampleAspect sar = {})
{
    Job j;
    j.source = "/videos/clip.avi";
    j.sourceTitleExt = "clip.avi";
    j.destinationTitle = "clip";
    j.sourceWidth = w;
    j.sourceHeight = h;
    j.sourceSampleAspect = sar;
    j.timeEnd = 60000000;
    return j;
}

} // namespace

// The display shape of the source (width x sample aspect : height) or the
// chosen aspect is what the picture shows at, inside a frame of the target's
// own shape with square pixels; the square-pixel worked examples keep their chain.
TEST(OutputGeometry, PictureShowsAtItsIntendedShapeInsideTheTarget)
{
    const struct {
        const char* name;
        int sw, sh;
        SampleAspect sar;
        int left, right, aspect, tw, th;
        double shown; // the picture's aspect in the output; 0 when it is not looked at
        const char* chain;
    } rows[] = {
        {"16:9 DVD, keep, into 854x480", 720, 576, {64, 45}, 0, 0, 0, 854, 480, 16.0 / 9, "scale=854:480"},
        {"16:9 DVD, keep, into 640x480", 720, 576, {64, 45}, 0, 0, 0, 640, 480, 16.0 / 9,
         "scale=640:360,pad=640:480:0:60:black"},
        {"4:3 DVD, keep, into 854x480", 720, 576, {16, 15}, 0, 0, 0, 854, 480, 4.0 / 3,
         "scale=640:480,pad=854:480:106:0:black"},
        {"4:3 DVD, keep, into 640x480", 720, 576, {16, 15}, 0, 0, 0, 640, 480, 4.0 / 3, "scale=640:480"},
        {"16:9 DVD less 8 each side, keep", 720, 576, {64, 45}, 8, 8, 0, 854, 480, 704 * 64.0 / 45 / 576,
         "crop=704:576:8:0,scale=834:480,pad=854:480:10:0:black"},
        {"16:9 DVD, full screen", 720, 576, {64, 45}, 0, 0, 1, 320, 240, 4.0 / 3, "scale=320:240"},
        {"4:3 DVD, 16:9 chosen, into 320x240", 720, 576, {16, 15}, 0, 0, 3, 320, 240, 16.0 / 9,
         "scale=320:180,pad=320:240:0:30:black"},
        {"square, 4:3 chosen, into 640x360", 640, 480, {}, 0, 0, 2, 640, 360, 4.0 / 3,
         "scale=480:360,pad=640:360:80:0:black"},
        {"square, 16:9 chosen, into 640x360", 640, 480, {}, 0, 0, 3, 640, 360, 16.0 / 9, "scale=640:360"},
        {"square, 4:3 chosen, into 320x240", 1280, 720, {}, 0, 0, 2, 320, 240, 4.0 / 3, "scale=320:240"},
        {"square, 16:9 chosen, into 320x240", 640, 480, {}, 0, 0, 3, 320, 240, 16.0 / 9,
         "scale=320:180,pad=320:240:0:30:black"},
        // The worked examples of square pixels: bars first, in source pixels.
        {"square, keep, into 640x360", 640, 480, {}, 0, 0, 0, 640, 360, 4.0 / 3, "pad=854:480:107:0:black,scale=640:360"},
        {"square, keep, same shape", 640, 480, {}, 0, 0, 0, 320, 240, 4.0 / 3, "scale=320:240"},
        // Bars first would make a picture of more than twice the source's pixels.
        {"portrait, keep, into 854x480", 1080, 1920, {}, 0, 0, 0, 854, 480, 9.0 / 16,
         "scale=270:480,pad=854:480:292:0:black"},
        {"16x16000, keep: no giant padded picture", 16, 16000, {}, 0, 0, 0, 854, 480, 0,
         "scale=2:480,pad=854:480:426:0:black"},
        // A sound-only part of a joined run has no size: only the scale.
        {"no pictures", -1, -1, {}, 0, 0, 0, 320, 240, 0, "scale=320:240"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Job j = MakeJob(r.sw, r.sh, r.sar);
        j.cropLeft = r.left;
        j.cropRight = r.right;
        j.aspectRatio = AspectChoiceFromNumber(r.aspect);
        const JobOptions o = BuildJobOptions(j, VideoFormat(r.tw, r.th));
        EXPECT_EQ(o.output.videoFilters.toStdString(), r.chain);
        EXPECT_EQ(o.output.frameAspect, qm::DisplayAspect::squarePixels());

        const OutputGeometry g = PlaceOutputPicture(r.sw - r.left - r.right, r.sh, r.sar, AspectChoiceFromNumber(r.aspect), r.tw, r.th);
        EXPECT_EQ(g.frameWidth, r.tw);
        EXPECT_EQ(g.frameHeight, r.th);
        EXPECT_GE(g.pictureLeft, 0);
        EXPECT_GE(g.pictureTop, 0);
        EXPECT_LE(g.pictureLeft + g.pictureWidth, r.tw);
        EXPECT_LE(g.pictureTop + g.pictureHeight, r.th);
        // Centred within the pixel a 4:2:0 frame may round the bars by.
        EXPECT_NEAR(g.pictureLeft, r.tw - g.pictureLeft - g.pictureWidth, 2);
        EXPECT_NEAR(g.pictureTop, r.th - g.pictureTop - g.pictureHeight, 2);
        if (r.shown > 0)
            EXPECT_NEAR(double(g.pictureWidth) / g.pictureHeight, r.shown, 0.01 * r.shown)
                << g.pictureWidth << "x" << g.pictureHeight;
    }
}

// Disc players stretch every frame to 4:3, or a DVD frame to 16:9: the
// picture is placed by how the frame shows, and the frame says its shape.
TEST(OutputGeometry, DiscFramesShowAtTheShapeTheirPlayersGiveThem)
{
    Format dvd = VideoFormat(720, 576);
    dvd.formatExt = ".vob";
    dvd.videoCodecName = "mpeg2video";
    Format vcd = VideoFormat(352, 288);
    vcd.formatExt = ".mpg";
    vcd.videoCodecName = "mpeg1video";
    const struct {
        const char* name;
        Format format;
        int sw, sh;
        SampleAspect sar;
        int aspect;
        const char* frame;
        double shown; // the picture as the frame shows it
    } rows[] = {
        {"16:9 DVD to DVD", dvd, 720, 576, {64, 45}, 0, "16:9", 16.0 / 9},
        {"4:3 DVD to DVD", dvd, 720, 576, {16, 15}, 0, "4:3", 4.0 / 3},
        {"square 4:3 to DVD", dvd, 640, 480, {}, 0, "4:3", 4.0 / 3},
        {"square 16:9 to DVD", dvd, 1280, 720, {}, 0, "16:9", 16.0 / 9},
        {"square 2.35 to DVD", dvd, 1880, 800, {}, 0, "16:9", 2.35},
        {"square 16:9 to VCD", vcd, 1280, 720, {}, 0, "4:3", 16.0 / 9},
        {"full screen to DVD", dvd, 1280, 720, {}, 1, "4:3", 4.0 / 3},
        {"16:9 chosen to VCD", vcd, 640, 480, {}, 3, "4:3", 16.0 / 9},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Job j = MakeJob(r.sw, r.sh, r.sar);
        j.aspectRatio = AspectChoiceFromNumber(r.aspect);
        const JobOptions o = BuildJobOptions(j, r.format);
        EXPECT_EQ(o.output.frameAspect.text(), r.frame);
        const int tw = r.format.width.value_or(0), th = r.format.height.value_or(0);
        const double frameAspect = QString(r.frame) == "16:9" ? 16.0 / 9 : 4.0 / 3;
        const OutputGeometry g = PlaceOutputPicture(r.sw, r.sh, r.sar, AspectChoiceFromNumber(r.aspect), tw, th, frameAspect);
        EXPECT_DOUBLE_EQ(g.frameAspect, frameAspect);
        const double stretch = frameAspect * th / tw;
        EXPECT_NEAR(g.pictureWidth * stretch / g.pictureHeight, r.shown, 0.01 * r.shown);
        EXPECT_NEAR(g.pictureLeft, tw - g.pictureLeft - g.pictureWidth, 2);
        EXPECT_NEAR(g.pictureTop, th - g.pictureTop - g.pictureHeight, 2);
    }
    // Other formats at the same sizes keep square pixels.
    EXPECT_EQ(FrameDisplayAspect(VideoFormat(720, 576), 16.0 / 9), 0);
    Format mp4Mpeg2 = dvd;
    mp4Mpeg2.formatExt = ".mp4";
    EXPECT_EQ(FrameDisplayAspect(mp4Mpeg2, 16.0 / 9), 0);
    EXPECT_EQ(FrameDisplayAspect(VideoFormat(640, 480), 4.0 / 3), 0);
}

TEST(OutputGeometry, ChosenDisplayAspects)
{
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {64, 45}, AspectChoice::Original, 320, 240), 16.0 / 9);
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {16, 15}, AspectChoice::Original, 320, 240), 4.0 / 3);
    // An unknown sample aspect is square pixels.
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {0, 1}, AspectChoice::Original, 320, 240), 1.25);
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {64, 45}, AspectChoice::FullScreen, 854, 480), 854.0 / 480);
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {64, 45}, AspectChoice::Ratio4x3, 854, 480), 4.0 / 3);
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(720, 576, {64, 45}, AspectChoice::Ratio16x9, 320, 240), 16.0 / 9);
    EXPECT_DOUBLE_EQ(ChosenDisplayAspect(0, 576, {}, AspectChoice::Original, 320, 240), 0);
}

// The failures of a geometry without answer keep their kinds: a "Full
// Screen" target without area fails as a display height, the rest as the
// guarded crop / pad unit.
TEST(OutputGeometry, FailuresKeepTheirKinds)
{
    EXPECT_THROW(PlaceOutputPicture(720, 576, {64, 45}, AspectChoice::Original, 320, 0), CropFilterError);
    EXPECT_THROW(PlaceOutputPicture(720, 576, {64, 45}, AspectChoice::Ratio16x9, 0, 240), CropFilterError);
    EXPECT_THROW(PlaceOutputPicture(0, 576, {64, 45}, AspectChoice::Original, 320, 240), CropFilterError);
    try {
        PlaceOutputPicture(720, 576, {64, 45}, AspectChoice::FullScreen, 320, 0);
        ADD_FAILURE() << "accepted";
    } catch (const CropFilterError&) {
        ADD_FAILURE() << "a display height failure must not be the guarded kind";
    } catch (const QmError&) {
    }
}

TEST(OutputGeometry, AbsurdShapesAreRefusedByNameAndReason)
{
    const struct {
        const char* name;
        int w, h;
        SampleAspect sar;
        int top, bottom;
        const char* says; // empty: converted
    } rows[] = {
        {"tall and thin", 16, 16000, {}, 0, 0, "1000 times as high as it is wide"},
        {"flat", 16000, 16, {}, 0, 0, "1000 times as wide as it is high"},
        {"at the limit", 1024, 16, {}, 0, 0, ""},
        {"at the largest side", 16384, 16384, {}, 0, 0, ""},
        {"a side too large", 16385, 1000, {}, 0, 0, "too large"},
        {"cropped beyond the limit", 1024, 64, {}, 25, 25, "after the crop"},
        // 64:1 stored, shown twice as wide.
        {"by its display shape", 1024, 16, {2, 1}, 0, 0, "128 times as wide"},
        {"an ordinary DVD", 720, 576, {64, 45}, 0, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Job j = MakeJob(r.w, r.h, r.sar);
        j.cropTop = r.top;
        j.cropBottom = r.bottom;
        const QString problem = PictureShapeProblem(j);
        if (QString(r.says).isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
            continue;
        }
        EXPECT_TRUE(problem.startsWith("clip.avi cannot be converted")) << problem.toStdString();
        EXPECT_TRUE(problem.contains(r.says)) << problem.toStdString();
    }
    Job audio = MakeJob(-1, -1);
    audio.isSourceAudioFormat = true;
    EXPECT_TRUE(PictureShapeProblem(audio).isEmpty());
}
