#include "kvl2001/services/command_frame.h"

#include "platform/event_deliveries.h"

#include <utility>
#include <vector>

namespace kvl {

namespace {

struct Rahmen {
    bool befehl = true;  // false: Ohne_Befehl
    int tiefe = -1;      // the event deliveries the command began in
    bool notaus = false;
    bool abkuerzen = false;  // Befehl_Abkuerzen
    std::function<void()> danach;
};

std::vector<Rahmen*>& rahmen()
{
    static std::vector<Rahmen*> r;
    return r;
}

class Laufend {
public:
    explicit Laufend(Rahmen& r) { rahmen().push_back(&r); }
    ~Laufend() { rahmen().pop_back(); }
    Laufend(const Laufend&) = delete;
    Laufend& operator=(const Laufend&) = delete;
};

// The command whose waits the running code is inside of; nullptr when none
// or the deliveries are not counted (then nobody can tell). Commands begun
// in the handling that runs now (the emergency-off key's own) run their own
// code, they are not the one interrupted.
Rahmen* unterbrochen()
{
    const int tiefe = vb::eventDeliveryDepth();
    if (tiefe < 0)
        return nullptr;
    for (auto it = rahmen().rbegin(); it != rahmen().rend(); ++it) {
        Rahmen* r = *it;
        if (!r->befehl)
            return nullptr;
        if (r->tiefe < tiefe)
            return r;
    }
    return nullptr;
}

} // namespace

std::function<void()> Befehl_Ausfuehren(const std::function<void()>& Befehl)
{
    Rahmen r;
    r.tiefe = vb::eventDeliveryDepth();
    {
        Laufend laufend(r);
        try {
            Befehl();
        } catch (const Befehl_Beendet&) {
        }
    }
    return std::move(r.danach);
}

void Ohne_Befehl(const std::function<void()>& Teil)
{
    Rahmen r;
    r.befehl = false;
    Laufend laufend(r);
    Teil();
}

bool Befehl_Unterbrochen() { return unterbrochen() != nullptr; }

void Befehl_Notaus(std::function<void()> Danach)
{
    Rahmen* r = unterbrochen();
    if (!r)
        return;
    if (!r->notaus)
        r->danach = std::move(Danach);
    r->notaus = true;
}

namespace {

// The command whose own code runs now (not the handling of an event inside
// its waits); nullptr when none.
Rahmen* eigener()
{
    if (rahmen().empty())
        return nullptr;
    Rahmen* r = rahmen().back();
    if (!r->befehl || r->tiefe < 0 || vb::eventDeliveryDepth() != r->tiefe)
        return nullptr;
    return r;
}

} // namespace

void Notaus_Pruefen()
{
    const Rahmen* r = eigener();
    if (r && r->notaus)
        throw Befehl_Beendet{};
}

void Befehl_Abkuerzen()
{
    if (Rahmen* r = eigener())
        r->abkuerzen = true;
}

bool Fahrt_Beendet()
{
    const Rahmen* r = eigener();
    return r && r->notaus && r->abkuerzen;
}

bool Notaus_Ausstehend()
{
    for (const Rahmen* r : rahmen())
        if (r->befehl && r->notaus)
            return true;
    return false;
}

} // namespace kvl
