#pragma once
// What the engine decides about a source's pictures on its own, around the
// caller's filter chain: fields, the display matrix, levels and pixel formats
// devices read, and the H.264 level that holds an output.

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixfmt.h>
}

namespace qm::media {

bool Interlaced(AVFieldOrder order);

// The stream's display matrix, or nullptr.
const std::int32_t* DisplayMatrix(const AVStream* st);

bool FullRangeFormat(AVPixelFormat f);
bool RgbFormat(AVPixelFormat f);

// Pictures whose levels span 0-255: they need a step to the limited levels
// device encoders are read with.
bool FullRangeYuv(AVPixelFormat f, AVColorRange range);

// The limited-range twin of a full-range ("yuvj") format; any other as it is.
AVPixelFormat LimitedRangeFormat(AVPixelFormat f);

// Players and devices decode 8-bit 4:2:0: every encoder that can write it does.
AVPixelFormat DevicePixelFormat(const AVCodec* codec, AVPixelFormat source);

// The lowest H.264 level (3.0 at least, which every phone plays) whose picture
// size, macroblock rate and bit rate hold the output; nullptr beyond them all.
const char* H264Level(int width, int height, AVRational rate, std::int64_t bitRate);

// Pictures kept as fields are marked with their order for the encoder.
void MarkFields(AVFrame* frame, bool keep, AVFieldOrder order);

} // namespace qm::media
