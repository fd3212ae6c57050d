// Field tables of the panels. Every field is optional; unknown keys, wrong kinds and paths that
// lead nowhere are refused by name.
//   PauseManager: btnRetry (path).
//   ButtonTwoSprite: sprs ([on, off] sprite names), img (path to an Image; default: the one on
//       the same object).
//   PanelRate: btnClose, btnClose1, btnConfirm, btnShowSendFB (paths to Buttons), spriteStarOff,
//       spriteStarOn (sprite names), ImgbtnStar (5 paths to Images), RateStar, SendFeedBack
//       (paths), FieldFeedBack (path to an InputField), txtContent (path to a Text), storePage,
//       appId (the store link is storePage + appId).
//   SoundMusicManager: settingPanel (path), btns (paths to ButtonTwoSprites: music, sound,
//       vibration, blood).
//   TryMapOffer: imgMap (path to an Image), txtName (path to a Text), btnClose (path to a Button).
//   BackKeyPanel: close (path to the Button the back key presses).
//   BackgroundAutoScale: noneX, noneY.   FadeScript, PanelSelectAnim: anim (path to an Animator;
//       default: the one on the same object).   Preload: none.
// Methods buttons may bind to: PauseManager.Resume/Retry/Settings/Menu;
// PanelRate.SetStar0..SetStar4/Confirm/ShowSendFB/SendMessageFeedBack/ClosePanel;
// SoundMusicManager.BtnSetting/BtnCloseSetting/MuteSound/MuteMusic/BtnVibra/BtnBlood;
// TryMapOffer.WatchVideo/Close; FadeScript.showFade/hideFade/DisableAnim; PanelSelectAnim.show;
// GUIManager.showPause/hidePause/WatchVideoToTryMap/ClosePanelTry/ClickToMenu/BtnAnUI.
#include "game/screens/PanelComponents.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/screens/BackKeyPanel.h"
#include "game/screens/BackgroundAutoScale.h"
#include "game/screens/ButtonTwoSprite.h"
#include "game/screens/FadeScript.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PanelRate.h"
#include "game/screens/PanelSelectAnim.h"
#include "game/screens/PauseManager.h"
#include "game/screens/Preload.h"
#include "game/screens/SoundMusicManager.h"
#include "game/screens/TryMapOffer.h"

namespace {

void readSwitchSprites(ButtonTwoSprite& b, const nlohmann::json& v, engine::FieldIssues& issues) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_string())
        return issues.error("expected [\"on sprite\", \"off sprite\"], got " + v.dump() + "; the default stays");
    b.sprs = {v[0].get<std::string>(), v[1].get<std::string>()};
}

void screenFields(engine::ComponentRegistry& registry) {
    engine::FieldTable<PauseManager> pause;
    pause.ref("btnRetry", &PauseManager::btnRetry);
    registry.add("PauseManager", pause);

    engine::FieldTable<ButtonTwoSprite> two;
    two.custom("sprs", readSwitchSprites).ref("img", &ButtonTwoSprite::img);
    registry.add("ButtonTwoSprite", two);

    engine::FieldTable<PanelRate> rate;
    rate.ref("btnClose", &PanelRate::btnClose)
        .ref("btnClose1", &PanelRate::btnClose1)
        .ref("btnConfirm", &PanelRate::btnConfirm)
        .ref("btnShowSendFB", &PanelRate::btnShowSendFB)
        .field("spriteStarOff", &PanelRate::spriteStarOff)
        .field("spriteStarOn", &PanelRate::spriteStarOn)
        .refList("ImgbtnStar", &PanelRate::ImgbtnStar, PanelRate::kStars)
        .ref("RateStar", &PanelRate::RateStar)
        .ref("SendFeedBack", &PanelRate::SendFeedBack)
        .ref("FieldFeedBack", &PanelRate::FieldFeedBack)
        .ref("txtContent", &PanelRate::txtContent)
        .field("storePage", &PanelRate::storePage)
        .field("appId", &PanelRate::appId);
    registry.add("PanelRate", rate);

    engine::FieldTable<SoundMusicManager> sound;
    sound.ref("settingPanel", &SoundMusicManager::settingPanel)
        .refList("btns", &SoundMusicManager::btns, SoundMusicManager::kSwitches);
    registry.add("SoundMusicManager", sound);

    engine::FieldTable<TryMapOffer> offer;
    offer.ref("imgMap", &TryMapOffer::imgMap).ref("txtName", &TryMapOffer::txtName).ref("btnClose", &TryMapOffer::btnClose);
    registry.add("TryMapOffer", offer);

    engine::FieldTable<BackKeyPanel> back;
    back.ref("close", &BackKeyPanel::close);
    registry.add("BackKeyPanel", back);

    engine::FieldTable<BackgroundAutoScale> background;
    background.field("noneX", &BackgroundAutoScale::noneX).field("noneY", &BackgroundAutoScale::noneY);
    registry.add("BackgroundAutoScale", background);

    engine::FieldTable<FadeScript> fade;
    fade.ref("anim", &FadeScript::anim);
    registry.add("FadeScript", fade);

    engine::FieldTable<PanelSelectAnim> select;
    select.ref("anim", &PanelSelectAnim::anim);
    registry.add("PanelSelectAnim", select);

    registry.add("Preload", engine::FieldTable<Preload>{});
}

} // namespace

void registerPanelComponents(engine::ComponentRegistry& registry) { screenFields(registry); }

void registerPanelMethods(engine::MethodRegistry& r) {
    r.add("PauseManager", "Resume", &PauseManager::Resume);
    r.add("PauseManager", "Retry", &PauseManager::Retry);
    r.add("PauseManager", "Settings", &PauseManager::Settings);
    r.add("PauseManager", "Menu", &PauseManager::Menu);

    for (int i = 0; i < PanelRate::kStars; ++i)
        r.add<PanelRate>("PanelRate", "SetStar" + std::to_string(i), [i](PanelRate& p) { p.SetStar(i); });
    r.add("PanelRate", "Confirm", &PanelRate::Confirm);
    r.add("PanelRate", "ShowSendFB", &PanelRate::ShowSendFB);
    r.add("PanelRate", "SendMessageFeedBack", &PanelRate::SendMessageFeedBack);
    r.add("PanelRate", "ClosePanel", &PanelRate::ClosePanel);

    const char* sound = "SoundMusicManager";
    r.add(sound, "BtnSetting", &SoundMusicManager::BtnSetting);
    r.add(sound, "BtnCloseSetting", &SoundMusicManager::BtnCloseSetting);
    r.add(sound, "MuteSound", &SoundMusicManager::MuteSound);
    r.add(sound, "MuteMusic", &SoundMusicManager::MuteMusic);
    r.add(sound, "BtnVibra", &SoundMusicManager::BtnVibra);
    r.add(sound, "BtnBlood", &SoundMusicManager::BtnBlood);

    r.add("TryMapOffer", "WatchVideo", &TryMapOffer::WatchVideo);
    r.add("TryMapOffer", "Close", &TryMapOffer::Close);

    r.add("FadeScript", "showFade", &FadeScript::showFade);
    r.add("FadeScript", "hideFade", &FadeScript::hideFade);
    r.add("FadeScript", "DisableAnim", &FadeScript::DisableAnim);
    r.add("PanelSelectAnim", "show", &PanelSelectAnim::show);

    r.add("GUIManager", "showPause", &GUIManager::showPause);
    r.add("GUIManager", "hidePause", &GUIManager::hidePause);
    r.add("GUIManager", "WatchVideoToTryMap", &GUIManager::WatchVideoToTryMap);
    r.add("GUIManager", "ClosePanelTry", &GUIManager::ClosePanelTry);
    r.add("GUIManager", "ClickToMenu", &GUIManager::ClickToMenu);
    r.add("GUIManager", "BtnAnUI", &GUIManager::BtnAnUI);
}
