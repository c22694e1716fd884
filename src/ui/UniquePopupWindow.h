#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/UniquePopupWindowBase.h"

namespace ui {

// An animated popup window with one registered instance per concrete class: a window names itself
// as T (class SettingWindow final : public UniquePopupWindow<SettingWindow>).
//
// A window created while another of its class is alive removes only its component (its objects
// stay) and leaves Instance() as it was. Instance() is never cleared: a destroyed window reads as
// absent, so the next one to wake registers. A subclass that overrides Awake calls this one first
// and, like the start hooks of the game's windows, does nothing more when Instance() is not itself.
template <class T>
class UniquePopupWindow : public UniquePopupWindowBase {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    UniquePopupWindow() = default;

    // The start hook of a window opened on demand: hidden, without animation, whatever state the
    // scene left its groups in; a duplicate on its way out leaves the groups alone.
    void HideAtStart() {
        if (Instance() == this) Hide(true);
    }

    void Awake() override {
        const T* registered = _instance.Get();
        if (registered && registered != this) {
            engine::GameObject::Destroy(*this);
            return;
        }
        _instance = engine::Handle<T>(static_cast<T&>(*this));
    }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace ui
