#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Where each module of a wall sits along the data path, and which port drives it. Installers
// wire modules row by row or column by column, straight (every run starts on the same side) or
// serpentine (the direction turns at each end), from one of the four corners; a receiving card's
// port drives a fixed number of modules in a row of the path. Columns and rows here count from
// the left and the top, from 0.
class ModuleLayout
{
  public:
    ModuleLayout(int pColumns, int pRows, bool pIsColumnOrder, bool pIsSerpentine, bool pIsFromLeft,
                 bool pIsFromTop, int pModulesPerPort);

    int GetColumns() const { return Columns; }
    int GetRows() const { return Rows; }
    int GetCount() const { return Columns * Rows; }
    bool IsPorts() const { return ModulesPerPort > 0; }

    // The module's place along the path, from 0.
    int PathIndex(int pColumn, int pRow) const;
    // The module at a place along the path: the inverse of PathIndex.
    QPoint ModuleAt(int pIndex) const;
    // The port, from 1, of the module at a place along the path; 0 when ports are off.
    int Port(int pIndex) const;
    // Whether the path runs on from pIndex to the next module on the same port.
    bool IsLinked(int pIndex) const;

    // A port's colour. Neighbouring ports never share a hue family, and none of the colours is
    // white, black or yellow, which the labels, the path and the orientation mark use.
    static QColor PortColor(int pPort);
    static int PaletteSize();

  private:
    int Columns;
    int Rows;
    bool IsColumnOrder;
    bool IsSerpentine;
    bool IsFromLeft;
    bool IsFromTop;
    int ModulesPerPort;
};
