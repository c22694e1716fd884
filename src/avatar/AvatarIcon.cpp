#include "avatar/AvatarIcon.h"

#include <string>

#include "avatar/AvatarManager.h"
#include "engine/log/Log.h"

namespace avatar {

void AvatarIcon::Start() {
    _started = true;
    OnAvatarChanged();
}

void AvatarIcon::OnEnable() {
    AvatarManager::OnAvatarChanged.Subscribe<&AvatarIcon::OnAvatarChanged>(this);
    // An icon on a screen that was away missed the changes made meanwhile (in the editor, on
    // another screen). Before its start step the catalogue may not be ready: Start shows it.
    if (_started) OnAvatarChanged();
}

void AvatarIcon::OnDisable() {
    AvatarManager::OnAvatarChanged.Unsubscribe<&AvatarIcon::OnAvatarChanged>(this);
}

void AvatarIcon::OnAvatarChanged() {
    ShowEquipped(AvatarPart::Portrait, PortraitImage);
    ShowEquipped(AvatarPart::Frame, FrameImage);
}

void AvatarIcon::ShowEquipped(AvatarPart category, const engine::Handle<engine::Image>& image) {
    const AvatarManager* manager = AvatarManager::Instance();
    const AvatarPartData* part = manager ? manager->GetEquippedPart(category) : nullptr;
    if (!part) {
        engine::Log::Error("Missing equipped " + ToString(category),
                           "AvatarIcon '" + gameObject().Name() + "'");
        return;
    }
    if (engine::Image* target = image.Get()) manager->ShowPicture(*target, *part);
}

}  // namespace avatar
