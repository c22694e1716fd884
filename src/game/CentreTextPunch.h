#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

// Pops the match's centre text each time it shows something new ("3", "2", "1", "FIGHT!",
// "FINISH!"): it jumps up in size and settles back with a little overshoot. Whoever writes the
// label, this notices the change. Runs on real time, as "FINISH!" shows in the freeze. Wiring: on
// the centre text's object.
class CentreTextPunch final : public engine::Component {
public:
    static constexpr float POP_SCALE = 1.6f;
    static constexpr float SETTLE_SECONDS = 0.3f;

    // Whether a pop is playing.
    bool Popping() const { return _pop.IsActive(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Pop();

    engine::Handle<engine::Text> _text;
    std::string _shown;  // the text as last seen, kept to notice a change without a copy per frame
    engine::Tween _pop;
};

}  // namespace game
