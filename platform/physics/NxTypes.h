#pragma once

// Scalar types and limits of the physics layer. Single precision throughout, like the game.
#include <cstddef>
#include <cstdint>

typedef float NxReal;
typedef float NxF32;
typedef double NxF64;
typedef std::uint8_t NxU8;
typedef std::uint16_t NxU16;
typedef std::uint32_t NxU32;
typedef std::int32_t NxI32;

typedef NxU16 NxMaterialIndex;  // index of a material in its scene; 0 is the default material
typedef NxU16 NxActorGroup;     // actor group of the contact-report pair flags
typedef NxU16 NxCollisionGroup; // shape group, 0 to 31

const NxReal NxPi = 3.14159265358979f;
const NxReal NxTwoPi = 6.28318530717959f;
const NxReal NxDegToRad = 0.017453292f;
const NxReal NxRadToDeg = 57.2957795f;
