#pragma once

#include "platform/physics/NxContactPair.h"

// Called by the scene inside fetchResults, on the calling thread, once per touching actor
// pair whose groups carry NX_NOTIFY_ON_TOUCH; events is NX_NOTIFY_ON_TOUCH.
class NxUserContactReport {
public:
    virtual void onContactNotify(NxContactPair& pair, NxU32 events) = 0;
    virtual ~NxUserContactReport() {}
};
