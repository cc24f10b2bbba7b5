/*
 * Opens a local media file through libavformat and turns a failure into text for the user. Open
 * checks the path with stat, passes it to OpenLocalInput and then runs the stream analysis;
 * meanwhile FFmpeg polls Interrupt, which reads the abort flag and the deadline that Open sets.
 * Each failure ends in one lambda that stores the text and calls Close, so no half-open context
 * stays behind. Where a libavformat call fails, WithDetail adds the message the log callback kept
 * for this thread.
 */
#include <cstdint>

#include "engine/MediaTexts.h"
#include "engine/media/InputFile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/time.h>
}

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace mt = qm::mediatext;

namespace qm::media {

std::string ErrorText(int averror)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(averror, buf, sizeof buf) < 0)
        return "error " + std::to_string(averror);
    return buf;
}

InputFile::InputFile() = default;
InputFile::~InputFile() { Close(); }

// Leaves m_abort as it is, so an Abort made earlier still stops the next Open until ClearAbort is
// called.
void InputFile::Close()
{
    if (m_ctx)
        avformat_close_input(&m_ctx);
    m_ctx = nullptr;
    m_deadline.store(0);
}

int OpenLocalInput(AVFormatContext** ctx, const std::string& path, const AVInputFormat* format, AVDictionary* options)
{
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // A file named "take:2.mkv" becomes "file:take:2.mkv", so "take" is not looked up as a
    // protocol.
    const std::string url = "file:" + path;
    const int rc = avformat_open_input(ctx, url.c_str(), format, &options);
    // avformat_open_input leaves the options it did not use in the dictionary; they are freed here
    // on success and on failure.
    av_dict_free(&options);
    return rc;
}

int InputFile::Interrupt(void* opaque)
{
    auto* self = static_cast<InputFile*>(opaque);
    if (self->m_abort.load())
        return 1;
    // A nonzero result makes the blocking FFmpeg call give up with AVERROR_EXIT, for an abort and
    // a passed deadline alike.
    const std::int64_t deadline = self->m_deadline.load();
    return deadline != 0 && av_gettime_relative() > deadline ? 1 : 0;
}

// The length of a file from its first frame; -1 when unknown. Matroska's
// duration is the time its last frame ends, counted from timestamp 0.
std::int64_t ContentLength(const AVFormatContext* ic)
{
    if (ic->duration == AV_NOPTS_VALUE || ic->duration <= 0)
        return -1;
    const std::int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
    // With a start of 2 s and a duration of 12 s, Matroska gives 10 s and other formats give 12 s.
    if (std::string(ic->iformat->name).rfind("matroska", 0) == 0 && start > 0)
        return ic->duration > start ? ic->duration - start : -1;
    return ic->duration;
}

namespace {
std::string WithDetail(std::string reason)
{
    std::string detail = TakeLastLogError();
    // The code given with a refused picture size names no cause a user knows.
    unsigned w = 0, h = 0;
    if (std::sscanf(detail.c_str(), "Picture size %ux%u is invalid", &w, &h) == 2)
        return mt::FormatText(mt::kPictureTooLarge, w, h);
    if (!detail.empty() && detail != reason)
        reason += " (" + detail + ")";
    return reason;
}
} // namespace

bool InputFile::Open(const std::string& path, const std::string& formatName, std::string* error,
                     std::int64_t probeLimitUs)
{
    Close();
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        Close();
        return false;
    };
    if (path.empty())
        return fail(mt::kNoFileName);
    const auto cannotRead = [&path](const std::string& why) { return mt::FormatText(mt::kCannotReadFile, path, why); };

    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return fail(cannotRead(std::strerror(errno)));
    if (S_ISDIR(st.st_mode))
        return fail(cannotRead(mt::kIsFolderNotMedia));
    // A pipe or device could block the probe forever.
    if (!S_ISREG(st.st_mode))
        return fail(cannotRead(mt::kNotRegularFile));
    if (st.st_size == 0)
        return fail(cannotRead(mt::kFileEmpty));

    const AVInputFormat* forced = nullptr;
    if (!formatName.empty()) {
        forced = av_find_input_format(formatName.c_str());
        if (!forced)
            return fail(cannotRead(mt::FormatText(mt::kUnknownInputFormatLower, formatName)));
    }

    // Allocated here, not by avformat_open_input, because the interrupt callback must be in place
    // before the first read.
    m_ctx = avformat_alloc_context();
    if (!m_ctx)
        return fail(cannotRead(ErrorText(AVERROR(ENOMEM))));
    m_ctx->interrupt_callback.callback = &InputFile::Interrupt;
    m_ctx->interrupt_callback.opaque = this;
    m_deadline.store(probeLimitUs > 0 ? av_gettime_relative() + probeLimitUs : 0);

    AVDictionary* opts = nullptr;
    // How much the probe may read and how much media time it may analyse.
    av_dict_set(&opts, "probesize", "10000000", 0);
    av_dict_set(&opts, "analyzeduration", "10000000", 0);
    // Drops a message left by earlier work on this thread, so that WithDetail quotes only what
    // this open logs.
    TakeLastLogError();
    int rc = OpenLocalInput(&m_ctx, path, forced, opts);
    if (rc < 0) {
        m_ctx = nullptr; // freed by avformat_open_input
        if (rc == AVERROR_EXIT)
            return fail(cannotRead(mt::kReadingTookTooLong));
        return fail(cannotRead(WithDetail(ErrorText(rc))));
    }
    // The text-art demuxer takes any text file with a known extension; a text
    // file is no video.
    if (!forced && m_ctx->iformat && std::strcmp(m_ctx->iformat->name, "tty") == 0)
        return fail(cannotRead(mt::kIsTextFile));

    rc = avformat_find_stream_info(m_ctx, nullptr);
    if (rc < 0) {
        if (rc == AVERROR_EXIT)
            return fail(cannotRead(mt::kReadingTookTooLong));
        return fail(cannotRead(WithDetail(ErrorText(rc))));
    }
    // The limit covers opening only; left set, it would make later reads fail once it had passed.
    m_deadline.store(0);
    TakeLastLogError();
    return true;
}

} // namespace qm::media
