#include "pictures/ModuleLayout.h"

#include <algorithm>
#include <array>

namespace
{
// Warm and cool, light and dark in turn, so that the boundary between two runs shows at a glance.
const std::array<QColor, 8> Palette = {QColor(0, 114, 178),  QColor(230, 120, 0),  QColor(0, 150, 100),
                                       QColor(170, 60, 170), QColor(200, 30, 50),  QColor(0, 160, 200),
                                       QColor(130, 90, 40),  QColor(150, 150, 220)};
} // namespace

ModuleLayout::ModuleLayout(int pColumns, int pRows, bool pIsColumnOrder, bool pIsSerpentine, bool pIsFromLeft,
                           bool pIsFromTop, int pModulesPerPort)
    : Columns(std::max(pColumns, 0)), Rows(std::max(pRows, 0)), IsColumnOrder(pIsColumnOrder),
      IsSerpentine(pIsSerpentine), IsFromLeft(pIsFromLeft), IsFromTop(pIsFromTop),
      ModulesPerPort(std::max(pModulesPerPort, 0))
{
}

int ModuleLayout::PathIndex(int pColumn, int pRow) const
{
    // Distances from the starting corner, then the turn of every second run when serpentine.
    const int Across = IsFromLeft ? pColumn : Columns - 1 - pColumn;
    const int Down = IsFromTop ? pRow : Rows - 1 - pRow;
    if (IsColumnOrder)
    {
        const int Step = IsSerpentine && Across % 2 == 1 ? Rows - 1 - Down : Down;
        return Across * Rows + Step;
    }
    const int Step = IsSerpentine && Down % 2 == 1 ? Columns - 1 - Across : Across;
    return Down * Columns + Step;
}

QPoint ModuleLayout::ModuleAt(int pIndex) const
{
    int Across = 0;
    int Down = 0;
    if (IsColumnOrder)
    {
        Across = pIndex / Rows;
        const int Step = pIndex % Rows;
        Down = IsSerpentine && Across % 2 == 1 ? Rows - 1 - Step : Step;
    }
    else
    {
        Down = pIndex / Columns;
        const int Step = pIndex % Columns;
        Across = IsSerpentine && Down % 2 == 1 ? Columns - 1 - Step : Step;
    }
    return QPoint(IsFromLeft ? Across : Columns - 1 - Across, IsFromTop ? Down : Rows - 1 - Down);
}

int ModuleLayout::Port(int pIndex) const
{
    return ModulesPerPort > 0 ? pIndex / ModulesPerPort + 1 : 0;
}

bool ModuleLayout::IsLinked(int pIndex) const
{
    // A port's cable ends at its last module: the next port starts a path of its own.
    return pIndex + 1 < GetCount() && Port(pIndex) == Port(pIndex + 1);
}

QColor ModuleLayout::PortColor(int pPort)
{
    return Palette[static_cast<size_t>((std::max(pPort, 1) - 1) % static_cast<int>(Palette.size()))];
}

int ModuleLayout::PaletteSize()
{
    return static_cast<int>(Palette.size());
}
