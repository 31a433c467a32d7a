#pragma once

#include <QList>
#include <QtGlobal>

class ConfigDocument;

// One step of an aging program: a test mode shown with that test's stored settings, or a solid
// colour (mode 100), for a number of seconds.
struct AgingStep
{
    int Mode = 100;
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    int Seconds = 600;
    bool operator==(const AgingStep& pOther) const
    {
        return Mode == pOther.Mode && Red == pOther.Red && Green == pOther.Green && Blue == pOther.Blue &&
               Seconds == pOther.Seconds;
    }
};

// An aging (burn-in) program: steps played in a loop until stopped. Where a run stands depends on
// the time since its start alone, never on how many ticks have passed, so a run of days neither
// drifts nor grows, and a video export can ask for any moment.
class AgingProgram
{
  public:
    // Red, green, blue, white and 50 % gray, ten minutes each.
    AgingProgram();

    // The program stored in the "AgingTest" section. A missing or out-of-range value falls back
    // to the default: a step count to 5, a step's key to the same key of the default program's
    // step at that place (counted round the five).
    static AgingProgram Read(const ConfigDocument& pConfig);
    // Writes StepCount and the five keys of every step.
    void Write(ConfigDocument& pConfig) const;

    static AgingStep DefaultStep(int pIndex);
    static bool IsValidMode(int pMode);

    const QList<AgingStep>& Steps() const { return StepList; }
    // Sets the steps; an empty list leaves the program as it was.
    bool SetSteps(const QList<AgingStep>& pSteps);

    // One pass through every step, in milliseconds.
    qint64 CycleMilliseconds() const;

    // Where a run stands pElapsed milliseconds after its start.
    struct Position
    {
        int Step = 0;     // from 0
        qint64 Left = 0;  // milliseconds until the next step
        qint64 Cycle = 0; // completed passes
    };
    Position At(qint64 pElapsed) const;

  private:
    QList<AgingStep> StepList;
};
