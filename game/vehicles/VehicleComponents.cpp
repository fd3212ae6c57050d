/*
 * Describes which fields of the vehicle components a template may set, and registers those
 * descriptions under the component names. Each function builds one table, and
 * registerVehicleComponents hands the tables to the registry. Plain values, references to other
 * objects and the checked list of rider templates each use their own kind of field.
 */
#include "game/vehicles/VehicleComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/TemplateFields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/vehicles/VehiclesCreatePlayer.h"
#include "game/vehicles/VehiclesMovement.h"
#include "game/vehicles/WheelScript.h"

using engine::FieldIssues;
using engine::FieldRange;
using engine::FieldTable;
using nlohmann::json;

namespace {

FieldTable<VehiclesMovement> vehicleFields() {
    FieldTable<VehiclesMovement> t;
    // directionEject is given a 2 because VehiclesMovement::_Eject takes its direction from
    // exactly two points, running from the first to the second.
    t.field("speedMotor", &VehiclesMovement::speedMotor, FieldRange::within(engine::field_bounds::kForce))
        .field("isChair", &VehiclesMovement::isChair)
        .field("intro", &VehiclesMovement::intro)
        .ref("from_", &VehiclesMovement::from_)
        .ref("_to", &VehiclesMovement::_to)
        .ref("ShopcartContact", &VehiclesMovement::ShopcartContact)
        .refList("directionEject", &VehiclesMovement::directionEject, 2);
    return t;
}

FieldTable<WheelScript> wheelScriptFields() {
    FieldTable<WheelScript> t;
    t.field("isWheel", &WheelScript::isWheel);
    return t;
}

FieldTable<VehiclesCreatePlayer> spawnerFields() {
    // Pose n uses the n-th template and the n-th spawn point, so both lists share the limit
    // kMaxPoses and must be kept in the same order.
    FieldTable<VehiclesCreatePlayer> t;
    t.custom("_PlayerPref",
              [](VehiclesCreatePlayer& s, const json& v, FieldIssues& issues) {
                  if (!v.is_array() || v.size() > VehiclesCreatePlayer::kMaxPoses)
                      return issues.error("expected a list of at most " + std::to_string(VehiclesCreatePlayer::kMaxPoses) +
                                          " template names");
                  // Reading replaces the list instead of adding to it. Names before a bad one stay
                  // in the list when the loop stops with an error.
                  s._PlayerPref.clear();
                  for (const json& name : v) {
                      if (!name.is_string()) return issues.error("expected a template name, got " + name.dump());
                      s._PlayerPref.push_back(issues.context().templateRef(name.get<std::string>()));
                  }
              })
        .refList("posSpawn", &VehiclesCreatePlayer::posSpawn, VehiclesCreatePlayer::kMaxPoses);
    return t;
}

} // namespace

void registerVehicleComponents(engine::ComponentRegistry& registry) {
    registry.add("VehiclesMovement", vehicleFields());
    registry.add("WheelScript", wheelScriptFields());
    registry.add("VehiclesCreatePlayer", spawnerFields());
}
