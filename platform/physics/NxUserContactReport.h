#pragma once

#include "platform/physics/NxContactPair.h"

// Called by the scene inside fetchResults, on the calling thread, once per actor pair whose
// groups carry NX_NOTIFY_ON_TOUCH and that touched (a contact point with an impulse above 0)
// in any sub-step of the step; events is NX_NOTIFY_ON_TOUCH. The points are those of the
// last sub-step in which the pair touched; the pair's force sums are the impulses of all
// sub-steps divided by the step length. Actors and shapes may not be released inside the
// call, nor a new step started: each is refused with a report.
class NxUserContactReport {
public:
    virtual void onContactNotify(NxContactPair& pair, NxU32 events) = 0;
    virtual ~NxUserContactReport() { }
};
