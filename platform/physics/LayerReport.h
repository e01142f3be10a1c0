#pragma once

// Private to the layer: every refusal goes to the output stream with its source position.
#include "platform/physics/NxUserOutputStream.h"

inline void layerReport(NxUserOutputStream* out, NxErrorCode code, const char* message,
                        const char* file, int line)
{
    if (out)
        out->reportError(code, message, file, line);
}

#define NX_REPORT(out, code, message) layerReport((out), (code), (message), __FILE__, __LINE__)
