/*
 * Restores the shared run state; these literals must match the header's initialisers.
 */
#include "game/ragdoll/BadLogic.h"

void BadLogic::reset() {
    powerEject = 4000;
    nameMap = 0;
    playing = pause = fake = trying = false;
    mapTrying = countShowtry = countShowRate = 0;
    magnet = flyer = x2 = false;
    vehicle.clear();
}
