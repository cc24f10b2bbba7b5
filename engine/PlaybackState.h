#pragma once
// A player's play state, as its state notification reports it.

enum PlaybackState {
    psPlay,   // an opened file started playing
    psPause,  // paused (also: a file opened paused is ready, its first picture shown)
    psResume, // a paused file continues
    psStep,   // one picture shown while paused
    psStop,   // stopped by the program
    psEnd     // played to the end of the file
};
