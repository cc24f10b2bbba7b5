// Parameter parsing, value forcing and logging, the slice steps, the two
// descriptors and their registration with the engine.

#include "filters/NativeFilters.h"
#include "filters/LivePictureValues.h"


extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace qm::filters {

// Both descriptors offer this list, most preferred first. A format added here also needs a case in
// ChromaShifts, or configuring a filter for it fails.
const int PlanarYuvFormats[10] = {AV_PIX_FMT_YUV420P,  AV_PIX_FMT_YUV422P,  AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUV410P,
                                  AV_PIX_FMT_YUV411P,  AV_PIX_FMT_YUV440P,  AV_PIX_FMT_YUVJ420P,
                                  AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUVJ440P};

// Gives the chroma subsampling as right shifts: 4:2:0 yields 1 and 1, so a 720x576 picture has
// 360x288 chroma planes. Either pointer may be null, and an unknown format returns false with both
// outputs untouched.
bool ChromaShifts(int pixelFormat, int* shiftX, int* shiftY)
{
    int x = 0, y = 0;
    switch (pixelFormat) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P: x = 1; y = 1; break;
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P: x = 1; y = 0; break;
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_YUVJ444P: x = 0; y = 0; break;
    case AV_PIX_FMT_YUV410P: x = 2; y = 2; break;
    case AV_PIX_FMT_YUV411P: x = 2; y = 0; break;
    case AV_PIX_FMT_YUV440P:
    case AV_PIX_FMT_YUVJ440P: x = 0; y = 1; break;
    default: return false;
    }
    if (shiftX)
        *shiftX = x;
    if (shiftY)
        *shiftY = y;
    return true;
}

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blank.
// Control characters do count as blank.
inline bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

std::string Trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    // Stopping at b keeps the range valid when the whole text is blank; the result is then empty.
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Cuts the next field from the front of rest: up to the first ":" (removed with
// it), or the whole remainder when no ":" is left.
std::string CutField(std::string& rest)
{
    const std::size_t colon = rest.find(':');
    std::string field;
    // The swap leaves rest empty, so further cuts return empty fields instead of failing. "10"
    // alone thus gives a first value and three empty fields.
    if (colon == std::string::npos) {
        field.swap(rest);
    } else {
        field = rest.substr(0, colon);
        rest.erase(0, colon + 1);
    }
    return Trimmed(field);
}

// A signed decimal integer and nothing else.
bool ParseWhole(const std::string& text, std::int64_t* out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Refuses an empty text and a lone sign.
    if (i == text.size())
        return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return false;
        const int digit = ch - '0';
        // Digits of a negative number are subtracted, so "-12" goes 0, -1, -12 and the lowest
        // 64-bit value can be parsed, though its positive counterpart does not fit. Overflow
        // returns false and leaves *out unchanged.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, negative ? -digit : digit, &value))
            return false;
    }
    *out = value;
    return true;
}

// The texts that tell the two filters apart in the shared Pair steps. debugLine is used as a
// printf format and must take exactly two ints, the first value before the second.
struct PairNames {
    const char* filter;
    const char* value1;
    const char* value2;
    const char* debugLine;
};
constexpr PairNames kEqNames{"nativeeq", "brightness", "contrast", "brightness:%d, contrast %d\n"};
constexpr PairNames kHueNames{"nativehue", "hue", "saturation", "hue:%d, saturation %d\n"};

// The fields of either state the shared steps work on.
struct PairView {
    // These are references to the state's own pointers, so assigning ref1 redirects the filter
    // itself, and a PairView passed by value still works on the same state. The view must not
    // outlive that state.
    qm::LiveValue*& ref1;
    qm::LiveValue*& ref2;
    // Values held by the instance, used while no live value is referenced.
    qm::LiveValue& own1;
    qm::LiveValue& own2;
    // The pair last reported to the log; once slices run, it is accessed under lock.
    std::int32_t& logged1;
    std::int32_t& logged2;
    qm::NativeFilterLog& log;
    void*& logUser;
    std::mutex& lock;
};

// The initialiser is positional. Swapping two members of the same type would still compile, so
// keep the order of PairView.
PairView View(EqFilterState& s)
{
    return {s.brightnessRef, s.contrastRef, s.ownBrightness, s.ownContrast, s.loggedBrightness,
            s.loggedContrast, s.log, s.logUser, s.logLock};
}
PairView View(HueFilterState& s)
{
    return {s.hueRef, s.saturationRef, s.ownHue, s.ownSaturation, s.loggedHue,
            s.loggedSaturation, s.log, s.logUser, s.logLock};
}

template <typename... Args>
void Logf(const PairView& st, int level, const char* format, Args... args)
{
    if (!st.log)
        return;
    // A local buffer lets bands on several threads format lines at once; snprintf cuts longer text
    // to fit.
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    st.log(st.logUser, level, line);
}

constexpr int kLogError = 16;
constexpr int kLogDebug = 48;

// A live value is written by the user-interface thread while slices read it; each
// stands alone (nothing else is published through it), so relaxed order serves.
inline std::int32_t LoadValue(const qm::LiveValue* ref) { return ref->load(std::memory_order_relaxed); }
inline void StoreValue(qm::LiveValue* ref, std::int32_t v) { ref->store(v, std::memory_order_relaxed); }

// Forces the value behind ref into -100..100; returns true (and logs) when it had to.
bool ForceIntoRange(const PairView& st, qm::LiveValue* ref, const char* valueName, std::int32_t* value)
{
    // Read once, so the range test and the caller's result use the same number even if the program
    // changes the value meanwhile.
    const std::int32_t found = LoadValue(ref);
    *value = found;
    if (found >= kMinValue && found <= kMaxValue)
        return false;
    const std::int32_t forced = found < kMinValue ? kMinValue : kMaxValue;
    // Writing back lets the value's owner see the limit: a found 150 becomes 100, and -300 becomes
    // -100. Later slices then find it in range and do not log it again.
    StoreValue(ref, forced);
    *value = forced;
    char format[64];
    // The format is built in two steps: this call inserts the name and turns each %%d into %d,
    // which Logf then fills with the found and forced numbers.
    std::snprintf(format, sizeof format, "Invalid %s value %%d, force to %%d\n", valueName);
    Logf(st, kLogError, format, found, forced);
    return true;
}

// Sets up either filter in a fixed order: log target, own values, numbers from the text,
// references, then range forcing. On false the state may be partly set, so the caller has to
// discard it.
bool PairInit(PairView st, const PairNames& names, const char* args, qm::NativeFilterLog log, void* logUser,
              qm::LiveValueCheck isLiveValue, std::string* error)
{
    st.log = log;
    st.logUser = logUser;
    StoreValue(&st.own1, 0);
    StoreValue(&st.own2, 0);
    // Both references start at the instance's own values, so slices can load through them without
    // a null check.
    st.ref1 = &st.own1;
    st.ref2 = &st.own2;

    // Prefixes the filter's name, as in: nativeeq: the brightness "abc" is not a whole number.
    auto fail = [&](const std::string& message) {
        if (error)
            *error = std::string(names.filter) + ": " + message;
        return false;
    };

    if (args) {
        const ParamFields f = SplitParamFields(args);
        std::int64_t n = 0;
        if (!f.value1.empty()) {
            // Parsing in 64 bits first lets 3000000000 be refused rather than wrapped. A number
            // that fits an int but exceeds the limits, such as 250, is accepted here and forced to
            // 100 further down.
            if (!ParseWhole(f.value1, &n) || n < INT32_MIN || n > INT32_MAX)
                return fail("the " + std::string(names.value1) + " \"" + f.value1 + "\" is not a whole number");
            // ref1 still points at the instance's own value here, so a number in the text cannot
            // overwrite a live value. When a reference follows, the live value replaces this
            // number.
            StoreValue(st.ref1, static_cast<std::int32_t>(n));
        }
        if (!f.value2.empty()) {
            if (!ParseWhole(f.value2, &n) || n < INT32_MIN || n > INT32_MAX)
                return fail("the " + std::string(names.value2) + " \"" + f.value2 + "\" is not a whole number");
            StoreValue(st.ref2, static_cast<std::int32_t>(n));
        }
        // A reference is honoured only when it names an int the program
        // registered as a live value, so a text can never make the filter touch
        // any other memory.
        auto takeRef = [&](const std::string& text, const char* valueName, qm::LiveValue*& ref) {
            if (text.empty())
                return true;
            std::int64_t address = 0;
            if (!ParseWhole(text, &address))
                return fail("the " + std::string(valueName) + " reference \"" + text + "\" is not a whole number");
            // Address 0 means the same as an empty field: keep the instance's own value.
            if (address == 0)
                return true;
            auto* target = reinterpret_cast<qm::LiveValue*>(static_cast<std::intptr_t>(address));
            // Without a checking function no address can be confirmed, so each nonzero reference
            // is refused. The check comes before the pointer is ever dereferenced.
            if (!isLiveValue || !isLiveValue(target))
                return fail("the " + std::string(valueName) + " reference " + text +
                            " does not name a registered live value");
            ref = target;
            return true;
        };
        if (!takeRef(f.ref1, names.value1, st.ref1) || !takeRef(f.ref2, names.value2, st.ref2))
            return false;
    }

    std::int32_t v1 = 0, v2 = 0;
    // Applies to live values as well, so creating a filter may already write a corrected number
    // back to the program.
    ForceIntoRange(st, st.ref1, names.value1, &v1);
    ForceIntoRange(st, st.ref2, names.value2, &v2);
    // No lock is needed yet, because no slice can run before creation returns. Seeding the pair
    // keeps the first slice from repeating the line below.
    st.logged1 = v1;
    st.logged2 = v2;
    Logf(st, kLogDebug, names.debugLine, v1, v2);
    return true;
}

// Steps 1 and 2 of a slice: the two values in force for this slice.
void PairSliceValues(PairView st, const PairNames& names, int* value1, int* value2)
{
    std::int32_t v1 = 0, v2 = 0;
    const bool forced1 = ForceIntoRange(st, st.ref1, names.value1, &v1);
    const bool forced2 = ForceIntoRange(st, st.ref2, names.value2, &v2);
    {
        // Bands of one picture may arrive together. The lock lets one of them report a change and
        // update the pair, so the others find it unchanged and stay silent.
        std::lock_guard<std::mutex> guard(st.lock);
        // ForceIntoRange has already logged this number, so it is noted as reported. With 10
        // logged and 150 found, the pair takes 100 and no debug line follows unless the other
        // value changed too.
        if (forced1)
            st.logged1 = v1;
        if (forced2)
            st.logged2 = v2;
        if (v1 != st.logged1 || v2 != st.logged2) {
            // The log function runs while the lock is held, so it must not run a slice of the same
            // instance.
            Logf(st, kLogDebug, names.debugLine, v1, v2);
            st.logged1 = v1;
            st.logged2 = v2;
        }
    }
    *value1 = v1;
    *value2 = v2;
}

} // namespace

// Splits value1:value2:ref1:ref2 without judging the contents. "10:-5" gives 10, -5 and two empty
// references.
ParamFields SplitParamFields(const std::string& text)
{
    std::string rest = text;
    ParamFields f;
    f.value1 = CutField(rest);
    f.value2 = CutField(rest);
    f.ref1 = CutField(rest);
    // A surplus field ends up in ref2: for "0:0:0:7:8" it is "7:8", which PairInit then refuses as
    // not a whole number.
    f.ref2 = Trimmed(rest); // the whole rest, colons included
    return f;
}

// args may be null, which leaves both values at 0; error may be null when no message is wanted.
bool EqFilterInit(EqFilterState& state, const char* args, qm::NativeFilterLog log, void* logUser,
                  qm::LiveValueCheck isLiveValue, std::string* error)
{
    return PairInit(View(state), kEqNames, args, log, logUser, isLiveValue, error);
}

bool HueFilterInit(HueFilterState& state, const char* args, qm::NativeFilterLog log, void* logUser,
                   qm::LiveValueCheck isLiveValue, std::string* error)
{
    return PairInit(View(state), kHueNames, args, log, logUser, isLiveValue, error);
}

// Must succeed before the first slice, because the slice steps use the stored shifts to find
// chroma rows. A refused format leaves the earlier shifts in place.
bool HueConfigInput(HueFilterState& state, int pixelFormat)
{
    int x = 0, y = 0;
    if (!ChromaShifts(pixelFormat, &x, &y))
        return false;
    state.chromaShiftX = x;
    state.chromaShiftY = y;
    return true;
}

void EqFilterSlice(EqFilterState& state, std::uint8_t* const planes[4], const int linesizes[4], int width, int y,
                   int h)
{
    int brightness = 0, contrast = 0;
    // Runs even when nothing will be drawn, since it also corrects and logs the values.
    PairSliceValues(View(state), kEqNames, &brightness, &contrast);
    // With both values at 0 the rows are already right in place, so they are left untouched.
    if (brightness != 0 || contrast != 0)
        AdjustLumaRows(planes[0], linesizes[0], width, y, h, brightness, contrast);
}

// y and h count luma rows here too; the stored shifts go along so that the adjusting step can
// convert them to chroma rows.
void HueFilterSlice(HueFilterState& state, std::uint8_t* const planes[4], const int linesizes[4], int width, int y,
                    int h)
{
    int hue = 0, saturation = 0;
    PairSliceValues(View(state), kHueNames, &hue, &saturation);
    if (hue != 0 || saturation != 0)
        AdjustChromaRows(planes[1], linesizes[1], planes[2], linesizes[2], width, y, h, state.chromaShiftX,
                         state.chromaShiftY, hue, saturation);
}

namespace {

void CopyRows(const std::uint8_t* src, int srcLinesize, std::uint8_t* dst, int dstLinesize, int width, int r0, int r1)
{
    // Copies row by row because the two pictures may have different line sizes. The offset is
    // computed as ptrdiff_t, so large pictures do not overflow int and negative line sizes work.
    for (int r = r0; r < r1; ++r)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(r) * dstLinesize,
                    src + static_cast<std::ptrdiff_t>(r) * srcLinesize, static_cast<std::size_t>(width));
}

} // namespace

void EqFilterSliceFrom(EqFilterState& state, const std::uint8_t* const src[4], const int srcLinesizes[4],
                       std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int y, int h)
{
    int brightness = 0, contrast = 0;
    PairSliceValues(View(state), kEqNames, &brightness, &contrast);
    // Unlike the in-place step, neutral values still need a copy: otherwise the destination's luma
    // rows would stay unwritten.
    if (brightness != 0 || contrast != 0)
        AdjustLumaRowsFrom(src[0], srcLinesizes[0], dst[0], dstLinesizes[0], width, y, h, brightness, contrast);
    else
        CopyRows(src[0], srcLinesizes[0], dst[0], dstLinesizes[0], width, y, y + h);
}

void HueFilterSliceFrom(HueFilterState& state, const std::uint8_t* const src[4], const int srcLinesizes[4],
                        std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int y, int h)
{
    int hue = 0, saturation = 0;
    PairSliceValues(View(state), kHueNames, &hue, &saturation);
    if (hue != 0 || saturation != 0) {
        // Skipping plane 0 makes index 0 the first chroma plane and index 1 the second in the
        // arrays passed on.
        AdjustChromaRowsFrom(src + 1, srcLinesizes + 1, dst + 1, dstLinesizes + 1, width, y, h, state.chromaShiftX,
                             state.chromaShiftY, hue, saturation);
        return;
    }
    // Negating around the shift rounds up: width 7 with shift 1 gives -7 >> 1 = -4, hence 4 chroma
    // columns. A plain shift would give 3 and lose the last column.
    const int cw = -((-width) >> state.chromaShiftX);
    const int cy0 = y >> state.chromaShiftY;
    // The end rounds up for a last band of odd height: y 16 and h 5 with shift 1 give chroma rows
    // 8 to 10. Bands start on a multiple of the subsampling, so y itself divides evenly and
    // neighbours do not overlap.
    const int cy1 = -((-(y + h)) >> state.chromaShiftY);
    for (int p = 1; p <= 2; ++p)
        CopyRows(src[p], srcLinesizes[p], dst[p], dstLinesizes[p], cw, cy0, cy1);
}

namespace {

bool Accepted(int pixelFormat) { return ChromaShifts(pixelFormat, nullptr, nullptr); }

void CopyError(const std::string& message, char* error, std::size_t errorSize)
{
    if (!error || errorSize == 0)
        return;
    // Cuts the message so the terminator still fits: a size of 8 leaves room for 7 characters.
    const std::size_t n = std::min(message.size(), errorSize - 1);
    message.copy(error, n);
    error[n] = '\0';
}

// Taking Init as a template argument gives each filter a plain function that fits the descriptor's
// create pointer. The instance returned belongs to the caller, who hands it back through the same
// descriptor's destroy.
template <class State, bool (*Init)(State&, const char*, qm::NativeFilterLog, void*, qm::LiveValueCheck, std::string*)>
void* CreateInstance(const char* args, qm::NativeFilterLog log, void* logUser, qm::LiveValueCheck isLiveValue,
                     char* error, std::size_t errorSize)
{
    auto* state = new (std::nothrow) State;
    if (!state) {
        CopyError("out of memory", error, errorSize);
        return nullptr;
    }
    std::string message;
    // A failed Init leaves nothing behind: its message is copied out, then the state is deleted.
    if (!Init(*state, args, log, logUser, isLiveValue, &message)) {
        CopyError(message, error, errorSize);
        delete state;
        return nullptr;
    }
    return state;
}

// Brightness and contrast touch luma only, so no shifts are stored and the format is merely
// checked.
bool EqConfigure(void*, int pixelFormat, int, int) { return Accepted(pixelFormat); }
bool HueConfigure(void* instance, int pixelFormat, int, int)
{
    return HueConfigInput(*static_cast<HueFilterState*>(instance), pixelFormat);
}

void EqSlice(void* instance, std::uint8_t* const planes[4], const int linesizes[4], int width, int, int, int y0,
             int y1)
{
    // The descriptor passes an end row, the filter takes a count: y0 16 and y1 32 become y 16 and
    // h 16.
    EqFilterSlice(*static_cast<EqFilterState*>(instance), planes, linesizes, width, y0, y1 - y0);
}
void HueSlice(void* instance, std::uint8_t* const planes[4], const int linesizes[4], int width, int, int, int y0,
              int y1)
{
    HueFilterSlice(*static_cast<HueFilterState*>(instance), planes, linesizes, width, y0, y1 - y0);
}

void EqSliceFrom(void* instance, const std::uint8_t* const src[4], const int srcLinesizes[4],
                 std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int, int, int y0, int y1)
{
    EqFilterSliceFrom(*static_cast<EqFilterState*>(instance), src, srcLinesizes, dst, dstLinesizes, width, y0,
                      y1 - y0);
}
void HueSliceFrom(void* instance, const std::uint8_t* const src[4], const int srcLinesizes[4],
                  std::uint8_t* const dst[4], const int dstLinesizes[4], int width, int, int, int y0, int y1)
{
    HueFilterSliceFrom(*static_cast<HueFilterState*>(instance), src, srcLinesizes, dst, dstLinesizes, width, y0,
                       y1 - y0);
}

// The instance arrives as void*, so the cast must name the type CreateInstance made; each
// descriptor therefore pairs create and destroy of one state type.
void EqDestroy(void* instance) { delete static_cast<EqFilterState*>(instance); }
void HueDestroy(void* instance) { delete static_cast<HueFilterState*>(instance); }

// The mask 1u has bit 0 set: only the luma plane is written, so the engine can share the chroma
// planes.
const qm::NativeFilterDescriptor kEqDescriptor{
    "nativeeq", "Software video equalizer(brightness and contrast)", PlanarYuvFormats, kPlanarYuvFormatCount,
    CreateInstance<EqFilterState, EqFilterInit>, EqConfigure, EqSlice, EqDestroy, 1u, EqSliceFrom};

// The mask 6u is binary 110, planes 1 and 2, matching the two chroma planes the hue steps write.
const qm::NativeFilterDescriptor kHueDescriptor{
    "nativehue", "Software video equalizer(hue and saturation)", PlanarYuvFormats, kPlanarYuvFormatCount,
    CreateInstance<HueFilterState, HueFilterInit>, HueConfigure, HueSlice, HueDestroy, 6u, HueSliceFrom};

} // namespace

const qm::NativeFilterDescriptor& EqFilterDescriptor() { return kEqDescriptor; }
const qm::NativeFilterDescriptor& HueFilterDescriptor() { return kHueDescriptor; }

} // namespace qm::filters

// Registration on the program's side: what was registered is remembered, so that
// an engine loaded later receives it too.
namespace {

// Guards both lists and gEngine. It is held during calls into the engine, so those functions must
// not call back into the registration functions here.
std::mutex gRegistrationLock;
std::vector<const qm::NativeFilterDescriptor*> gRegisteredFilters;
std::vector<qm::LiveValue*> gRegisteredLiveValues;
// Its functions are unset until RegisterNativeFiltersWith supplies them; until then registrations
// are only remembered.
FilterRegistrySink gEngine;

void RegisterDescriptor(const qm::NativeFilterDescriptor* descriptor)
{
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    // Registering twice adds one list entry, so a later engine gets each descriptor once.
    if (std::find(gRegisteredFilters.begin(), gRegisteredFilters.end(), descriptor) == gRegisteredFilters.end())
        gRegisteredFilters.push_back(descriptor);
    if (gEngine.registerNativeFilter)
        gEngine.registerNativeFilter(descriptor);
}

} // namespace

void RegisterEqFilter() { RegisterDescriptor(&qm::filters::EqFilterDescriptor()); }
void RegisterHueFilter() { RegisterDescriptor(&qm::filters::HueFilterDescriptor()); }

void RegisterFilterLiveValue(qm::LiveValue* address)
{
    if (!address)
        return;
    // Only the address is kept, so the value must outlive its registration.
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    if (std::find(gRegisteredLiveValues.begin(), gRegisteredLiveValues.end(), address) == gRegisteredLiveValues.end())
        gRegisteredLiveValues.push_back(address);
    if (gEngine.registerLiveValue)
        gEngine.registerLiveValue(address);
}

void UnregisterFilterLiveValue(qm::LiveValue* address)
{
    if (!address)
        return;
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    // An address that was not registered leaves the list as it is. Removing it here also keeps it
    // from being handed to an engine loaded later.
    gRegisteredLiveValues.erase(std::remove(gRegisteredLiveValues.begin(), gRegisteredLiveValues.end(), address),
                                gRegisteredLiveValues.end());
    if (gEngine.unregisterLiveValue)
        gEngine.unregisterLiveValue(address);
}

void RegisterLivePictureValues(LivePictureValues& values)
{
    for (qm::LiveValue* v : {&values.brightness, &values.contrast, &values.hue, &values.saturation})
        RegisterFilterLiveValue(v);
}

void UnregisterLivePictureValues(LivePictureValues& values)
{
    for (qm::LiveValue* v : {&values.brightness, &values.contrast, &values.hue, &values.saturation})
        UnregisterFilterLiveValue(v);
}

// Makes the given engine the current one and replays what is remembered. Because the lock spans
// both steps, a registration on another thread either is in the lists by now or sees the new
// engine; none falls between.
void RegisterNativeFiltersWith(const FilterRegistrySink& engine)
{
    std::lock_guard<std::mutex> guard(gRegistrationLock);
    // The previous engine gets no further calls from here, including unregistrations.
    gEngine = engine;
    for (const qm::NativeFilterDescriptor* d : gRegisteredFilters)
        if (engine.registerNativeFilter)
            engine.registerNativeFilter(d);
    for (qm::LiveValue* v : gRegisteredLiveValues)
        if (engine.registerLiveValue)
            engine.registerLiveValue(v);
}
