/*
 * Chooses the wheel kind from the description's flags and builds it, so every failure, including a
 * missing body or description, comes back as a null pointer.
 */
#include "physics/NxWheel.h"

#include "physics/NxWheel1.h"
#include "physics/NxWheel2.h"
#include "physics/NxWheelDesc.h"

NxWheel* NxWheel::createWheel(NxActor* body, const NxWheelDesc* desc)
{
    if (!body || !desc)
        return nullptr;
    if (desc->wheelFlags & NX_WF_WHEEL_SHAPE) {
        if (desc->suspensionTravel == 0.0f)
            return nullptr;
        NxWheel2* wheel = new NxWheel2(body, *desc);
        if (!wheel->getWheelShape()) {
            delete wheel;
            return nullptr;
        }
        return wheel;
    }
    return NxWheel1::create(body, *desc);
}
