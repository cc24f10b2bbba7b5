// Pictures as devices show them: rotated sources upright, interlaced sources
// without combing (or with their fields for the DVD), 8-bit 4:2:0 with a
// profile phones play, and the source's colours.
#include "tests/cli/CliSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

using namespace clitest;

namespace {

// Each test generates small clips with the ffmpeg CLI, runs the converter on them through RunCli,
// and judges the output by what ffprobe and ffmpeg report about it. Stream fields come from
// VideoStream, filter reports such as cropdetect and idet from FfmpegLog, and raw pixels from
// FfmpegOut, which the picture measures here turn into a quadrant or a share of combed pixels.
// Most checks first assert that the generated source really has the property under test, so that a
// converter ignoring it cannot pass. Expected values are either fixed levels or measured on
// ffmpeg's own treatment of the same source.
const QStringList kPlayer320{"-p", "Portable Players", "-f", "Portable Player MP4 (320*240)"};

// Gives the raw bytes ffmpeg writes to standard output, or an empty array when it fails or takes
// longer than two minutes. The measures accept the empty array: RedQuadrant then returns -1 and
// Combing returns 0.
QByteArray FfmpegOut(const QStringList& args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-v", "error"} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Filters such as cropdetect and idet report through the log on standard error at info level, so
// this needs "-v info" where FfmpegOut uses "-v error"; -nostats keeps progress lines out. The
// exit code is not looked at: callers search for the line they need and handle its absence.
QString FfmpegLog(const QStringList& args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-v", "info", "-nostats"} + args);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardError());
}

QJsonObject VideoStream(const QString& path)
{
    QString out;
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_streams", "-of", "json", path}, &out);
    // A file without a video stream gives an empty object here, whose fields then read as "" or 0,
    // so comparisons with expected values fail instead of crashing.
    return QJsonDocument::fromJson(out.toUtf8()).object()["streams"].toArray().at(0).toObject();
}

// Rotation can be reported as side data or as a plain "rotate" tag, so both places are searched.
bool HasDisplayMatrix(const QJsonObject& stream)
{
    for (const QJsonValue& v : stream["side_data_list"].toArray())
        if (v.toObject().contains("rotation") || v.toObject()["side_data_type"].toString().contains("Display"))
            return true;
    return stream["tags"].toObject().contains("rotate");
}

// The picture content inside any bars, as cropdetect sees it over the file.
QRect ContentArea(const QString& path)
{
    // With reset=0 the detected area is never started afresh, so it only grows as brighter content
    // turns up; round=2 keeps its sides even.
    const QString log = FfmpegLog({"-i", path, "-vf", "cropdetect=limit=24:round=2:reset=0", "-f", "null", "-"});
    QRegularExpressionMatch last;
    auto it = QRegularExpression("crop=(\\d+):(\\d+):(\\d+):(\\d+)").globalMatch(log);
    // The last report covers the whole file, the earlier ones only the frames up to them.
    while (it.hasNext())
        last = it.next();
    if (!last.hasMatch())
        return {};
    // The filter prints width:height:x:y while QRect takes x, y, width, height:
    // "crop=144:240:88:0" becomes QRect(88, 0, 144, 240).
    return QRect(last.captured(3).toInt(), last.captured(4).toInt(), last.captured(1).toInt(),
                 last.captured(2).toInt());
}

// Quadrant (0 top left, 1 top right, 2 bottom left, 3 bottom right) of the red
// marker's centre within `area` of a packed RGB picture; -1 when there is none.
int RedQuadrant(const QByteArray& rgb, int width, const QRect& area)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Three bytes per pixel without row padding, as rgb24 rawvideo comes from Rgb. The
            // index is widened before multiplying.
            const qsizetype i = (qsizetype(y) * width + x) * 3;
            if (i + 2 >= rgb.size())
                continue;
            // Loose limits, because the red has been through lossy coding and a colour conversion.
            if (quint8(rgb[i]) > 160 && quint8(rgb[i + 1]) < 90 && quint8(rgb[i + 2]) < 90)
                sx += x, sy += y, ++n;
        }
    // A handful of reddish pixels can be coding noise; a centre is only worth taking from 16 or
    // more.
    if (n < 16)
        return -1;
    // A 32x32 marker in the top left of 160x96 has its mean at 15.5, 15.5 against a centre of 79,
    // 47, giving 0; turned by 180 degrees it lies at 143.5, 79.5, giving 3.
    const bool right = sx / n > area.center().x(), bottom = sy / n > area.center().y();
    return (bottom ? 2 : 0) + (right ? 1 : 0);
}

QByteArray Rgb(const QString& path, const QStringList& before = {})
{
    // `before` lands ahead of -i and so acts on the input, which -noautorotate needs. The -ss
    // after -i decodes and drops everything up to 0.5 s.
    return FfmpegOut(before + QStringList{"-i", path, "-ss", "0.5", "-frames:v", "1", "-pix_fmt", "rgb24", "-f",
                                          "rawvideo", "-"});
}

TEST_F(CliTest, RotatedSourcesComeOutUprightWithoutRotation)
{
    // The marker sits in one corner of a picture that is not square, so each of the three turns
    // moves it to another quadrant and the quarter turns also swap the sides.
    const QString stored = qmtest::Clip(
        "cli_rot_stored.mp4", {"-f", "lavfi", "-i",
                               "color=c=gray:size=160x96:rate=25:duration=1,drawbox=x=0:y=0:w=32:h=32:color=red:t=fill",
                               "-f", "lavfi", "-i", "sine=duration=1", "-shortest", "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
    for (int angle : {90, 180, 270}) {
        SCOPED_TRACE(angle);
        const QString name = QString("cli_rot%1").arg(angle);
        // FFmpeg 5.1 turns this tag of a copied stream into a display matrix.
        const QString source = qmtest::Clip(name + ".mp4", {"-i", stored, "-c", "copy", "-metadata:s:v",
                                                            QString("rotate=%1").arg(angle)});
        ASSERT_TRUE(HasDisplayMatrix(VideoStream(source)));
        // The ffmpeg CLI shows the source upright: where its marker is, ours must be.
        const int upright = RedQuadrant(Rgb(source), angle == 180 ? 160 : 96,
                                        angle == 180 ? QRect(0, 0, 160, 96) : QRect(0, 0, 96, 160));
        ASSERT_GE(upright, 0);
        // The stored picture must show the marker elsewhere than the upright one; otherwise a
        // converter that ignores the rotation would pass the last check.
        ASSERT_NE(upright, RedQuadrant(Rgb(source, {"-noautorotate"}), 160, QRect(0, 0, 160, 96)));

        const CliResult r = RunCli(QStringList{"-o", Out(), source} + kPlayer320);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString out = Out() + "/" + name + ".mp4";
        const QJsonObject v = VideoStream(out);
        // The pixels are already turned, so a matrix left in the output would make players turn
        // them a second time.
        EXPECT_FALSE(HasDisplayMatrix(v));
        ASSERT_EQ(v["width"].toInt(), 320);
        ASSERT_EQ(v["height"].toInt(), 240);
        const QRect area = ContentArea(out);
        ASSERT_FALSE(area.isEmpty());
        if (angle == 180) {
            EXPECT_GT(area.width(), area.height());
        } else { // a portrait picture pillarboxed in the landscape frame
            EXPECT_GT(area.height(), area.width());
            // The upright picture is 96x160, a ratio of 0.6: at the full height of 240 it is 144
            // wide, and the tolerance of 0.03 allows about 7 pixels either way.
            EXPECT_NEAR(double(area.width()) / area.height(), 96.0 / 160.0, 0.03);
        }
        EXPECT_EQ(RedQuadrant(Rgb(out), 320, area), upright);
    }
}

// Share of the pixels where a row stands out against both neighbours the same
// way: woven fields of a moving picture.
double Combing(const QByteArray& gray, int width, int height)
{
    // Integer division leaves out an incomplete last frame, and empty input gives no frames.
    const int frames = int(gray.size() / (qsizetype(width) * height));
    qint64 combed = 0, all = 0;
    for (int f = 0; f < frames; ++f) {
        const auto* p = reinterpret_cast<const quint8*>(gray.constData()) + qsizetype(f) * width * height;
        // The first and last rows are left out, as each lacks a neighbour.
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int c = p[y * width + x], up = p[(y - 1) * width + x], down = p[(y + 1) * width + x];
                // The product is positive only when the row is brighter than both neighbours or
                // darker than both. A value of 100 between 70 and 70 gives 900 and counts; on a
                // slope from 70 over 100 to 130 it is -900 and does not.
                combed += (c - up) * (c - down) > 400;
                ++all;
            }
    }
    return all ? double(combed) / double(all) : 0;
}

QByteArray Gray(const QString& path, const QString& filters = {})
{
    // Twelve frames at most, the same number for each of the pictures that are compared.
    QStringList args{"-i", path, "-frames:v", "12"};
    if (!filters.isEmpty())
        args << "-vf" << filters;
    return FfmpegOut(args + QStringList{"-pix_fmt", "gray", "-f", "rawvideo", "-"});
}

TEST_F(CliTest, InterlacedSourceIsDeinterlacedForPhonesAndKeepsItsFieldsOnDvd)
{
    // Pairs of the 50 pictures a second are woven into 25 frames, so the two fields of a frame
    // show different moments and moving edges comb. The encoder flags and field order mark the
    // stream as interlaced, top field first.
    const QString source = qmtest::Clip(
        "cli_576i_tff.vob", {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=50:duration=1", "-f", "lavfi", "-i",
                             "sine=duration=1", "-vf", "tinterlace=interleave_top,fieldorder=tff", "-c:v",
                             "mpeg2video", "-flags", "+ilme+ildct", "-top", "1", "-field_order", "tt", "-b:v", "6M",
                             "-c:a", "mp2", "-f", "vob"});
    ASSERT_EQ(VideoStream(source)["field_order"].toString(), "tt");

    const CliResult phone = RunCli({"-o", Out(), source, "-p", "Smartphones", "-f", "Smartphone MP4 H.264 (480p)"});
    ASSERT_EQ(phone.code, 0) << phone.err.toStdString();
    const QString out = Out() + "/cli_576i_tff.mp4";
    const QRegularExpression idet("Multi frame detection: TFF:\\s*(\\d+) BFF:\\s*(\\d+) Progressive:\\s*(\\d+)");
    const QRegularExpressionMatch m = idet.match(FfmpegLog({"-i", out, "-vf", "idet", "-f", "null", "-"}));
    ASSERT_TRUE(m.hasMatch());
    const int interlaced = m.captured(1).toInt() + m.captured(2).toInt(), progressive = m.captured(3).toInt();
    // At least nine progressive frames for each interlaced one: 2 interlaced frames need 18
    // progressive. Frames idet leaves undetermined are in neither count.
    EXPECT_GE(progressive, 9 * interlaced) << interlaced << " interlaced, " << progressive << " progressive";

    const QJsonObject v = VideoStream(out);
    const int w = v["width"].toInt(), h = v["height"].toInt();
    const QString size = QString("scale=%1:%2").arg(w).arg(h);
    const double ours = Combing(Gray(out), w, h);
    // The source deinterlaced by ffmpeg and scaled to the output's size is the yardstick, since
    // fine detail also counts as combing. send_frame gives one picture per frame, and the scaling
    // comes last because it would mix the fields.
    const double reference = Combing(Gray(source, "bwdif=mode=send_frame," + size), w, h);
    const double woven = Combing(Gray(source, size), w, h);
    // With a reference of 0.01 the woven picture must exceed 0.022 and the output may reach
    // 0.0145; the added 0.002 keeps the limits usable when the reference is near zero.
    EXPECT_GT(woven, 2 * reference + 0.002) << "the measure must see woven fields";
    EXPECT_LE(ours, 1.25 * reference + 0.002) << "ours " << ours << ", deinterlaced " << reference << ", woven "
                                              << woven;

    const CliResult dvd = RunCli({"-o", Out(), source, "-p", "All Profiles", "-f", "DVD Video PAL (720*576)"});
    ASSERT_EQ(dvd.code, 0) << dvd.err.toStdString();
    const QString vob = Out() + "/cli_576i_tff.vob";
    EXPECT_EQ(VideoStream(vob)["field_order"].toString(), "tt");
    const QRegularExpressionMatch d = idet.match(FfmpegLog({"-i", vob, "-vf", "idet", "-f", "null", "-"}));
    ASSERT_TRUE(d.hasMatch());
    // Top-first frames must be more than four times all others: 21 against 4 passes, 20 against 5
    // does not.
    EXPECT_GT(d.captured(1).toInt(), 4 * (d.captured(2).toInt() + d.captured(3).toInt()));
}

// The shipped catalogue's H.264 and H.265 formats, one per encoder, size and
// rate (what the picture's format, profile and level depend on).
QList<QPair<QString, QString>> DeviceFormats()
{
    QFile f(qmtest::SourceDir() + "/data/quorrel-profiles/Formats.txt");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Sorted by key, so the order of the tests does not depend on the order of lines in the file.
    QMap<QString, QPair<QString, QString>> seen;
    const QRegularExpression attr("(\\w+)=\"([^\"]*)\"");
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        QMap<QString, QString> a;
        for (auto it = attr.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            a[m.captured(1)] = m.captured(2);
        }
        const QString codec = a.value("video_codec_name");
        // Lines without a codec attribute, blank ones included, give an empty string and drop out
        // here too.
        if (codec != "libx264" && codec != "libx265")
            continue;
        const QString key = codec + a["width"] + "x" + a["height"] + "@" + a["frame_rate"];
        // The first format with a given key stands for all later ones that share it.
        if (!seen.contains(key))
            seen[key] = {a["name"], codec};
    }
    return seen.values();
}

TEST_F(CliTest, DeepAndFullChromaSourcesGiveEightBit420WithPhoneProfiles)
{
    const QString full = qmtest::Clip("cli_yuv444.mp4", {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=0.2",
                                                         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                                         "yuv444p"});
    const QString deep = qmtest::Clip("cli_yuv10.mkv", {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=0.2",
                                                        "-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt",
                                                        "yuv420p10le"});
    ASSERT_EQ(VideoStream(full)["pix_fmt"].toString(), "yuv444p");
    ASSERT_EQ(VideoStream(deep)["pix_fmt"].toString(), "yuv420p10le");
    const auto formats = DeviceFormats();
    // An unreadable or unparsed catalogue gives an empty list, and the loop below would then pass
    // without checking anything.
    ASSERT_GE(formats.size(), 5);
    for (const auto& [name, codec] : formats) {
        SCOPED_TRACE(name.toStdString());
        // Emptied for each format, so the two files found afterwards are this run's; their
        // extension depends on the format, hence the listing instead of fixed names.
        QDir(Out()).removeRecursively();
        const CliResult r = RunCli({"-o", Out(), full, deep, "-j", "1", "-p", "All Profiles", "-f", name}, 600000);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList outputs = QDir(Out()).entryList(QDir::Files);
        ASSERT_EQ(outputs.size(), 2);
        for (const QString& file : outputs) {
            SCOPED_TRACE(file.toStdString());
            const QJsonObject v = VideoStream(Out() + "/" + file);
            EXPECT_EQ(v["pix_fmt"].toString(), "yuv420p");
            const QString profile = v["profile"].toString();
            const int level = v["level"].toInt(), height = v["height"].toInt();
            const QStringList rate = v["r_frame_rate"].toString().split('/');
            // ffprobe gives the rate as a fraction: "30000/1001" is 29.97.
            const double fps = rate.size() == 2 ? rate[0].toDouble() / rate[1].toDouble() : 0;
            if (codec == "libx264") {
                EXPECT_TRUE(profile == "High" || profile == "Main" || profile.contains("Baseline")) << profile.toStdString();
                // H.264 levels are stored times ten, so 40 is 4.0 and 42 is 4.2. 1080 lines at
                // 29.97 give 32368, under the limit of 32651, and must stay within 4.0; at 60 they
                // give 64800 and may use 4.2.
                EXPECT_LE(level, height * fps <= 1088 * 30.01 ? 40 : 42);
            } else {
                EXPECT_EQ(profile, "Main");
                // H.265 levels are stored times thirty: 120 is 4.0 and 123 is 4.1.
                EXPECT_LE(level, height * fps <= 1088 * 30.01 ? 120 : 123);
            }
        }
    }
}

TEST_F(CliTest, ColoursRangeAndAlphaAreCarriedOrConverted)
{
    const QString halves = "color=c=black:size=64x48:rate=25:duration=1,drawbox=x=32:y=0:w=32:h=48:color=white:t=fill";
    // Full-range levels (0-255) in a JPEG-style picture.
    const QString fullRange = qmtest::Clip("cli_fullrange.avi", {"-f", "lavfi", "-i", halves, "-c:v", "mjpeg",
                                                                 "-pix_fmt", "yuvj420p", "-q:v", "2"});
    // Full range flagged on ordinary 4:2:0 pictures, as the VP9 decoder gives
    // it, at the output's size: no scaling step converts it by the way.
    const QString flagged = qmtest::Clip("cli_fullrange_flag.webm",
                                         {"-f", "lavfi", "-i",
                                          "color=c=black:size=320x240:rate=25:duration=1,"
                                          "drawbox=x=160:y=0:w=160:h=240:color=white:t=fill",
                                          "-vf", "scale=out_range=full", "-c:v",
                                          "libvpx-vp9", "-deadline", "realtime", "-pix_fmt", "yuv420p", "-color_range",
                                          "pc"});
    const QString tagged = qmtest::Clip("cli_bt709.mp4", {"-f", "lavfi", "-i", halves, "-c:v", "libx264", "-preset",
                                                          "ultrafast", "-pix_fmt", "yuv420p", "-colorspace", "bt709",
                                                          "-color_primaries", "bt709", "-color_trc", "bt709"});
    // White at half opacity: onto black it is mid grey, stripped it would be white.
    const QString alpha = qmtest::Clip("cli_alpha.mov", {"-f", "lavfi", "-i",
                                                         "color=c=white@0.5:size=64x48:rate=25:duration=1,format=rgba",
                                                         "-c:v", "png", "-pix_fmt", "rgba"});
    ASSERT_EQ(VideoStream(tagged)["color_space"].toString(), "bt709");
    ASSERT_EQ(VideoStream(flagged)["pix_fmt"].toString(), "yuv420p");
    ASSERT_EQ(VideoStream(flagged)["color_range"].toString(), "pc");
    const CliResult r = RunCli(QStringList{"-o", Out(), "-j", "1", fullRange, flagged, tagged, alpha} + kPlayer320);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    const auto luma = [](const QString& path, int x, int y) {
        const QByteArray yuv = Picture(path, 0.5);
        // 4:2:0 takes one and a half bytes per pixel, with the luma plane first, so the point 80,
        // 120 is byte 38480. A picture of another size gives -1, which lies outside every range
        // expected below.
        return yuv.size() == 320 * 240 * 3 / 2 ? int(quint8(yuv[y * 320 + x])) : -1;
    };
    for (const QString& name : {"cli_fullrange", "cli_fullrange_flag"}) {
        SCOPED_TRACE(name.toStdString());
        const QString fullOut = Out() + "/" + name + ".mp4";
        EXPECT_EQ(VideoStream(fullOut)["color_range"].toString(), "tv");
        // The points lie in the middle of the black and white halves, away from the edge.
        // Full-range 0 and 255 must become 16 and 235; levels passed on unconverted would miss
        // both tolerances.
        EXPECT_NEAR(luma(fullOut, 80, 120), 16, 4);
        EXPECT_NEAR(luma(fullOut, 240, 120), 235, 4);
    }

    const QJsonObject t = VideoStream(Out() + "/cli_bt709.mp4");
    EXPECT_EQ(t["color_space"].toString(), "bt709");
    EXPECT_EQ(t["color_primaries"].toString(), "bt709");
    EXPECT_EQ(t["color_transfer"].toString(), "bt709");

    const QString alphaOut = Out() + "/cli_alpha.mp4";
    EXPECT_EQ(VideoStream(alphaOut)["pix_fmt"].toString(), "yuv420p");
    // Half of white over black in limited range is 16 + 219 / 2, about 126; with the alpha merely
    // dropped it would be 235.
    EXPECT_NEAR(luma(alphaOut, 160, 120), 126, 6);
}

} // namespace
