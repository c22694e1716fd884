#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UniquePopupWindowBase.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace app {

// The shell every animated popup window of the game is built in: the window's object holds the
// component; a dimming backdrop and a centred panel sit on two children, each with its own canvas
// group. A tap on the backdrop or on the panel's "×" closes the window.
//
// Both groups start inactive at alpha 0, so a window whose start step ends with an animated hide
// shows nothing at launch and takes no tap meanwhile. Fill the panel after building the shell:
// its children wake when the window is first shown.
class PopupShell {
public:
    template <class W>
    struct Parts {
        W& Window;
        engine::RectTransform& Panel;
    };

    template <class W>
    static Parts<W> Build(engine::Transform& canvas, const std::string& name, glm::vec2 panelSize) {
        engine::RectTransform& holder = Holder(canvas, name);
        W& window = holder.gameObject().AddComponent<W>();
        return {window, Dress(holder, window, panelSize)};
    }

    static void HideOnClick(engine::Button& button, ui::UniquePopupWindowBase& window);
    static void ShowOnClick(engine::Button& button, ui::UniquePopupWindowBase& window);

private:
    static engine::RectTransform& Holder(engine::Transform& canvas, const std::string& name);
    // The backdrop, the panel and its close control; returns the panel.
    static engine::RectTransform& Dress(engine::RectTransform& holder, ui::UniquePopupWindowBase& window,
                                        glm::vec2 panelSize);
};

}  // namespace app
