#pragma once
// Where a job's picture shows in its output frame, and how the filter chain
// gets it there. The task builder writes the chain from it and the crop
// editor's output preview draws from it, so the two cannot disagree.

#include "model/CatalogRecords.h"
#include "model/Job.h"
#include "model/TaskBuilder.h"

#include <QString>

// The display aspect (width / height) a cropped picture of width x height,
// stored at sampleAspect, is shown at for an aspect choice: its own display
// shape, the target's shape, 4:3 or 16:9.
// 0 when either size or the target has no area.
// frameAspect: the display aspect of a frame that is not written with square
// pixels ("Full Screen" fills it); 0 for square pixels.
double ChosenDisplayAspect(int width, int height, SampleAspect sampleAspect, AspectChoice aspectChoice, int targetWidth,
                           int targetHeight, double frameAspect = 0);

// Disc players (DVD, Super Video CD, Video CD) show every frame at 4:3, or a
// DVD frame at 16:9, whatever its stored size: the display aspect such a
// format's frame is written for, given the aspect the picture shows at (16:9
// for a DVD frame when the picture is at least halfway between 4:3 and 16:9).
// 0 for every other format, whose frames have square pixels.
double FrameDisplayAspect(const Format& format, double pictureAspect);

struct OutputGeometry {
    // The output frame: the target size, written with square pixels unless
    // frameAspect says how it is shown.
    int frameWidth = 0, frameHeight = 0;
    double frameAspect = 0;
    // Where the picture shows inside the frame, in output pixels.
    int pictureLeft = 0, pictureTop = 0, pictureWidth = 0, pictureHeight = 0;
    // How the chain gets there. Bars added to the cropped picture in its own
    // pixels and then one scale to the frame (padFirst), or a scale to the
    // picture's size and then bars in output pixels.
    bool padFirst = false;
    Padding pads;
    int scaleWidth = 0, scaleHeight = 0;
};

// The geometry of a cropped picture of width x height (as the crop filter
// gives it) for the job's sample aspect and aspect choice into a target of
// targetWidth x targetHeight. The picture fills the frame's width or height
// and is centred on the other, starting on an even column and row as a 4:2:0
// frame places it. Square-pixel pictures kept at their shape (or filling the
// target) are padded first, in their own pixels, as long as the padded
// picture stays within twice the cropped one; everything else is scaled
// first, so that no shape ever pads to a giant picture.
// Throws QmError when "Full Screen" meets a target without area, and
// CropFilterError when the target, the picture or its display height has none.
// A frame shown at frameAspect (see FrameDisplayAspect) places the picture
// by its shown shape, in the frame's stored pixels.
OutputGeometry PlaceOutputPicture(int width, int height, SampleAspect sampleAspect, AspectChoice aspectChoice, int targetWidth,
                                  int targetHeight, double frameAspect = 0);

// The limits of what is converted at all: a picture side, and how many times
// one side of the cropped picture as shown may be the other.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int kMaxPictureElongation = 64;

// Why the job's picture is not converted (a side above kMaxPictureSide, or a
// cropped picture more elongated than 1:kMaxPictureElongation as shown), as a
// plain sentence naming the file; empty when it is fine or has no pictures.
QString PictureShapeProblem(const Job& job);
