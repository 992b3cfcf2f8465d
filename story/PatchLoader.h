#pragma once
// Reads the patch resource: Base64 (white space ignored) of UTF-8 JSON holding a `Patch`.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "story/Patch.h"

namespace orvane {

class PatchFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PatchLoader {
public:
    static constexpr const char* kResourcePath = "Patch";

    // Start-up must go on without a usable patch: a missing or broken resource logs an error
    // naming it and gives a patch without points. A point that does not read is left out with a
    // warning naming the resource and the point; the others are kept.
    static Patch Load(std::string_view resourcePath);

    // Throws PatchFormatError saying which layer is broken: the Base64, the JSON or its shape.
    static Patch Decode(std::string_view text);
    // As Decode, but a point that does not read is left out and described in `badPoints`.
    static Patch Decode(std::string_view text, std::vector<BadPatchPoint>& badPoints);
    // How the resource is produced (tests and tools; the game only reads it).
    static std::string Encode(const Patch& patch);
};

}  // namespace orvane
