#pragma once
// The converter without a window, for tests and external checks:
//   Kvl_Conv --batch --ini F --sgb F [--bmp F] [--sst F] [--slk F] [--snv F]
//            --out F.kvl [--english] [--answer ok|cancel]...
// A file given ticks its box and answers its open dialog; --out answers the
// save dialog; the answers answer the message boxes in order, and OK once
// they run out. Prints one line per box, then "status<TAB>i<TAB>text" for
// each file and "result<TAB>text" with the status line.

#include <QStringList>
#include <QTextStream>

namespace kvlconv {

inline constexpr int Batch_Erfolg = 0;
inline constexpr int Batch_Abbruch = 1;
inline constexpr int Batch_Falscher_Aufruf = 2;

// args without the program name; returns the exit code.
int Batch_Ausfuehren(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace kvlconv
