/*
 * Keeps the chosen vehicle in step between the saved data, BadLogic::vehicle and the running
 * attempt. ChangeVehicle and OnFoot store the choice first, then update the control manager and
 * reset the attempt. savedChoice checks the stored name before it is used again.
 */
#include "game/vehicles/VehiclesManager.h"

#include "engine/core/TemplateLibrary.h"
#include "engine/log/Debug.h"
#include "game/persistence/Keys.h"
#include "game/persistence/Saved.h"
#include "game/ragdoll/BadLogic.h"
#include "game/ragdoll/PlayerControlManager.h"
#include "game/vehicles/VehicleList.h"

void VehiclesManager::awake() {
    Instance.claim(*this);
    if (vehicles_.empty()) vehicles_ = VehicleList::names();
    // On foot also gives index 0, so the index alone does not tell whether the player is riding.
    indexVehicles = _GetIndex(BadLogic::vehicle);
}

void VehiclesManager::onDestroy() { Instance.release(*this); }

int VehiclesManager::_GetIndex(const std::string& name) const {
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (vehicles_[i] == name) return static_cast<int>(i);
    return 0;
}

std::shared_ptr<engine::Template> VehiclesManager::selectedTemplate() const {
    // Covers an empty vehicle list, where index 0 is out of range as well.
    if (indexVehicles < 0 || static_cast<std::size_t>(indexVehicles) >= vehicles_.size()) return nullptr;
    return engine::TemplateLibrary::get(VehicleList::templateOf(vehicles_[static_cast<std::size_t>(indexVehicles)]));
}

void VehiclesManager::ChangeVehicle(const std::string& name) {
    // An unknown name selects the first vehicle, and that vehicle's name is then the one
    // remembered.
    indexVehicles = _GetIndex(name);
    std::shared_ptr<engine::Template> t = selectedTemplate();
    // Later attempt scenes of this run, and the next run, keep riding it.
    rememberChoice(t ? vehicles_[static_cast<std::size_t>(indexVehicles)] : "");
    PlayerControlManager* control = PlayerControlManager::Instance.operator->();
    // The choice is already saved here, so it holds even when no attempt is running.
    if (!control) return;
    control->vehiclePref = t;
    // Without a template the attempt goes on foot, matching the empty choice stored above. Both
    // fields are set before the reset so that the fresh attempt starts with them.
    control->isVehicles = static_cast<bool>(t);
    control->click_Reset(false);
}

void VehiclesManager::ChangeVehicle(const std::string& name, const std::string& charname) {
    // Saved before the switch, because the switch resets the attempt.
    Saved::set(Keys::CurrentChar, charname);
    Saved::save();
    ChangeVehicle(name);
}

void VehiclesManager::rememberChoice(const std::string& name) {
    BadLogic::vehicle = name;
    Saved::set(Keys::CurrentVehicle, name);
    Saved::save();
}

std::string VehiclesManager::savedChoice() {
    std::string name = Saved::get(Keys::CurrentVehicle);
    if (name.empty()) return name;
    std::optional<std::string> known = VehicleList::resolve(name);
    // resolve also accepts an index, so a saved "0" would come back as the first vehicle's name;
    // the comparison turns that away.
    if (!known || *known != name) {
        engine::Debug::logWarning("the saved vehicle \"" + name + "\" is not in content/vehicles.json; playing on foot");
        return {};
    }
    // The caller gets on foot, but the stored choice itself is left as it is.
    if (!Saved::flag(Keys::unlocked(name))) {
        engine::Debug::logWarning("the saved vehicle \"" + name + "\" is not unlocked; playing on foot");
        return {};
    }
    return name;
}

void VehiclesManager::OnFoot() {
    rememberChoice("");
    PlayerControlManager* control = PlayerControlManager::Instance.operator->();
    if (!control) return;
    control->isVehicles = false;
    control->click_Reset(false);
}
