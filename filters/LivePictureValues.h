#pragma once
// The four picture values a preview's filters read while they run: the crop
// editor's sliders write them on the user-interface thread, the filters' slices
// read them on the engine's band threads, and a filter may write back a value
// it had to force into range. Each is a qm::LiveValue (std::atomic<int>), so
// neither side needs a lock.
//
// Lifetime:
// - The object belongs to whoever made it (the crop editor keeps one as a
//   member); the registry only remembers the four addresses.
// - RegisterLivePictureValues makes the addresses nameable in filter texts
//   ("nativeeq=b:c:<address of brightness>:<address of contrast>"); a chain
//   made while they are registered reads them at every slice until that chain
//   is torn down.
// - UnregisterLivePictureValues refuses them to chains made afterwards (their
//   filter creation fails as naming no registered live value). It cannot reach
//   chains already made: the owner ends every chain that names the values
//   (stops the players running them, which joins their threads) before it
//   unregisters and drops the object. The crop editor does both in its
//   destructor, so closing or deleting it while the output preview plays is safe.

#include "filters/NativeFilterApi.h"

struct LivePictureValues {
    qm::LiveValue brightness{0};
    qm::LiveValue contrast{0};
    qm::LiveValue hue{0};
    qm::LiveValue saturation{0};
};

void RegisterLivePictureValues(LivePictureValues& values);
void UnregisterLivePictureValues(LivePictureValues& values);
