#pragma once
// What every benchmark of the main program does first: the program started
// as from its folder C:\KVL2001, in German. The hooks a benchmark needs are
// connected before, by the benchmark itself.

#include "kvl2001/core/environment.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/texts/texts.h"

#include <cstdint>
#include <ctime>

namespace bench {

inline void programmStarten()
{
    kvl::StartEnvironment env;
    env.programFolder = QStringLiteral("C:\\KVL2001");
    kvl::setStartEnvironment(env);
    int16_t modus = 0;
    kvl::Initialize(modus);
    kvl::Texte_Deutsch();
}

// The CPU time of the calling thread: the simulator's thread, which stands
// for the station, is not counted.
inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace bench
