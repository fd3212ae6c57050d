#pragma once
// Keeps a map's per-slot progress (best score "[n]BESTSCORE", level points "Level[n]") with the
// map when the map list's order changes. The store records the order its values were written
// under (Keys::MapOrder); a store from before that record was written under the list's former
// order (MapCatalogue::formerOrder).
struct MapCatalogue;

struct MapProgress {
    /// Moves the values of every map whose slot differs from the recorded order to its new slot
    /// (a slot whose map had none is cleared), then records the catalogue's order and saves.
    /// A recorded map the list no longer holds moves to a slot past the list, recorded after the
    /// listed maps, so a list that cannot be read or leaves a map out never costs its progress.
    static void follow(const MapCatalogue& maps);
};
