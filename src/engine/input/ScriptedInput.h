#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Input backend for tests and the simulator. Calls describe the next frame the engine polls;
// EndFrame() closes that frame so later calls script the one after it. Each poll delivers exactly
// one scripted frame, and an empty one when nothing is queued.
//
//   input.FingerDown(0, {100, 200});
//   engine.Step();                     // touch 0 Began
//   input.FingerMove(0, {120, 220});
//   engine.Step();                     // touch 0 Moved by (20, 20)
class ScriptedInput final : public InputBackend {
public:
    ScriptedInput();

    void PressKey(KeyCode key) { Open().KeyDown(key); }
    void ReleaseKey(KeyCode key) { Open().KeyUp(key); }
    void FingerDown(int fingerId, glm::vec2 position) { Open().FingerDown(fingerId, position); }
    void FingerMove(int fingerId, glm::vec2 position) { Open().FingerMove(fingerId, position); }
    void FingerUp(int fingerId, glm::vec2 position) { Open().FingerUp(fingerId, position); }
    void FingerCancel(int fingerId) { Open().FingerCancel(fingerId); }
    void MouseDown(glm::vec2 position, int button = 0) { Open().MouseDown(button, position); }
    void MouseMove(glm::vec2 position) { Open().MouseMove(position); }
    void MouseUp(glm::vec2 position, int button = 0) { Open().MouseUp(button, position); }
    void MouseWheel(glm::vec2 delta) { Open().MouseWheel(delta); }
    void Type(std::string_view utf8) { Open().TextInput(utf8); }
    void SetScreenSize(int width, int height) { Open().SetScreenSize(width, height); }

    // Later calls go to the frame after the one scripted so far.
    void EndFrame();

    void Poll(InputFrame& frame) override;

private:
    InputFrame& Open() { return _frames[_open]; }

    // [0] is polled next, [_open] takes the calls; frames past _open are cleared spares.
    std::vector<InputFrame> _frames;
    size_t _open = 0;
};

}  // namespace engine
