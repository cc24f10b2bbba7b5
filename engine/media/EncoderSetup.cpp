/*
 * Turns the options of one output into a plan that a conversion can follow, refusing what cannot
 * work before the run begins. PrepareOutput leads: it picks the container from the extension, then
 * the encoders, checks the figures, and tries the preset and further options on throw-away
 * contexts. The order matters, since later checks read the container and encoders already stored
 * in the plan. The first problem found ends the work with its reason in the error text, leaving
 * the plan partly filled. Helpers that choose streams, match subtitle codecs and compare paths can
 * also be called on their own.
 */
#include "engine/MediaTexts.h"
#include "engine/media/EncoderSetup.h"
#include "engine/media/OutputFile.h"

#include "engine/media/RateControl.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libavutil/rational.h>
}

namespace mt = qm::mediatext;

namespace qm::media {

// Gives the text for a library error code. av_strerror writes a generic message for codes it does
// not know, so the result is usable for those too.
std::string AvErrorText(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

namespace {

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII can have in a plain char.
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the extension without its dot and with its case unchanged: "clip.tar.MKV" gives "MKV". It
// is empty when the name has no dot or ends in one.
std::string ExtensionOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "/a.b/clip" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

// The built-in vorbis and opus encoders are experimental; a name or a codec id
// that leads there is served by a regular encoder of the same format instead.
const AVCodec* RegularEncoderFor(const AVCodec* codec)
{
    // A null codec is passed through, so the result of a failed search can be handed in directly.
    if (!codec || !(codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
        return codec;
    void* it = nullptr;
    while (const AVCodec* c = av_codec_iterate(&it))
        if (av_codec_is_encoder(c) && c->id == codec->id && !(c->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
            return c;
    // No regular encoder of this format is built in, so the experimental one is kept.
    return codec;
}

const AVCodec* FindEncoder(const std::string& name)
{
    // An exact encoder name such as "libx264" wins; the text is tried as a format name only when
    // no encoder has it.
    if (const AVCodec* c = avcodec_find_encoder_by_name(name.c_str()))
        return c;
    // A format name ("h264", "mp3") stands for its encoder.
    if (const AVCodecDescriptor* d = avcodec_descriptor_get_by_name(name.c_str()))
        return RegularEncoderFor(avcodec_find_encoder(d->id));
    return nullptr;
}

// The encoder a task names for one kind of stream; nullptr with the reason
// when there is no encoder of that kind by that name.
const AVCodec* NamedEncoder(const std::string& name, AVMediaType type, const char* unknownText, std::string* error)
{
    // The type is checked as well, so a sound encoder named for the video stream is refused like
    // an unknown name.
    const AVCodec* c = FindEncoder(name);
    if (!c || c->type != type) {
        *error = mt::FormatText(unknownText, name);
        return nullptr;
    }
    return c;
}

// False with the reason when the container cannot hold what `codec` writes.
bool ContainerHolds(const AVOutputFormat* muxer, const AVCodec* codec, const char* cannotHoldText, std::string* error)
{
    // The query answers 0 for a definite no and a negative code when the muxer cannot tell. Only
    // the definite no refuses the codec, and a null codec passes.
    if (codec && avformat_query_codec(muxer, codec->id, FF_COMPLIANCE_NORMAL) == 0) {
        *error = mt::FormatText(cannotHoldText, muxer->name, codec->name);
        return false;
    }
    return true;
}

// Tells whether a container gets a picture stream when no video encoder was named. Expects the
// extension in lower case without a dot, as PrepareOutput prepares it.
bool DefaultVideoAllowed(const AVOutputFormat* muxer, const std::string& ext)
{
    // The muxer alone cannot decide this: those behind m4a and wma also serve files with video and
    // have a default video codec.
    static const char* soundOnly[] = {"m4a", "m4b", "mp3", "wav", "aac", "ac3", "flac", "oga", "opus", "wma", "mp2"};
    for (const char* e : soundOnly)
        if (ext == e)
            return false;
    // A still-picture codec as the default means that the container takes cover art, not a video
    // track.
    switch (muxer->video_codec) {
    case AV_CODEC_ID_NONE:
    case AV_CODEC_ID_PNG:
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_BMP:
        return false;
    default:
        return true;
    }
}

// "-name value" pairs; see EncoderApi.h.
bool ParseExtOptions(const std::string& text, std::vector<ExtOption>* out, std::string* error)
{
    // Words are split at white space, so a value cannot contain any. "-crf 23 -b:a 128k" gives
    // crf=23 without a target and b=128k for the sound encoder.
    std::istringstream in(text);
    std::string name;
    while (in >> name) {
        if (name.size() < 2 || name[0] != '-') {
            *error = mt::FormatText(mt::kFurtherOptionExpected, name);
            return false;
        }
        std::string value;
        // The next word is taken as the value whatever it looks like, which lets negative numbers
        // such as "-1" through.
        if (!(in >> value)) {
            *error = mt::FormatText(mt::kFurtherOptionNoValue, name);
            return false;
        }
        ExtOption o;
        o.name = name.substr(1);
        o.value = value;
        // The name is cut at its first colon and the rest must be exactly "v" or "a", so "-b:v:0"
        // is refused.
        const auto colon = o.name.find(':');
        if (colon != std::string::npos) {
            const std::string streamKind = o.name.substr(colon + 1);
            o.name.resize(colon);
            if (streamKind == "v")
                o.target = 'v';
            else if (streamKind == "a")
                o.target = 'a';
            else {
                *error = mt::FormatText(mt::kFurtherOptionStream, name);
                return false;
            }
        }
        // "-:v" passes the length check above but has no name left once the suffix is cut off.
        if (o.name.empty()) {
            *error = mt::FormatText(mt::kFurtherOptionInvalid, name);
            return false;
        }
        out->push_back(o);
    }
    return true;
}

// Tries each further option on throw-away contexts of the chosen encoders and
// muxer, to refuse unknown names and bad values now rather than mid-run.
bool ResolveExtOptions(OutputPlan* plan, std::string* error)
{
    // Without an encoder the context stays null, and the candidate is skipped below.
    AVCodecContext* v = plan->videoCodec ? avcodec_alloc_context3(plan->videoCodec) : nullptr;
    AVCodecContext* a = plan->audioCodec ? avcodec_alloc_context3(plan->audioCodec) : nullptr;
    AVFormatContext* m = nullptr;
    avformat_alloc_output_context2(&m, plan->muxer, nullptr, nullptr);
    bool ok = true;
    for (ExtOption& o : plan->ext) {
        if (o.name == "q" || o.name == "qscale") { // the quantiser scale, video only
            char* end = nullptr;
            const double q = strtod(o.value.c_str(), &end);
            // A non-zero *end means that text follows the number, as in "5x". Both that and a
            // scale of zero or less are refused, as is an output without a video encoder.
            if (!v || o.target == 'a' || *end || q <= 0) {
                *error = mt::FormatText(mt::kFurtherOptionNeedsVideo, o.name);
                ok = false;
                break;
            }
            o.name = "qscale";
            o.target = 'v';
            // The scale is only recorded under one name for the video stream; it is not tried on
            // the contexts.
            continue;
        }
        // The order decides who gets an option without a suffix: the first of video, audio and
        // muxer to know the name. A plain "b" goes to the video encoder when there is one.
        struct Candidate {
            char target;
            void* obj;
        } candidates[] = {{'v', v}, {'a', a}, {'m', m}};
        int lastError = AVERROR_OPTION_NOT_FOUND;
        char found = 0;
        for (const Candidate& c : candidates) {
            // An option with a suffix is tried on its own encoder alone, so it cannot reach the
            // muxer.
            if (!c.obj || (o.target && o.target != c.target))
                continue;
            // Searching the children also reaches the encoder's private options, not just the
            // general ones.
            lastError = av_opt_set(c.obj, o.name.c_str(), o.value.c_str(), AV_OPT_SEARCH_CHILDREN);
            // Any other answer, even an error, means that the name is known here. A bad value is
            // then reported rather than tried on the next candidate.
            if (lastError != AVERROR_OPTION_NOT_FOUND) {
                found = c.target;
                break;
            }
        }
        if (!found) {
            *error = mt::FormatText(mt::kFurtherOptionUnknown, o.name);
            ok = false;
            break;
        }
        if (lastError < 0) {
            *error = mt::FormatText(mt::kFurtherOptionBadValue, o.value, o.name, AvErrorText(lastError));
            ok = false;
            break;
        }
        // The owner is stored in the plan, so the option need not be searched for again.
        o.target = found;
    }
    // The loop leaves by break instead of returning, so that all three contexts are freed on every
    // path. Freeing a null one does nothing.
    avcodec_free_context(&v);
    avcodec_free_context(&a);
    avformat_free_context(m);
    return ok;
}

// Gives one absolute spelling for a path, including that of a file yet to be written. realpath
// fails on a missing file, so then its folder is resolved and the name is put back.
std::string Canonical(const std::string& path)
{
    if (char* r = realpath(path.c_str(), nullptr)) {
        std::string s = r;
        free(r);
        return s;
    }
    const auto slash = path.find_last_of('/');
    // A bare name lies in the current folder, and a name directly under the root has "/" as its
    // folder.
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (char* r = realpath(dir.c_str(), nullptr)) {
        std::string s = r;
        free(r);
        return s + (s == "/" ? "" : "/") + base;
    }
    // The folder does not resolve either, so the text is compared as it was given.
    return path;
}

bool IsMuxer(const AVOutputFormat* muxer, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(muxer->name, n) == 0)
            return true;
    return false;
}

// The ipod muxer, which serves m4a, is not listed, so such an output gets a single sound track.
bool CarriesSeveralSoundTracks(const AVOutputFormat* muxer)
{
    return IsMuxer(muxer, {"matroska", "webm", "mp4", "mov"});
}

bool CarriesChapters(const AVOutputFormat* muxer)
{
    return IsMuxer(muxer, {"matroska", "webm", "mp4", "mov", "ipod", "mp3", "ogg", "oga", "flac"});
}

bool TextSubtitle(int codecId)
{
    const AVCodecDescriptor* d = avcodec_descriptor_get(static_cast<AVCodecID>(codecId));
    // An id without a descriptor counts as not being text.
    return d && (d->props & AV_CODEC_PROP_TEXT_SUB);
}

// One count's note: the singular's template has no number, the plural's takes
// the count first.
std::string Counted(int n, const char* one, const char* many, const std::string& container = {})
{
    return n == 1 ? mt::FormatText(one, container) : mt::FormatText(many, n, container);
}

// What of the first input the output leaves out, each with its reason.
std::vector<std::string> LeftOut(const EncoderOutput& o, const InputInfo& in, const OutputPlan& plan,
                                 const std::string& ext)
{
    std::string container = ext;
    for (char& c : container)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> notes;
    const int tracks = in.soundTracks;
    // One track is always kept, so with three tracks the note speaks of two left out of three. The
    // container's limit is tested first because no option could lift it.
    if (plan.audioCodec && tracks > 1) {
        if (!CarriesSeveralSoundTracks(plan.muxer))
            notes.push_back(mt::FormatText(mt::kSoundTracksOneCarried, tracks - 1, tracks, container));
        else if (o.join && o.allSoundTracks)
            notes.push_back(mt::FormatText(mt::kSoundTracksMerge, tracks - 1, tracks));
        else if (!o.allSoundTracks)
            notes.push_back(mt::FormatText(mt::kSoundTracksChosen, tracks - 1, tracks));
    }
    // A subtitle is lost when inputs are joined, when the output has no video, or when the
    // container has no codec for it. Bitmap ones are counted apart to choose the reason below.
    if (o.keepSubtitles && !in.subtitles.empty()) {
        int lost = 0, lostBitmap = 0;
        for (const SubtitleBrief& sub : in.subtitles)
            if (o.join || !plan.videoCodec || SubtitleCodecFor(plan.muxer, sub.codecId) == 0) {
                ++lost;
                lostBitmap += sub.bitmap ? 1 : 0;
            }
        if (lost > 0) {
            // These containers take text subtitles, so if everything lost was a bitmap, that is
            // the reason to give. Missing video and joining are named before it, as they rule out
            // all subtitles.
            const bool carriesText = IsMuxer(plan.muxer, {"matroska", "webm", "mp4", "mov", "3gp"});
            if (!plan.videoCodec)
                notes.push_back(Counted(lost, mt::kSubtitleSoundFormat, mt::kSubtitlesSoundFormat));
            else if (o.join)
                notes.push_back(Counted(lost, mt::kSubtitleMerge, mt::kSubtitlesMerge));
            else if (carriesText && lostBitmap == lost)
                notes.push_back(Counted(lost, mt::kSubtitleNoBitmaps, mt::kSubtitlesNoBitmaps, container));
            else
                notes.push_back(Counted(lost, mt::kSubtitleNone, mt::kSubtitlesNone, container));
        }
    }
    if (o.keepChapters && in.chapters > 0 && !CarriesChapters(plan.muxer))
        notes.push_back(Counted(in.chapters, mt::kChapterNone, mt::kChaptersNone, container));
    return notes;
}

} // namespace

// Lists the indexes of the sound streams in file order; a position in this list is the track
// number used by ChosenSoundStream.
std::vector<int> SoundStreams(const AVFormatContext* ic)
{
    std::vector<int> out;
    for (unsigned i = 0; i < ic->nb_streams; ++i)
        if (ic->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            out.push_back(static_cast<int>(i));
    return out;
}

// Picks the stream index for a track number counted among the sound streams alone. In a file of
// one video and two sound streams, track 1 is stream 2.
int ChosenSoundStream(const AVFormatContext* ic, int track)
{
    const std::vector<int> sounds = SoundStreams(ic);
    if (sounds.empty())
        return -1;
    // A track beyond the last gives -1 and does not fall back to another. A negative number asks
    // for the default track, or the first if none is marked.
    if (track >= 0)
        return track < static_cast<int>(sounds.size()) ? sounds[track] : -1;
    for (int i : sounds)
        if (ic->streams[i]->disposition & AV_DISPOSITION_DEFAULT)
            return i;
    return sounds.front();
}

// Gives the codec a subtitle must have in this container, or 0 when it cannot be carried. A result
// equal to codecId means that the format can stay as it is.
int SubtitleCodecFor(const AVOutputFormat* muxer, int codecId)
{
    const bool text = TextSubtitle(codecId);
    if (IsMuxer(muxer, {"matroska"})) {
        // Matroska keeps any subtitle format it surely holds, bitmaps included. Other text formats
        // are turned into SubRip.
        if (avformat_query_codec(muxer, static_cast<AVCodecID>(codecId), FF_COMPLIANCE_NORMAL) == 1)
            return codecId;
        return text ? AV_CODEC_ID_SUBRIP : 0;
    }
    // The remaining containers are offered text only, each in its own single format.
    if (!text)
        return 0;
    if (IsMuxer(muxer, {"webm"}))
        return AV_CODEC_ID_WEBVTT;
    if (IsMuxer(muxer, {"mp4", "mov", "3gp"}))
        return AV_CODEC_ID_MOV_TEXT;
    return 0;
}

bool SamePath(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    // When both files exist, device and inode decide, so links to one file count as the same.
    // Names are compared only if at least one cannot be examined.
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return Canonical(a) == Canonical(b);
}

// Finds the container for an extension given in any case, with or without a dot, so ".MKV" and
// "mkv" are equal. Returns nullptr for an empty or unknown one.
const AVOutputFormat* MuxerForExtension(const std::string& extText)
{
    std::string ext = Lower(extText);
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    if (ext.empty())
        return nullptr;
    // These extensions are tied to a muxer by name instead of being left to the library's guess.
    static const struct {
        const char* ext;
        const char* muxer;
    } fixed[] = {{"mkv", "matroska"}, {"m4a", "ipod"}, {"wmv", "asf"},
                 {"mpg", "mpeg"},     {"vob", "vob"},  {"ts", "mpegts"}};
    for (const auto& f : fixed)
        if (ext == f.ext)
            return av_guess_format(f.muxer, nullptr, nullptr);
    // The guess works on a file name, so one is made up; no such file is opened.
    const std::string probe = "file." + ext;
    return av_guess_format(nullptr, probe.c_str(), nullptr);
}

// Checks all options of one output and fills the plan from a clean state. On false the plan may be
// half filled and must not be used; the reason is in *error.
bool PrepareOutput(const EncoderOutput& o, const std::vector<InputInfo>& inputs, OutputPlan* plan,
                   std::string* error)
{
    *plan = OutputPlan{};
    plan->options = o;
    if (o.fileName.empty()) {
        *error = mt::kNoOutputFileName;
        return false;
    }
    if (inputs.empty()) {
        *error = mt::kTaskHasNoInput;
        return false;
    }
    // Without overwrite an output never replaces a file, its source included:
    // it takes the next free name. Replacing its own source is refused.
    if (o.overwrite)
        for (const InputInfo& in : inputs)
            if (SamePath(in.options.fileName, o.fileName) ||
                SamePath(in.options.fileName, FittedName(o.fileName, 1, NameMaxOf(o.fileName)))) {
                *error = mt::FormatText(mt::kOutputIsInputOfTask, o.fileName);
                return false;
            }
    // An extension given on its own takes precedence over the one in the file name, which then
    // need not match the container.
    std::string ext = o.fileExt.empty() ? ExtensionOf(o.fileName) : o.fileExt;
    plan->muxer = MuxerForExtension(ext);
    if (!plan->muxer) {
        *error = mt::FormatText(mt::kNoContainerForExtension, ext);
        return false;
    }
    // MuxerForExtension normalises its own copy, so the same is done here for DefaultVideoAllowed
    // and for the notes.
    ext = Lower(ext);
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);

    const bool useAllInputs = o.join;
    bool anyVideo = false, anyAudio = false;
    // Without a join only the first input decides which kinds of stream the output can have.
    for (size_t i = 0; i < inputs.size() && (useAllInputs || i == 0); ++i) {
        anyVideo = anyVideo || inputs[i].hasVideo;
        anyAudio = anyAudio || inputs[i].hasAudio;
    }

    // Video encoder
    if (!o.disableVideo) {
        if (!o.videoCodec.empty()) {
            plan->videoCodec = NamedEncoder(o.videoCodec, AVMEDIA_TYPE_VIDEO, mt::kUnknownVideoEncoder, error);
            if (!plan->videoCodec)
                return false;
        } else if (DefaultVideoAllowed(plan->muxer, ext)) {
            plan->videoCodec = RegularEncoderFor(avcodec_find_encoder(plan->muxer->video_codec));
        }
        // The container check comes before the encoder is dropped for lack of a picture, so an
        // unsuitable choice is refused even for input that holds sound alone.
        if (!ContainerHolds(plan->muxer, plan->videoCodec, mt::kContainerCannotHoldVideo, error))
            return false;
        if (!anyVideo)
            plan->videoCodec = nullptr;
    }
    // Audio encoder
    if (!o.disableAudio) {
        if (!o.audioCodec.empty()) {
            plan->audioCodec = NamedEncoder(o.audioCodec, AVMEDIA_TYPE_AUDIO, mt::kUnknownAudioEncoder, error);
            if (!plan->audioCodec)
                return false;
        } else if (plan->muxer->audio_codec != AV_CODEC_ID_NONE) {
            plan->audioCodec = RegularEncoderFor(avcodec_find_encoder(plan->muxer->audio_codec));
            // The container's default encoder may not be built into the library; AAC then stands
            // in where the container surely holds it.
            if (!plan->audioCodec && avformat_query_codec(plan->muxer, AV_CODEC_ID_AAC, FF_COMPLIANCE_NORMAL) == 1)
                plan->audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        }
        if (!ContainerHolds(plan->muxer, plan->audioCodec, mt::kContainerCannotHoldSound, error))
            return false;
        if (!anyAudio)
            plan->audioCodec = nullptr;
    }
    // This can follow from the options, the container or the inputs, so it is tested once both
    // encoders are settled.
    if (!plan->videoCodec && !plan->audioCodec) {
        *error = mt::kOutputWouldHoldNoStream;
        return false;
    }

    // Numbers and texts
    if (o.audioChannels == 0 || o.audioChannels < -1 || o.audioChannels > 8) {
        *error = mt::FormatText(mt::kInvalidChannels, o.audioChannels);
        return false;
    }
    if (o.audioSampleRate == 0 || o.audioSampleRate < -1) {
        *error = mt::FormatText(mt::kInvalidSampleRate, o.audioSampleRate);
        return false;
    }
    // The list ends with a zero, and a null list means that the encoder declares no limits. A rate
    // of -1 is not compared with it.
    if (plan->audioCodec && o.audioSampleRate > 0 && plan->audioCodec->supported_samplerates) {
        bool ok = false;
        for (const int* r = plan->audioCodec->supported_samplerates; *r; ++r)
            ok = ok || *r == o.audioSampleRate;
        if (!ok) {
            *error = mt::FormatText(mt::kEncoderSampleRate, plan->audioCodec->name, o.audioSampleRate);
            return false;
        }
    }
    if (o.audioBitrate == 0 || o.audioBitrate < -1 || o.videoBitrate == 0 || o.videoBitrate < -1) {
        *error = mt::kInvalidBitRate;
        return false;
    }
    if (o.frameRate) {
        if (!o.frameRate->valid()) {
            *error = mt::FormatText(mt::kInvalidFrameRate, o.frameRate->text());
            return false;
        }
        plan->frameRate = AVRational{o.frameRate->num, o.frameRate->den};
    }
    if (o.frameSize) {
        if (!o.frameSize->valid()) {
            *error = mt::FormatText(mt::kInvalidFrameSize, o.frameSize->text());
            return false;
        }
        plan->width = o.frameSize->width;
        plan->height = o.frameSize->height;
    }
    if (!o.frameAspect.valid()) {
        *error = mt::FormatText(mt::kInvalidDisplayAspect, o.frameAspect.text());
        return false;
    }
    // A ratio such as 1920:1080 is stored as 16:9. Any other kind leaves the aspect as the reset
    // plan had it.
    if (o.frameAspect.kind == DisplayAspect::Kind::SquarePixels)
        plan->squarePixels = true;
    else if (o.frameAspect.kind == DisplayAspect::Kind::Ratio)
        // In lowest terms, as the container's aspect fields keep it.
        av_reduce(&plan->displayAspect.num, &plan->displayAspect.den, o.frameAspect.num, o.frameAspect.den, 255);
    if (!o.videoTag.empty()) {
        if (o.videoTag.size() != 4) {
            *error = mt::FormatText(mt::kInvalidVideoTag, o.videoTag);
            return false;
        }
        const auto* t = reinterpret_cast<const unsigned char*>(o.videoTag.data());
        // MKTAG puts the first character in the lowest byte, the order in which libavformat's tag
        // tables keep their codes.
        plan->videoTag = MKTAG(t[0], t[1], t[2], t[3]);
        // The tag must stand for the chosen codec in the muxer's own tables. A muxer without
        // tables accepts any four characters.
        if (plan->videoCodec && plan->muxer->codec_tag &&
            av_codec_get_id(plan->muxer->codec_tag, plan->videoTag) != plan->videoCodec->id) {
            *error = mt::FormatText(mt::kVideoTagUnusable, o.videoTag, plan->videoCodec->name, plan->muxer->name);
            return false;
        }
    }
    if (!o.videoPreset.empty() && plan->videoCodec) {
        std::string p = o.videoPreset;
        // A preset may carry its encoder's name in front: "libx264-slow" is read as "slow" when
        // libx264 was chosen.
        const std::string prefix = std::string(plan->videoCodec->name) + "-";
        if (p.rfind(prefix, 0) == 0)
            p = p.substr(prefix.size());
        // "default" leaves the plan's preset empty, so nothing is set on the encoder.
        if (p != "default") {
            AVCodecContext* c = avcodec_alloc_context3(plan->videoCodec);
            int r = c ? av_opt_set(c->priv_data, "preset", p.c_str(), 0) : AVERROR(ENOMEM);
            avcodec_free_context(&c);
            // x264 and x265 take any text here and fail only when opened.
            static const char* x26xPresets[] = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                                "medium",    "slow",      "slower",   "veryslow", "placebo"};
            const std::string codecName = plan->videoCodec->name;
            if (r >= 0 && (codecName == "libx264" || codecName == "libx265")) {
                // The name counts as bad until it is found in the list, because the library's own
                // answer says nothing for these two encoders.
                r = AVERROR(EINVAL);
                for (const char* known : x26xPresets)
                    if (p == known)
                        r = 0;
            }
            if (r < 0) {
                *error = mt::FormatText(mt::kUnknownVideoPreset, o.videoPreset);
                return false;
            }
            plan->preset = p;
        }
    }
    if (!CheckRateControl(o, plan->videoCodec, error))
        return false;
    // Parsing must come first, as it fills the list that is then resolved, and the encoders must
    // be final because the options are tried on them.
    if (!ParseExtOptions(o.extOptions, &plan->ext, error) || !ResolveExtOptions(plan, error))
        return false;

    // A join of one input reads it as a plain task does.
    const bool joined = o.join && inputs.size() >= 2;
    // Every condition must hold, so a wish the container cannot meet is dropped here without an
    // error; LeftOut words the note for it.
    plan->allSoundTracks = o.allSoundTracks && !joined && plan->audioCodec && CarriesSeveralSoundTracks(plan->muxer);
    plan->subtitles = o.keepSubtitles && !joined && plan->videoCodec;
    plan->chapters = o.keepChapters && CarriesChapters(plan->muxer);
    plan->tags = o.keepTags;
    // The notes are made from a copy whose join flag holds what will really happen. Otherwise a
    // join of one input would report subtitles as lost although the plan keeps them.
    EncoderOutput asRead = o;
    asRead.join = joined;
    plan->notes = LeftOut(asRead, inputs.front(), *plan, ext);
    return true;
}

} // namespace qm::media
