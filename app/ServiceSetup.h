#pragma once
// Chooses and installs the platform services of a run: the ad network (--ads off | local |
// scripted, with fill and delay overrides; headless runs get ads that fill at once and close
// themselves), the event record in the data folder with its collector, and remote configuration.
#include "app/AppOptions.h"

/// `eventsInDataFolder`: whether events.jsonl may be written (not for runs that must leave the
/// player's data folder alone). False, with a log line, for an unknown --ads value.
bool installServices(const AppOptions& options, bool eventsInDataFolder);
void removeServices();
