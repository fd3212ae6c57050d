#pragma once
// The sprites the ragdoll templates and skins draw with (content/templates/ragdoll/
// RagdollSprites.json, in the sprite file format), added to the shared sprite library before a
// ragdoll is built.
#include <string>

class RagdollSprites {
public:
    static constexpr const char* kFile = "templates/ragdoll/RagdollSprites.json";
    /// A sprite name the file defines (how ensureLoaded tells they are present).
    static constexpr const char* kProbe = "rag_head";
    /// Adds the ragdoll sprites unless the library has them already. False (and a log line) when
    /// the file is missing or malformed; bad entries are reported and skipped.
    static bool ensureLoaded();
};
