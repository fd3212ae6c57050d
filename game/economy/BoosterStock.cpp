/*
 * Keeps the booster counts in the settings store: keyOf turns a kind into its key, and grant and
 * useOne write, save and then emit, so listeners read the new count.
 */
#include "game/economy/BoosterStock.h"

#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"

const IntKey* BoosterStock::keyOf(int kind) {
    switch (kind) {
    case Magnet: return &Keys::MagnetNum;
    case Flyer: return &Keys::FlyerNum;
    case X2: return &Keys::X2Num;
    default: return nullptr;
    }
}

int BoosterStock::count(int kind) {
    const IntKey* key = keyOf(kind);
    return key ? Saved::get(*key) : 0;
}

bool BoosterStock::grant(int kind, int number) {
    const IntKey* key = keyOf(kind);
    if (!key) return false;
    Saved::add(*key, number);
    Saved::save();
    changed.emit(kind);
    return true;
}

bool BoosterStock::useOne(int kind) {
    const IntKey* key = keyOf(kind);
    // The stock is checked before the write, so a refusal stores nothing and emits nothing.
    if (!key || Saved::get(*key) <= 0) return false;
    Saved::add(*key, -1);
    Saved::save();
    changed.emit(kind);
    return true;
}

std::string BoosterStock::label(int count) { return count >= 1 ? std::to_string(count) : "AD"; }
