/*
 * Appends one "label.hook" entry per hook to a vector the caller owns, so behaviours that share it
 * leave one ordered record.
 */
#pragma once
// A behaviour that records its hooks into a shared trace, for lifecycle-order tests.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace testsupport {

using Trace = std::vector<std::string>;

class TraceBehaviour : public engine::Behaviour {
public:
    TraceBehaviour(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    // Notes the first update alone, so the trace does not grow with the number of frames run.
    void update() override {
        if (!updated_) note("update");
        updated_ = true;
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { trace_.push_back(label_ + "." + hook); }
    // The trace must outlive the behaviour, since onDestroy still writes to it.
    Trace& trace_;
    std::string label_;
    bool updated_ = false;
};

} // namespace testsupport
