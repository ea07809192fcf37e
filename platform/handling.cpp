/*
 * Counts nested handlings in one process-wide record and queues callbacks, which the destructor of
 * the outermost handling runs.
 */
#include "platform/handling.h"

#include <utility>
#include <vector>

namespace vb {

namespace {

struct Handlings {
    int depth = 0;
    std::vector<std::function<void()>> afterwards;
};

Handlings& handlings()
{
    static Handlings h;
    return h;
}

} // namespace

Handling::Handling() { ++handlings().depth; }

Handling::~Handling()
{
    Handlings& h = handlings();
    if (--h.depth > 0)
        return;
    // A callback may open a handling of its own and queue more.
    while (!h.afterwards.empty()) {
        // Taking the list out first lets callbacks queue more without disturbing this loop. The
        // depth is 0 here, so afterwards() refuses unless the callback opens a handling.
        auto due = std::exchange(h.afterwards, {});
        for (auto& f : due)
            f();
    }
}

bool Handling::active() { return handlings().depth > 0; }

bool Handling::afterwards(std::function<void()> f)
{
    Handlings& h = handlings();
    if (h.depth == 0)
        return false;
    h.afterwards.push_back(std::move(f));
    return true;
}

} // namespace vb
