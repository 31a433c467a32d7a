#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class ConfigDocument;

// Settings given for one run only (the command line's --set, --area and --pattern). They are
// checked against the settings table when they are added and laid over the loaded document in
// memory; whether they ever reach the file is the display window's decision, not this class's.
class SettingsOverrides
{
  public:
    // Adds "Section/Key=Value". False with pError describing what is wrong when the name is not
    // catalogued or the value is not one the setting takes; the overrides are then unchanged.
    bool AddAssignment(const QString& pAssignment, QString* pError);
    // Adds the test area "X,Y,W,H": a non-negative origin and a size of at least one pixel.
    bool SetArea(const QString& pText, QString* pError);
    // The first picture of the run, as a test mode number.
    void SetTestMode(int pTestMode);
    // The run starts the stored aging program.
    void SetAging(bool pIsAging) { IsAgingRun = pIsAging; }

    bool IsEmpty() const { return Values.isEmpty() && !Area && !TestMode && !IsAgingRun; }
    bool IsAging() const { return IsAgingRun; }
    std::optional<int> GetTestMode() const { return TestMode; }
    std::optional<QRect> GetArea() const { return Area; }

    // Writes every value into the document, in the order they were given; the area and the test
    // mode come last, so that they win over a --set of the same keys.
    void ApplyTo(ConfigDocument& pConfig) const;

  private:
    struct Value
    {
        QString Section;
        QString Key;
        QString Text; // normalised: decimal or "true"/"false"
        bool IsBool = false;
    };
    QList<Value> Values;
    std::optional<QRect> Area;
    std::optional<int> TestMode;
    bool IsAgingRun = false;
};
