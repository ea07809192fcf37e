/*
 * Turns palette indexes into colour values and writes them into the global tables reached through
 * G(). Palette_Fuellen, FarbParam_Fuellen and Farben_Standard set the starting values;
 * FarbParam_Setzen later recolours the cells of one parameter. Colours come straight from QBColor,
 * not from Farbpalette, so no routine here needs Palette_Fuellen to have run first. Standard
 * indexes and factory colours are separate tables: a change to one does not reach the other.
 */
#include "kvl2001/core/colours.h"

#include "kvl2001/core/globals.h"
#include "platform/vb_error.h"

#include <array>

namespace kvl {

namespace {

// Standard palette index of each colour parameter.
constexpr std::array<int16_t, AnzFarbParam> standardIndex = {
    8, 9, 0, 9, 12, 0, 14, 12, 4, 10, 12, 14, 0, 11, 13, 10, 12, 14, 15, 14, 14, 0, 12,
};

// Factory colours of the matrix as palette indexes, columns 0..5; -1 = not written.
struct FactoryRow {
    int first;
    int last;
    std::array<int, 6> columns;
};
constexpr std::array<FactoryRow, 8> factory = {{
    {0, 0, {8, 9, 0, 9, 12, -1}},
    {1, 23, {8, 0, 10, 12, 14, 0}},   // every symbol row unless overridden below
    {4, 5, {8, 0, 14, 12, 4, 0}},
    {6, 6, {8, 0, 11, 13, 14, 0}},
    {13, 13, {8, 0, 15, 12, 14, 0}},
    {14, 14, {8, 0, 10, 14, 14, 0}},
    {18, 20, {8, 0, 14, 12, 15, 0}},
    {22, 23, {8, 0, 15, 12, 14, 0}},
}};

// The cells each colour parameter governs: rows with one set of columns.
struct Governed {
    std::vector<int> rows;
    std::vector<int> columns;
};
// The position in the array is the parameter number. Two groups are needed where rows differ in
// their slots: parameter 22 covers slot 3 in rows 18 to 20 but slots 3 and 4 in rows 22 and 23, so
// 3 + 4 = 7 cells.
const std::array<std::vector<Governed>, AnzFarbParam>& governedCells()
{
    static const std::array<std::vector<Governed>, AnzFarbParam> cells = {{
        {{{0}, {0}}},
        {{{0}, {1}}},
        {{{0}, {2}}},
        {{{0}, {3}}},
        {{{0}, {4}}},
        {{{1, 2, 3}, {1}}},
        {{{4, 5}, {2}}},
        {{{4, 5}, {3}}},
        {{{4, 5}, {4}}},
        {{{7, 8, 9, 10}, {2}}},
        {{{7, 8, 9, 10}, {3}}},
        {{{7, 8, 9, 10}, {4}}},
        {{{7, 8, 9, 10}, {5}}},
        {{{6}, {2}}},
        {{{6}, {3}}},
        {{{11, 12, 14}, {2}}},
        {{{11, 12, 13}, {3}}},
        {{{11, 12}, {4}}},
        {{{13}, {2}}},
        {{{14}, {3}}},
        {{{18, 19, 20}, {2}}},
        {{{18, 19, 20}, {4}}, {{22, 23}, {2}}},
        {{{18, 19, 20}, {3}}, {{22, 23}, {3, 4}}},
    }};
    return cells;
}

} // namespace

uint32_t Palettenfarbe(int k)
{
    if (k < 0 || k >= AnzFarben)
        vb::raise(vb::errSubscript);
    return vb::QBColor(k);
}

void Palette_Fuellen()
{
    auto& g = G();
    for (int k = 0; k < AnzFarben; ++k)
        g.Farbpalette(k).Farbe = vb::QBColor(k);
}

void FarbParam_Fuellen()
{
    auto& g = G();
    for (int p = 0; p < AnzFarbParam; ++p) {
        auto& param = g.FarbParam_Namen(p);
        param.StdIndex = standardIndex[static_cast<std::size_t>(p)];
        param.Index = param.StdIndex;
    }
}

// Later entries overwrite earlier ones, so the order of factory matters: row 4 gets index 10 in
// slot 2 from the 1..23 entry, then 14 from the 4..5 entry. Slot 5 of row 0 is -1 and keeps its
// value.
void Farben_Standard()
{
    auto& tab = G().Farb_Tab;
    for (const auto& rows : factory)
        for (int row = rows.first; row <= rows.last; ++row)
            for (int slot = 0; slot < 6; ++slot)
                if (rows.columns[static_cast<std::size_t>(slot)] >= 0)
                    tab(row, slot) = Palettenfarbe(rows.columns[static_cast<std::size_t>(slot)]);
}

std::vector<std::pair<int, int>> FarbParam_Zellen(int p)
{
    if (p < 0 || p >= AnzFarbParam)
        vb::raise(vb::errSubscript);
    std::vector<std::pair<int, int>> result;
    for (const auto& group : governedCells()[static_cast<std::size_t>(p)])
        for (int row : group.rows)
            for (int slot : group.columns)
                result.emplace_back(row, slot);
    return result;
}

void FarbParam_Setzen(int p, int k)
{
    // Looked up before the first write, so a k outside 0..15 raises its error with cells and index
    // unchanged.
    const uint32_t colour = Palettenfarbe(k);
    auto& g = G();
    auto& param = g.FarbParam_Namen(p);
    for (const auto& [row, slot] : FarbParam_Zellen(p))
        g.Farb_Tab(row, slot) = colour;
    param.Index = static_cast<int16_t>(k);
}

} // namespace kvl
