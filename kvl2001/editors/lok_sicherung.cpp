#include "kvl2001/editors/lok_sicherung.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"

#include <array>
#include <map>

namespace kvl {

namespace {

constexpr int TastenZahl = 16;

// The fields of a loco record the editor writes, in record order.
template <class F>
void felder(F&& f)
{
    f(&Lok_Satz::Definiert);
    f(&Lok_Satz::Fahrstufe);
    f(&Lok_Satz::MinStufe);
    f(&Lok_Satz::MaxStufe);
    f(&Lok_Satz::VerzBeschl);
    f(&Lok_Satz::VerzBrems);
    f(&Lok_Satz::Soforthalt);
    f(&Lok_Satz::Wendezeit);
    f(&Lok_Satz::Fahrstufen);
    f(&Lok_Satz::StdLangsam);
    f(&Lok_Satz::StdMittel);
    f(&Lok_Satz::StdHoch);
    f(&Lok_Satz::InLeiste);
    f(&Lok_Satz::SeriellFkt);
    f(&Lok_Satz::AnzFkt);
    f(&Lok_Satz::StufenCode);
    f(&Lok_Satz::StufenCodeZentrale);
    f(&Lok_Satz::Kurzname);
    f(&Lok_Satz::Langname);
    f(&Lok_Satz::Bilddatei);
}

using Tasten = std::array<int16_t, TastenZahl + 1>;

// A loco as it would be without the editor (as it was before the editor's
// first write, with what others wrote since) and as the editor left it after
// its last write.
struct LokStand {
    Lok_Satz alt;
    Lok_Satz zuletzt;
    Tasten tastenAlt{};
    Tasten tastenZuletzt{};
};

// One global value written by the editor, kept the same way.
struct Wertstand {
    bool aktiv = false;
    int16_t alt = 0;
    int16_t zuletzt = 0;

    void setzen(int16_t& ziel, int16_t wert)
    {
        if (!aktiv) {
            aktiv = true;
            alt = ziel;
        } else if (ziel != zuletzt) {
            alt = ziel;
        }
        ziel = wert;
        zuletzt = wert;
    }
    void zuruecknehmen(int16_t& ziel) const
    {
        if (aktiv && ziel == zuletzt)
            ziel = alt;
    }
};

struct Sicherung {
    std::map<int16_t, LokStand> loks;
    Wertstand geaendert;
    Wertstand vorhanden;
};

Sicherung& S()
{
    static Sicherung s;
    return s;
}

bool lokDa(int16_t n)
{
    const auto& g = G();
    return n >= 0 && n <= g.Lok_Tab.ubound() && g.Lok_FktBild.ubound(2) >= n;
}

Tasten tastenLesen(int16_t n)
{
    Tasten t{};
    const auto& g = G();
    for (int i = 1; i <= TastenZahl && i <= g.Lok_FktBild.ubound(1); ++i)
        t[i] = g.Lok_FktBild(i, n);
    return t;
}

// What changed since the editor's last write was written by others: the
// editor's writes are undone back to it.
void fremdeSchreibungen(int16_t n, LokStand& s)
{
    const Lok_Satz& jetzt = G().Lok_Tab(n);
    felder([&](auto feld) {
        if (!(jetzt.*feld == s.zuletzt.*feld))
            s.alt.*feld = jetzt.*feld;
    });
    const Tasten t = tastenLesen(n);
    for (int k = 1; k <= TastenZahl; ++k)
        if (t[k] != s.tastenZuletzt[k])
            s.tastenAlt[k] = t[k];
}

} // namespace

void Lok_Schreiben(int16_t n, const std::function<void()>& schreiben)
{
    if (!lokDa(n)) {
        schreiben();
        return;
    }
    auto& loks = S().loks;
    auto it = loks.find(n);
    if (it == loks.end()) {
        LokStand s;
        s.alt = s.zuletzt = G().Lok_Tab(n);
        s.tastenAlt = s.tastenZuletzt = tastenLesen(n);
        it = loks.emplace(n, s).first;
    } else {
        fremdeSchreibungen(n, it->second);
    }
    schreiben();
    it->second.zuletzt = G().Lok_Tab(n);
    it->second.tastenZuletzt = tastenLesen(n);
}

void Lok_Geaendert_Setzen()
{
    S().geaendert.setzen(G().Daten_Geaendert, -1);
    S().vorhanden.setzen(FD().LokVorhanden, -1);
}

void Lok_Zuruecknehmen()
{
    auto& g = G();
    for (auto& [n, sicherung] : S().loks) {
        // A named reference: clang 14 cannot capture a structured binding.
        auto& s = sicherung;
        if (!lokDa(n))
            continue;
        // A field written by others after the editor's last write keeps
        // their value.
        Lok_Satz& jetzt = g.Lok_Tab(n);
        felder([&](auto feld) {
            if (jetzt.*feld == s.zuletzt.*feld)
                jetzt.*feld = s.alt.*feld;
        });
        for (int k = 1; k <= TastenZahl && k <= g.Lok_FktBild.ubound(1); ++k)
            if (g.Lok_FktBild(k, n) == s.tastenZuletzt[k])
                g.Lok_FktBild(k, n) = s.tastenAlt[k];
    }
    S().geaendert.zuruecknehmen(g.Daten_Geaendert);
    S().vorhanden.zuruecknehmen(FD().LokVorhanden);
    Lok_Sicherung_Verwerfen();
}

void Lok_Sicherung_Verwerfen() { S() = Sicherung{}; }

} // namespace kvl
