#pragma once
// The output picture's rate, size and display aspect as the encoder takes
// them: numbers, read by the media module as they are. Plain C++, shared by
// the component records and the module's interface.

#include <optional>
#include <string>

namespace qm {

// Frames per second as a fraction: 25/1, 30000/1001.
struct FrameRate {
    int num = 0;
    int den = 1;

    bool valid() const { return num > 0 && den > 0; }
    // "25", "30000/1001": how error messages name it.
    std::string text() const
    {
        return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
    }
    bool operator==(const FrameRate&) const = default;
};

struct FrameSize {
    int width = 0;
    int height = 0;

    bool valid() const { return width > 0 && height > 0; }
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); } // "640x480"
    bool operator==(const FrameSize&) const = default;
};

// The shape the output's frames are shown at.
struct DisplayAspect {
    enum class Kind {
        FromFilters,  // whatever the filter chain gives
        SquarePixels, // the frame shows at its own width:height
        Ratio,        // the frame shows at num:den (4:3, 16:9)
    };
    Kind kind = Kind::FromFilters;
    int num = 0;
    int den = 1;

    static constexpr DisplayAspect squarePixels() { return {Kind::SquarePixels, 0, 1}; }
    static constexpr DisplayAspect ratio(int num, int den) { return {Kind::Ratio, num, den}; }
    bool valid() const { return kind != Kind::Ratio || (num > 0 && den > 0); }
    std::string text() const
    {
        switch (kind) {
        case Kind::SquarePixels:
            return "-1";
        case Kind::Ratio:
            return std::to_string(num) + ":" + std::to_string(den);
        default:
            return std::string();
        }
    }
    bool operator==(const DisplayAspect&) const = default;
};

// Unset keeps the source's rate / the size the filters give.
using OptionalFrameRate = std::optional<FrameRate>;
using OptionalFrameSize = std::optional<FrameSize>;

} // namespace qm
