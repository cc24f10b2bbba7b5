#pragma once
// The program's two picture adjustment filters, "nativeeq" (brightness and
// contrast on the luma plane) and "nativehue" (hue and saturation on the chroma
// planes). Both work in place on planar 8-bit YUV pictures, band by band, in
// fixed-point integer arithmetic. The engine runs them through their descriptors
// (filters/NativeFilterApi.h); this side links no FFmpeg library.

#include "filters/NativeFilterApi.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// Adds the filter's descriptor to the engine's registry of native filters. When
// the engine is not loaded yet the descriptor is kept and handed over by
// RegisterNativeFiltersWith. Calling them again is harmless: the engine keeps one.
void RegisterEqFilter();
void RegisterHueFilter();

// Hands every filter registered so far, and every live value, to a freshly
// loaded engine; later registrations go straight to it. The engine loader calls
// this once after a successful load.
// The engine's registration entry points; empty ones drop registrations.
struct FilterRegistrySink {
    void (*registerNativeFilter)(const qm::NativeFilterDescriptor* descriptor) = nullptr;
    void (*registerLiveValue)(const qm::LiveValue* address) = nullptr;
    void (*unregisterLiveValue)(const qm::LiveValue* address) = nullptr;
};
void RegisterNativeFiltersWith(const FilterRegistrySink& engine);

// Marks a value of the program as live: a filter's parameter text may name it by
// address (see the reference fields below). It must stay alive as long as any
// filter made while it was registered runs (filters/LivePictureValues.h);
// unregistering refuses it to later filters.
void RegisterFilterLiveValue(qm::LiveValue* address);
void UnregisterFilterLiveValue(qm::LiveValue* address);

namespace qm::filters {

// The accepted pixel formats (AVPixelFormat codes), in this order: yuv420p,
// yuv422p, yuv444p, yuv410p, yuv411p, yuv440p, yuvj420p, yuvj422p, yuvj444p, yuvj440p.
extern const int PlanarYuvFormats[10];
constexpr int kPlanarYuvFormatCount = 10;

// Base-2 logarithms of the chroma subsampling of one of PlanarYuvFormats; false
// for any other format.
bool ChromaShifts(int pixelFormat, int* shiftX, int* shiftY);

constexpr int kMinValue = -100;
constexpr int kMaxValue = 100;

// Brightness b and contrast c (-100..100) applied to rows y .. y+h-1 of a luma plane.
void AdjustLumaRows(std::uint8_t* luma, int linesize, int width, int y, int h, int brightness, int contrast);

// Hue a and saturation s (-100..100) applied to the chroma rows under luma rows
// y .. y+h-1 of the two chroma planes; width is the luma width.
void AdjustChromaRows(std::uint8_t* u, int linesizeU, std::uint8_t* v, int linesizeV, int width, int y, int h,
                      int shiftX, int shiftY, int hue, int saturation);

// The same, reading the rows from src and writing them to dst (src may equal dst).
void AdjustLumaRowsFrom(const std::uint8_t* src, int srcLinesize, std::uint8_t* dst, int dstLinesize, int width,
                        int y, int h, int brightness, int contrast);
void AdjustChromaRowsFrom(const std::uint8_t* const src[2], const int srcLinesizes[2], std::uint8_t* const dst[2],
                          const int dstLinesizes[2], int width, int y, int h, int shiftX, int shiftY, int hue,
                          int saturation);

// Per-slice factors, exposed for the tests and the benchmark.
struct LumaFactors {
    int k;
    int d;
};
LumaFactors ComputeLumaFactors(int brightness, int contrast);
struct ChromaFactors {
    int c;
    int s;
};
ChromaFactors ComputeChromaFactors(int hue, int saturation);

// Which kernel the arithmetic uses on this machine ("avx2", "sse2", "scalar").
const char* KernelName();
// Forces the portable kernel (for the tests comparing kernels); false restores the best.
void ForceScalarKernel(bool on);

// The parameter text cut into its four fields, trimmed.
struct ParamFields {
    std::string value1, value2, ref1, ref2;
};
ParamFields SplitParamFields(const std::string& text);

// Per-instance state. Each value in force sits behind a reference that points
// at the instance's own storage or at a registered live value; the logged pair
// is what the last debug line reported.
struct EqFilterState {
    qm::LiveValue* brightnessRef = nullptr;
    qm::LiveValue* contrastRef = nullptr;
    qm::LiveValue ownBrightness{0};
    qm::LiveValue ownContrast{0};
    std::int32_t loggedBrightness = 0;
    std::int32_t loggedContrast = 0;
    qm::NativeFilterLog log = nullptr;
    void* logUser = nullptr;
    std::mutex logLock; // bands of one picture may run on two threads
};

struct HueFilterState {
    qm::LiveValue* hueRef = nullptr;
    qm::LiveValue* saturationRef = nullptr;
    qm::LiveValue ownHue{0};
    qm::LiveValue ownSaturation{0};
    std::int32_t loggedHue = 0;
    std::int32_t loggedSaturation = 0;
    std::int32_t chromaShiftX = 1;
    std::int32_t chromaShiftY = 1;
    qm::NativeFilterLog log = nullptr;
    void* logUser = nullptr;
    std::mutex logLock;
};

// Creation: parses the parameter text (nullptr or "" for none). Returns false
// with a readable message when a field is not a whole number or a reference
// names anything but a registered live value.
bool EqFilterInit(EqFilterState& state, const char* args, qm::NativeFilterLog log, void* logUser,
                  qm::LiveValueCheck isLiveValue, std::string* error);
bool HueFilterInit(HueFilterState& state, const char* args, qm::NativeFilterLog log, void* logUser,
                   qm::LiveValueCheck isLiveValue, std::string* error);
// Link configuration: the chroma shifts of the agreed format.
bool HueConfigInput(HueFilterState& state, int pixelFormat);

// One slice: luma rows y .. y+h-1 of the picture.
void EqFilterSlice(EqFilterState& state, std::uint8_t* const planes[4], const int linesizes[4], int width,
                   int y, int h);
void HueFilterSlice(HueFilterState& state, std::uint8_t* const planes[4], const int linesizes[4], int width,
                    int y, int h);

// The same slices reading the planes they change from src and writing them to
// dst: a shared picture is adjusted into a copy in one pass over its rows.
void EqFilterSliceFrom(EqFilterState& state, const std::uint8_t* const src[4], const int srcLinesizes[4],
                       std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int y, int h);
void HueFilterSliceFrom(HueFilterState& state, const std::uint8_t* const src[4], const int srcLinesizes[4],
                        std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int y, int h);

const qm::NativeFilterDescriptor& EqFilterDescriptor();
const qm::NativeFilterDescriptor& HueFilterDescriptor();

} // namespace qm::filters
