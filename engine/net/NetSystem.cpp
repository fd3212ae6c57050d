/*
 * Ties the input phase to the poll for completed web requests.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/WebRequest.h"

namespace engine {

void NetSystem::onInput() { WebRequest::pollCompleted(); }

} // namespace engine
