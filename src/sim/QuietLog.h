#pragma once
#include "engine/log/Log.h"

namespace sim {

// Keeps the engine's start-up notes (a fresh store for every match) off stderr while it lives;
// warnings and errors still show.
class QuietLog {
public:
    QuietLog() : _previous(engine::Log::StderrLevel()) {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    }
    ~QuietLog() { engine::Log::SetStderrLevel(_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::LogLevel _previous;
};

}  // namespace sim
