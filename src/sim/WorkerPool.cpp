#include "sim/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

namespace sim {

namespace {

// Repeats `transfer` (a read or a write of at most n bytes at a pointer) until `size` bytes have
// moved; false on an error or the end of the stream.
template <class Byte, class Transfer>
bool TransferAll(Byte* bytes, size_t size, Transfer transfer) {
    while (size > 0) {
        const ssize_t moved = transfer(bytes, size);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        bytes += moved;
        size -= static_cast<size_t>(moved);
    }
    return true;
}

// A peer that is gone gives a failed send, not SIGPIPE.
bool SendAll(int fd, const void* data, size_t size) {
    return TransferAll(static_cast<const char*>(data), size,
                       [fd](const char* bytes, size_t n) { return send(fd, bytes, n, MSG_NOSIGNAL); });
}

bool ReadAll(int fd, void* data, size_t size) {
    return TransferAll(static_cast<char*>(data), size,
                       [fd](char* bytes, size_t n) { return read(fd, bytes, n); });
}

// In a worker: plays every match dealt to it until the dealer closes its end.
[[noreturn]] void Serve(int fd, const WorkerPool::PlayFn& play) {
    int32_t index = 0;
    bool ok = true;
    while (ok && ReadAll(fd, &index, sizeof index)) {
        MatchRecord record = play(index);
        record.Index = index;
        ok = SendAll(fd, &record, sizeof record);
    }
    close(fd);
    _exit(ok ? 0 : 1);  // no exit handlers: they belong to the dealer
}

// True when the process exited by itself with status 0.
bool ExitedCleanly(pid_t pid) {
    int status = 0;
    pid_t reaped = -1;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Worker {
    pid_t Pid = -1;
    int Fd = -1;  // this process's end of the worker's socket pair: matches out, records back
    std::array<int32_t, WorkerPool::MATCHES_HELD> Held{};  // dealt, not back yet, the oldest first
    int HeldCount = 0;
};

// The parent's side of a run over workers.
class Dealer {
public:
    Dealer(MatchRange range, const WorkerPool::SinkFn& sink)
        : _range(range),
          _next(range.First),
          _delivered(range.First),
          _sink(sink),
          _window(static_cast<size_t>(std::min(range.Size(), WorkerPool::REORDER_WINDOW))) {}

    bool Start(int jobs, const WorkerPool::PlayFn& play);
    // Deals every match and delivers every record.
    bool Deal();
    // Closes every worker's socket (which ends a worker that is done) and reaps them all; after a
    // failure they are killed first rather than left to play on.
    bool Stop(bool ok);

private:
    bool Feed(Worker& worker);
    bool Receive(Worker& worker);
    void Deliver();
    std::optional<MatchRecord>& Slot(int64_t index) {
        return _window[static_cast<size_t>((index - _range.First) % static_cast<int64_t>(_window.size()))];
    }

    MatchRange _range;
    int64_t _next;       // the first match not dealt yet
    int64_t _delivered;  // the first match not delivered yet
    const WorkerPool::SinkFn& _sink;
    std::vector<std::optional<MatchRecord>> _window;  // records waiting for an earlier one
    std::vector<Worker> _workers;
    std::vector<pollfd> _polls;
    std::vector<Worker*> _polled;  // the worker of each entry of _polls
};

bool Dealer::Start(int jobs, const WorkerPool::PlayFn& play) {
    _workers.reserve(static_cast<size_t>(jobs));
    for (int j = 0; j < jobs; ++j) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            // A worker holding an earlier worker's end would keep that one from ever seeing the end.
            for (const Worker& w : _workers) close(w.Fd);
            Serve(ends[1], play);
        }
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            return false;
        }
        _workers.push_back({.Pid = pid, .Fd = ends[0]});
    }
    return true;
}

bool Dealer::Deal() {
    for (Worker& worker : _workers)
        if (!Feed(worker)) return false;
    while (_delivered < _range.End) {
        _polls.clear();
        _polled.clear();
        for (Worker& worker : _workers) {
            if (worker.HeldCount == 0) continue;
            _polls.push_back({.fd = worker.Fd, .events = POLLIN, .revents = 0});
            _polled.push_back(&worker);
        }
        if (_polls.empty()) return false;  // matches left but none dealt: a bug, not a hang
        if (poll(_polls.data(), _polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (size_t p = 0; p < _polls.size(); ++p)
            if (_polls[p].revents != 0 && !Receive(*_polled[p])) return false;
        Deliver();
        for (Worker& worker : _workers)
            if (!Feed(worker)) return false;
    }
    return true;
}

bool Dealer::Stop(bool ok) {
    for (const Worker& worker : _workers) {
        close(worker.Fd);
        if (!ok) kill(worker.Pid, SIGKILL);
    }
    for (const Worker& worker : _workers) ok = ExitedCleanly(worker.Pid) && ok;
    return ok;
}

bool Dealer::Feed(Worker& worker) {
    const int64_t windowEnd = _delivered + static_cast<int64_t>(_window.size());
    while (worker.HeldCount < WorkerPool::MATCHES_HELD && _next < _range.End && _next < windowEnd) {
        const auto index = static_cast<int32_t>(_next);
        if (!SendAll(worker.Fd, &index, sizeof index)) return false;
        worker.Held[static_cast<size_t>(worker.HeldCount++)] = index;
        ++_next;
    }
    return true;
}

// A worker plays its matches in the order dealt.
bool Dealer::Receive(Worker& worker) {
    MatchRecord record;
    if (!ReadAll(worker.Fd, &record, sizeof record) || record.Index != worker.Held[0]) return false;
    std::shift_left(worker.Held.begin(), worker.Held.begin() + worker.HeldCount, 1);
    --worker.HeldCount;
    Slot(record.Index) = record;
    return true;
}

void Dealer::Deliver() {
    for (; _delivered < _range.End; ++_delivered) {
        std::optional<MatchRecord>& slot = Slot(_delivered);
        if (!slot) return;
        _sink(*slot);
        slot.reset();
    }
}

}  // namespace

bool WorkerPool::Run(int jobs, MatchRange range, const PlayFn& play, const SinkFn& sink) {
    if (range.Size() <= 0) return true;
    if (std::clamp<int64_t>(jobs, 1, range.Size()) == 1) {
        for (int64_t i = range.First; i < range.End; ++i) {
            const auto index = static_cast<int32_t>(i);
            MatchRecord record = play(index);
            record.Index = index;
            sink(record);
        }
        return true;
    }
    Dealer dealer(range, sink);
    const bool ok =
        dealer.Start(static_cast<int>(std::min<int64_t>(jobs, range.Size())), play) && dealer.Deal();
    return dealer.Stop(ok);
}

}  // namespace sim
