#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput::ScriptedInput() : _frames(1) {}

void ScriptedInput::EndFrame() {
    ++_open;
    if (_open == _frames.size()) _frames.emplace_back();
}

void ScriptedInput::Poll(InputFrame& frame) {
    frame.Append(_frames.front());
    _frames.front().Clear();
    if (_open == 0) return;
    // The polled frame becomes a spare at the back; storage moves, nothing is reallocated.
    std::rotate(_frames.begin(), _frames.begin() + 1, _frames.end());
    --_open;
}

}  // namespace engine
