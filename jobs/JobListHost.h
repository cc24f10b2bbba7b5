#pragma once
// What the windows over the job list (profile chooser, format settings, crop
// and trim editors) ask of the panel that shows the list. The main window's
// job list panel implements it and is handed to them when they are made; a
// window without a host (one made on its own) does without.

#include <QString>

class MediaDecoder;

class JobListHost {
public:
    virtual ~JobListHost() = default;
    // The job selected in the grid (0-based), or -1 when no job row is current.
    virtual int selectedJobIndex() const = 0;
    // True while "Apply to all" is checked.
    virtual bool appliesToAllJobs() const = 0;
    // Shows the current profile and format in the profile field.
    virtual void showCurrentProfile() = 0;
    // Works every job's estimates out again and repaints the grid.
    virtual void updateAllJobEstimates() = 0;
    virtual void repaintJobGrid() = 0;
    // The preview's volume (0..128), or -1 without one.
    virtual int previewVolume() const = 0;
    // The decoder files are probed with; null before the engine exists.
    virtual MediaDecoder* probingDecoder() = 0;
    virtual void showWarning(const QString& text) = 0;
    // Brings the host's window to the front.
    virtual void activateHost() = 0;
};
