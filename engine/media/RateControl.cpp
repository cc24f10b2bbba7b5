/*
 * Turns a task's rate options into encoder settings and keeps the folder for two-pass statistics.
 * The options are first checked against the encoder, where the quality scale it takes decides the
 * allowed range; the same scale then decides which option or context field receives the quality.
 * For two passes, encoders that write their own statistics get a file name, while the others get
 * the first pass's text in memory. The folder object creates a private directory and removes it on
 * destruction.
 */
#include "engine/MediaTexts.h"
#include "engine/media/RateControl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace mt = qm::mediatext;

namespace qm::media {

namespace {

// The unit an encoder expects for constant quality; None means it is offered no quality mode.
enum class Scale { None, Crf, QScale, Theora };

bool NameIs(const AVCodec* c, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(c->name, n) == 0)
            return true;
    return false;
}

Scale QualityScale(const AVCodec* c)
{
    if (!c)
        return Scale::None;
    if (NameIs(c, {"libtheora"}))
        return Scale::Theora;
    if (NameIs(c, {"libx264", "libx264rgb", "libx265", "libvpx", "libvpx-vp9", "libaom-av1", "libsvtav1"}))
        return Scale::Crf;
    // The MPEG family and Xvid take a quantiser scale.
    if (NameIs(c, {"mpeg4", "libxvid", "mpeg1video", "mpeg2video", "h263", "h263p", "flv", "wmv1", "wmv2",
                   "msmpeg4", "msmpeg4v2", "mjpeg"}))
        return Scale::QScale;
    // Encoders not named above count as Crf when their private options declare "crf". The
    // fake-object flag lets the class be searched without an encoder instance.
    if (c->priv_class && av_opt_find2(const_cast<AVClass**>(&c->priv_class), "crf", nullptr, 0,
                                      AV_OPT_SEARCH_FAKE_OBJ, nullptr))
        return Scale::Crf;
    return Scale::None;
}

std::string Number(double v)
{
    // "%g" drops trailing zeros: 23.0 becomes "23" and 23.5 stays "23.5". The text serves both
    // messages and the crf option.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

bool KeepsStatsInFile(const AVCodec* c) { return c && NameIs(c, {"libx264", "libx264rgb", "libx265"}); }

bool CheckRateControl(const EncoderOutput& o, const AVCodec* codec, std::string* error)
{
    if (o.videoRateMode < 0 || o.videoRateMode > 2) {
        *error = mt::FormatText(mt::kInvalidRateMode, o.videoRateMode);
        return false;
    }
    // Without an encoder only the mode number can be checked.
    if (!codec)
        return true;
    const RateMode mode = static_cast<RateMode>(o.videoRateMode);
    if (mode == RateMode::Quality) {
        const Scale scale = QualityScale(codec);
        if (scale == Scale::None) {
            *error = mt::FormatText(mt::kNoQualityMode, codec->name);
            return false;
        }
        const double hi = scale == Scale::Theora ? 10 : scale == Scale::QScale ? 31 : 63;
        const double lo = scale == Scale::QScale ? 1 : 0;
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(o.videoQuality >= lo && o.videoQuality <= hi)) {
            *error = mt::FormatText(mt::kInvalidQuality, Number(o.videoQuality), codec->name, Number(lo), Number(hi));
            return false;
        }
    }
    if (mode == RateMode::TwoPass) {
        if (o.videoBitrate <= 0) {
            *error = mt::kTwoPassNeedsBitRate;
            return false;
        }
        // An encoder without a statistics file passes only if it has a known quality scale; mpeg4
        // passes this way through QScale.
        if (!KeepsStatsInFile(codec) && QualityScale(codec) == Scale::None) {
            *error = mt::FormatText(mt::kNoTwoPasses, codec->name);
            return false;
        }
    }
    return true;
}

void ApplyRateControl(AVCodecContext* enc, const EncoderOutput& o, const PassSetup& pass)
{
    const RateMode mode = static_cast<RateMode>(o.videoRateMode);
    if (mode == RateMode::Quality) {
        switch (QualityScale(enc->codec)) {
        case Scale::Crf:
            av_opt_set(enc->priv_data, "crf", Number(o.videoQuality).c_str(), 0);
            // VP8 needs a cap for its constrained quality; VP9 and the others
            // run unconstrained at bit rate 0.
            if (NameIs(enc->codec, {"libvpx"}))
                enc->bit_rate = o.videoBitrate > 0 ? o.videoBitrate : 8000000;
            else
                enc->bit_rate = 0;
            break;
        case Scale::QScale:
        case Scale::Theora:
            enc->flags |= AV_CODEC_FLAG_QSCALE;
            // FF_QP2LAMBDA is 118, so quality 5 becomes 590. Adding 0.5 before the cut to int
            // rounds to nearest: 2.26 gives 266.68 and then 267.
            enc->global_quality = static_cast<int>(FF_QP2LAMBDA * o.videoQuality + 0.5);
            enc->bit_rate = 0;
            break;
        case Scale::None:
            break;
        }
        return;
    }
    // In bit rate mode, and for a task of one pass, the context keeps what the caller set.
    if (mode != RateMode::TwoPass || pass.pass == 0)
        return;
    enc->flags |= pass.pass == 1 ? AV_CODEC_FLAG_PASS1 : AV_CODEC_FLAG_PASS2;
    if (NameIs(enc->codec, {"libx264", "libx264rgb"})) {
        // Both passes name the same file: the first writes it, the second reads it.
        av_opt_set(enc->priv_data, "stats", pass.statsFile.c_str(), 0);
    } else if (NameIs(enc->codec, {"libx265"})) {
        // x265 stores its statistics only through its own parameters; the
        // file name goes quoted-free, so the private folder has a plain name.
        const std::string params = "pass=" + std::to_string(pass.pass) + ":stats=" + pass.statsFile;
        av_opt_set(enc->priv_data, "x265-params", params.c_str(), 0);
    } else if (pass.pass == 2) {
        // FFmpeg leaves stats_in to its user, so the owner of the context releases this buffer
        // with av_free. The extra byte holds the terminating zero.
        enc->stats_in = static_cast<char*>(av_malloc(pass.statsIn.size() + 1));
        if (enc->stats_in)
            std::memcpy(enc->stats_in, pass.statsIn.c_str(), pass.statsIn.size() + 1);
    }
}

StatsFolder::~StatsFolder()
{
    // An empty path means Create did not succeed, so there is nothing to remove.
    if (m_path.empty())
        return;
    // Only what the encoders wrote lives here.
    if (DIR* d = opendir(m_path.c_str())) {
        while (dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            // rmdir accepts only an empty directory, so the files go first. Only plain entries are
            // unlinked; nothing descends into subfolders.
            unlink((m_path + "/" + e->d_name).c_str());
        }
        closedir(d);
    }
    rmdir(m_path.c_str());
}

bool StatsFolder::Create(std::string* error)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    // x265 takes the name inside its parameter text, where ':' and '=' separate.
    if (base.find_first_of(":=") != std::string::npos)
        base = "/tmp";
    std::string templ = base + "/quorrel-pass-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        *error = mt::FormatText(mt::kNoStatisticsFolder, base, std::strerror(errno));
        return false;
    }
    // Set only after success, so the destructor cannot touch a folder this object did not make.
    // Call Create once per object, since one path is remembered.
    m_path = buf.data();
    return true;
}

} // namespace qm::media
