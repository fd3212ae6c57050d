#pragma once
// Tags that level content puts on its pieces and that bodies react to on contact: kept as
// interned tags so the contact paths compare numbers, not text.
#include "engine/core/Tag.h"

/// Ground a body stands or slides on: it is not in the air while touching it.
inline const engine::Tag kPlatformTag{"PLATFORM"};
/// The zone at the end of the course that relaxes the body's joint limits.
inline const engine::Tag kCheckEndTag{"CheckEnd"};
