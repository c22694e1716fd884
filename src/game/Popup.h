#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// A popup that shows and hides at once by switching its canvas group: alpha, interactable and
// input blocking all follow Open(). The group's interactable flag is the popup's open state.
class Popup : public engine::Component {
public:
    // Raised when an Open(true) shows the content of a closed popup.
    engine::Event<> OnOpened;

    // Scene reference: the group holding the popup's content.
    void SetCanvas(engine::CanvasGroup* group) { canvas = group; }

    bool IsOpen() const;
    // Closing confirms with a light haptic; opening plays nothing.
    virtual void Open(bool open);

    // True while any live popup is open; the match uses it to ignore touches under a popup.
    static bool AnyOpen();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::CanvasGroup> canvas;

    // Every live popup, so AnyOpen needs no scene references.
    static inline std::vector<engine::Handle<Popup>> _livePopups;
};

}  // namespace game
