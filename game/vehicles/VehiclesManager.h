#pragma once
// Turns a vehicle key into the template the attempt spawns, and switches the attempt to it.
// The keys are the vehicle names of content/vehicles.json; their order is the template index.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Singleton.h"

namespace engine {
class Template;
}

class VehiclesManager : public engine::Behaviour {
public:
    static inline engine::SceneSingleton<VehiclesManager> Instance;

    /// The vehicle names in template order.
    std::vector<std::string> vehicles_;
    int indexVehicles = 0;

    /// The template index of `name`; any other name gives 0.
    int _GetIndex(const std::string& name) const;
    /// Selects the vehicle, switches the attempt to riding it and resets the attempt.
    void ChangeVehicle(const std::string& name);
    /// The same, with the rider dressed as `charname` (saved as the selected character).
    void ChangeVehicle(const std::string& name, const std::string& charname);
    /// Back to on foot and a fresh attempt.
    void OnFoot();
    /// Makes `name` (empty: on foot) the ride of this run and saves it for the next.
    static void rememberChoice(const std::string& name);
    /// The saved ride; empty (on foot) when none was saved, or it is no longer in the list or not
    /// unlocked (both logged).
    static std::string savedChoice();
    /// The template of `indexVehicles`; null (logged) when missing.
    std::shared_ptr<engine::Template> selectedTemplate() const;

    void awake() override;
    void onDestroy() override;
};
