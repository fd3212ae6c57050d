/*
 * Starts loading the next scene with activation blocked, then advances the bar on each fixed step
 * and lifts the block once ready returns true.
 */
#include "game/levels/Loading.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelTable.h"

void Loading::start() {
    currentLoadingOperation = gameObject().world().scenes().loadSceneAsync(scenes);
    currentLoadingOperation->allowSceneActivation = false;
    engine::Debug::log("loading: opening \"" + scenes + "\" once the bar is full and the level table is settled");
}

bool Loading::ready() const { return LevelTable::loadDoneLevel && fill_ >= 1; }

// Adds deltaTime / 5 to the fill: a step of 0.02 seconds adds 0.004, so about 250 steps fill the
// bar.
void Loading::fixedUpdate() {
    // Inside a fixed step deltaTime reads the step itself.
    fill_ = std::min(1.0f, fill_ + engine::Time::deltaTime() / kFillSeconds);
    if (process) process->setFillAmount(fill_);
    // The cast drops the fraction, so a fill of 0.678 reads 67%.
    if (txtProgress)
        txtProgress->setText(fill_ >= 1 && !LevelTable::loadDoneLevel
                                 ? std::string("GETTING THE LEVELS...")
                                 : "LOADING " + std::to_string(static_cast<int>(fill_ * 100)) + "%");
    // The last test makes this a single switch.
    if (currentLoadingOperation && ready() && !currentLoadingOperation->allowSceneActivation)
        currentLoadingOperation->allowSceneActivation = true;
}
