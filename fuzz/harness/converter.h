#pragma once
// A converter target: one kind of the predecessor's files. The input is read
// as that file, from memory, by its reader, after the converter has read the
// project's own fixtures of the kinds its run reads before (the
// initialisation file first, which sizes every table). Then the whole new
// layout is written, as the run writes it, to a file that is thrown away.
// A run-time error of the reader is what the run reports in its box.

#include "fuzz/harness/harness.h"

#include <memory>

namespace kvlconv {
struct ConvData;
}

namespace kvl::fuzz {

// The old files in the order the conversion reads them.
enum class Altdatei { Ini, Sgb, Sst, Slk, Snv };

class Konverterziel : public Ziel {
public:
    explicit Konverterziel(Altdatei art);
    ~Konverterziel() override;
    void einrichten() override;
    void ruecksetzen() override;
    void lauf(Eingabe& e) override;

private:
    Altdatei art_;
    QString neu_;
    std::unique_ptr<kvlconv::ConvData> vorlage_;
};

} // namespace kvl::fuzz
