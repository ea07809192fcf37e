/*
 * Maps window names to the routines that show them, and menu or tool bar items to window names.
 * Items are resolved through the name at each query, so an item may be assigned before its window
 * is registered. Each registration then calls the observers.
 */
#include "kvl2001/services/window_registry.h"

#include <map>
#include <utility>

namespace kvl {

namespace {

struct Fensterliste {
    std::map<QString, FensterRoutine> routinen;
    std::map<std::pair<QString, int>, QString> menuepunkte;
    std::map<int, std::function<void()>> beobachter;
    int naechsteId = 1;
};

Fensterliste& liste()
{
    static Fensterliste l;
    return l;
}

} // namespace

void Fenster_Anmelden(const QString& name, FensterRoutine routine)
{
    liste().routinen[name] = std::move(routine);
    // A copy: an observer may end its observation while being called.
    const auto beobachter = liste().beobachter;
    // An observer removed during this round is still called from the copy; one added joins at the
    // next registration.
    for (const auto& [id, b] : beobachter)
        b();
}

bool Fenster_Angemeldet(const QString& name)
{
    auto it = liste().routinen.find(name);
    // A name registered with an empty routine counts as not registered.
    return it != liste().routinen.end() && it->second;
}

bool Fenster_Zeigen(const QString& name, bool modal)
{
    auto it = liste().routinen.find(name);
    if (it == liste().routinen.end() || !it->second)
        return false;
    // A copy: the routine may register windows itself.
    FensterRoutine routine = it->second;
    routine(modal);
    return true;
}

void Menue_Fenster_Zuordnen(const QString& array, int index, const QString& name)
{
    liste().menuepunkte[{array, index}] = name;
}

bool Menue_Fenster_Angemeldet(const QString& array, int index)
{
    auto it = liste().menuepunkte.find({array, index});
    return it != liste().menuepunkte.end() && Fenster_Angemeldet(it->second);
}

int Fenster_Beobachten(std::function<void()> observer)
{
    // Ids rise from 1 and are not reused, so an old id cannot end a later observation.
    const int id = liste().naechsteId++;
    liste().beobachter[id] = std::move(observer);
    return id;
}

void Fenster_Beobachten_Ende(int id)
{
    liste().beobachter.erase(id);
}

} // namespace kvl
