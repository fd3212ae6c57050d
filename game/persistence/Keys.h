#pragma once
// The catalogue of every settings-store key: the only place a key name is spelt. Flags are ints
// 0/1 (1 = yes). Built keys join a name and a fixed part with nothing between them
// ("SIMPLE STAIRS" + "unlocked"; map index 3 + "BESTSCORE" = "3BESTSCORE").
#include <string_view>

#include "game/persistence/StoreKey.h"

namespace Keys {

// Stored records (JSON text).
inline const TextKey savedata{"savedata", ""};
inline const TextKey savemoregame{"savemoregame", ""};

// Coins and boosters.
inline const IntKey COIN{"COIN", 0};
inline const IntKey MagnetNum{"MagnetNum", 0};
inline const IntKey FlyerNum{"FlyerNum", 0};
inline const IntKey X2Num{"X2Num", 0};

// Scores and end of attempt.
/// Best attempt score on map `mapIndex`: "[n]BESTSCORE".
IntKey BESTSCORE(int mapIndex);
/// Level points collected on map `mapIndex`: "Level[n]".
IntKey Level(int mapIndex);
/// The map names by slot, one a line, as the per-slot keys above were last written: a new map
/// order moves each map's values to its new slot.
inline const TextKey MapOrder{"MapOrder", ""};
inline const IntKey Rate{"Rate", 0};
inline const IntKey ShowRate{"ShowRate", 0};

// Unlocks and selection.
/// A map, vehicle or character unlocked: "[name]unlocked".
IntKey unlocked(std::string_view name);
inline const TextKey CurrentChar{"CurrentChar", ""};
/// The vehicle ridden (a content/vehicles.json name); empty plays on foot.
inline const TextKey CurrentVehicle{"CurrentVehicle", ""};
/// Profile avatar `i` unlocked: "Avatar[i]".
IntKey Avatar(int i);
/// The number of the profile avatar the player shows.
inline const IntKey CurrentAvatar{"CurrentAvatar", 0};
/// Videos required to unlock a vehicle (2 when never written; readers seed it).
IntKey vehicleVideoNum(std::string_view vehicle);
/// Videos required to unlock a character (4 when never written; readers seed it).
IntKey characterVideoNum(std::string_view character);
/// Videos watched towards a vehicle or character: "[item]_currentVideoNum".
IntKey currentVideoNum(std::string_view item);
/// Videos required to unlock a map; the default is drawn by the map list and seeded on first read.
IntKey videoUnlock(std::string_view map, int drawnDefault);
/// Videos watched towards a map: "[map]_currentVideoUnlock".
IntKey currentVideoUnlock(std::string_view map);

// Daily rewards and lucky spin.
inline const IntKey DAYCOUNT{"DAYCOUNT", 0};
inline const IntKey DAYLATE{"DAYLATE", 0};
inline const IntKey MONTHLATE{"MONTHLATE", 0};
inline const IntKey YEARLATE{"YEARLATE", 0};
/// A daily-reward button's claimed flag, stored under the button's own `day` key.
IntKey dailyClaimed(std::string_view dayKey);
inline const IntKey Spin{"Spin", 0};
inline const IntKey TimeCDSpin{"TimeCDSpin", 3600};
inline const TextKey LastTimeSpin{"LastTimeSpin", ""};

// Video reward panel.
inline const IntKey CurrentVideoDailyRW{"CurrentVideoDailyRW", 0};
/// Daily video reward k (1–5) claimed today: "VideoRW[k]".
IntKey VideoRW(int k);
/// Amount rolled today for daily video reward k: "VideoRW[k]Number".
IntKey VideoRWNumber(int k);
inline const IntKey VideoRW5BoosterNumber{"VideoRW5BoosterNumber", 0};
inline const TextKey VideoRW5BoosterType{"VideoRW5BoosterType", ""};
inline const TextKey VideoRW4Gift{"VideoRW4Gift", ""};
inline const TextKey VideoRW5Gift{"VideoRW5Gift", ""};
inline const IntKey VideoRWLeftToDay{"VideoRWLeftToDay", 0};
inline const IntKey VideoRWLeftTotal{"VideoRWLeftTotal", 0};
inline const IntKey VideoRWLeftType{"VideoRWLeftType", 0};
inline const IntKey ClickNumVideoRWRight{"ClickNumVideoRWRight", 0};
inline const IntKey ClickNumVideoRWLeft{"ClickNumVideoRWLeft", 0};
inline const IntKey ShowDailyVideo{"ShowDailyVideo", 0};

// Main menu timers.
inline const IntKey FIRSTTIME{"FIRSTTIME", 0};
/// Free-coin countdown in seconds.
inline const IntKey time{"time", 300};
inline const IntKey CountDownCoin{"CountDownCoin", 0};
inline const IntKey VideoMainMenuCount{"VideoMainMenuCount", 10};

// Sound and settings: 1 = muted.
inline const IntKey MUSIC{"MUSIC", 0};
inline const IntKey SOUND{"SOUND", 0};

// Remote update notice and reduced mode.
/// Highest published version the player does not want to hear about; seeded with the running
/// version when missing.
IntKey skipvs(int runningVersion);
inline const IntKey fake{"fake", 0};
inline const IntKey pass{"pass", 0};

// Online profile.
inline const TextKey userName{"userName", ""};
inline const IntKey FirstChangeName{"FirstChangeName", 0};
inline const IntKey IdServer{"IdServer", 0};
inline const IntKey FFirst{"FFirst", 0};

} // namespace Keys
