#pragma once
// The sprites the ragdoll templates and skins draw with (content/templates/ragdoll/
// RagdollSprites.json, in the sprite file format), added to the shared sprite library when a
// ragdoll sprite is first wanted.
#include <string>

class RagdollSprites {
public:
    static constexpr const char* kFile = "templates/ragdoll/RagdollSprites.json";
    /// Registers the ragdoll sprites with the shared library, which reads them when one is first
    /// looked up (a run that draws nothing never does); bad entries are then reported and skipped.
    static void ensureLoaded();
};
