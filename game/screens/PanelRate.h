#pragma once
// The five-star rating prompt: the star page (tap a star; five stars and confirm opens the game's
// store page, fewer lead to the feedback page) and the feedback page with its text field.
// Closing always returns to the star page for the next opening. The store page is a link built
// from `storePage` and `appId`; it opens only as an http(s) link and only where links may open
// (a window run), else it is logged.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}

class PanelRate : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ui/PanelRate";
    static constexpr int kStars = 5;
    static constexpr const char* kPraise = "Awesome! Let's do it!";
    static constexpr const char* kAskFeedback = "That's bad. Would you like to give us some feed back";

    engine::Ref<engine::Button> btnClose, btnClose1, btnConfirm, btnShowSendFB;
    /// Sprite names of a star turned off and on.
    std::string spriteStarOff, spriteStarOn;
    std::vector<engine::Ref<engine::Image>> ImgbtnStar;
    engine::Ref<engine::GameObject> RateStar, SendFeedBack;
    engine::Ref<engine::InputField> FieldFeedBack;
    engine::Ref<engine::Text> txtContent;
    std::string storePage, appId;
    int StarNum = 0;

    void start() override;

    /// Opens the prompt on its star page.
    void open();
    /// Stars 0..index on, the rest off.
    void SetStar(int index);
    void Confirm();
    void ShowSendFB();
    void SendMessageFeedBack();
    void ClosePanel();

    std::string storeLink() const { return storePage + appId; }

private:
    void openStorePage() const;
};
