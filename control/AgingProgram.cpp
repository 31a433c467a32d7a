/*
 * Holds a looped list of timed steps, moves it between the settings document and memory, and works
 * out which step is showing at a given moment. Read checks each stored value and fills gaps from
 * DefaultStep, then hands the list to SetSteps; Write stores the list under step numbers counted
 * from 1. At and CycleMilliseconds derive everything from the list and the elapsed time, so no run
 * state is kept here.
 */
#include "control/AgingProgram.h"

#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "control/TestModeTable.h"

#include <algorithm>

namespace
{
constexpr int DefaultStepCount = PanelDefaults::AgingStepCount;

// A value out of range is replaced by the default, not moved to the nearest limit: a stored red of
// 300 gives the step's default red, not 255.
int ReadRanged(const ConfigDocument& pConfig, const QString& pKey, int pDefault, int pMinimum, int pMaximum)
{
    const int Value = pConfig.GetInt(Sections::AgingTest, pKey, pDefault);
    return Value < pMinimum || Value > pMaximum ? pDefault : Value;
}
} // namespace

AgingProgram::AgingProgram()
{
    for (int Index = 0; Index < DefaultStepCount; ++Index)
        StepList.append(DefaultStep(Index));
}

AgingStep AgingProgram::DefaultStep(int pIndex)
{
    // The index wraps round the colours, so with five of them index 6 takes colour 1. A negative
    // index is raised to 0 first, because its remainder would be negative and point before the
    // table.
    const int* Color = PanelDefaults::AgingColors[std::max(pIndex, 0) % DefaultStepCount];
    return AgingStep{PanelDefaults::AgingMode, Color[0], Color[1], Color[2], PanelDefaults::AgingSeconds};
}

bool AgingProgram::IsValidMode(int pMode)
{
    // A measurement patch exists only while its program sends it; a step cannot show it.
    const TestModeRow* Row = TestModeTable::Find(pMode);
    // The solid colour is accepted apart from the table, so it needs no stored row there.
    return (Row != nullptr && Row->IsStored) || pMode == TestModes::AgingSolidColor;
}

AgingProgram AgingProgram::Read(const ConfigDocument& pConfig)
{
    const int Count = ReadRanged(pConfig, Keys::StepCount, DefaultStepCount, 1, SettingRanges::StepCountMax);
    QList<AgingStep> Steps;
    for (int Index = 0; Index < Count; ++Index)
    {
        const AgingStep Default = DefaultStep(Index);
        const int Number = Index + 1;
        AgingStep Step;
        // Valid modes are not one unbroken range, so the mode is checked with IsValidMode instead
        // of ReadRanged.
        Step.Mode = pConfig.GetInt(Sections::AgingTest, Keys::Step(Keys::Mode, Number), Default.Mode);
        if (!IsValidMode(Step.Mode))
            Step.Mode = Default.Mode;
        Step.Red = ReadRanged(pConfig, Keys::Step(Keys::Red, Number), Default.Red, 0, 255);
        Step.Green = ReadRanged(pConfig, Keys::Step(Keys::Green, Number), Default.Green, 0, 255);
        Step.Blue = ReadRanged(pConfig, Keys::Step(Keys::Blue, Number), Default.Blue, 0, 255);
        Step.Seconds = ReadRanged(pConfig, Keys::Step(Keys::Seconds, Number), Default.Seconds, 1,
                                  SettingRanges::SecondsMax);
        Steps.append(Step);
    }
    // Count is at least 1 here, so SetSteps does not refuse the list and the constructor's steps
    // are replaced.
    AgingProgram Program;
    Program.SetSteps(Steps);
    return Program;
}

void AgingProgram::Write(ConfigDocument& pConfig) const
{
    // Keys of steps beyond the new count are not removed; Read stops at StepCount and so ignores
    // them.
    pConfig.SetInt(Sections::AgingTest, Keys::StepCount, static_cast<int>(StepList.size()));
    for (int Index = 0; Index < StepList.size(); ++Index)
    {
        const AgingStep& Step = StepList[Index];
        const int Number = Index + 1;
        pConfig.SetInt(Sections::AgingTest, Keys::Step(Keys::Mode, Number), Step.Mode);
        pConfig.SetInt(Sections::AgingTest, Keys::Step(Keys::Red, Number), Step.Red);
        pConfig.SetInt(Sections::AgingTest, Keys::Step(Keys::Green, Number), Step.Green);
        pConfig.SetInt(Sections::AgingTest, Keys::Step(Keys::Blue, Number), Step.Blue);
        pConfig.SetInt(Sections::AgingTest, Keys::Step(Keys::Seconds, Number), Step.Seconds);
    }
}

bool AgingProgram::SetSteps(const QList<AgingStep>& pSteps)
{
    if (pSteps.isEmpty())
        return false;
    // Steps beyond the largest count are dropped without notice, and the result is still true.
    StepList = pSteps.mid(0, SettingRanges::StepCountMax);
    return true;
}

qint64 AgingProgram::CycleMilliseconds() const
{
    qint64 Total = 0;
    // A step shorter than one second counts as one second, exactly as in At; the two must agree or
    // the position would run past the list. The widening to 64 bits comes before the
    // multiplication, which would overflow an int from 2,147,484 seconds on.
    for (const AgingStep& Step : StepList)
        Total += qint64(std::max(Step.Seconds, 1)) * 1000;
    return Total;
}

AgingProgram::Position AgingProgram::At(qint64 pElapsed) const
{
    Position Where;
    const qint64 Cycle = CycleMilliseconds();
    // Guards the division below against an empty list.
    if (Cycle <= 0)
        return Where;
    const qint64 Elapsed = std::max<qint64>(pElapsed, 0);
    Where.Cycle = Elapsed / Cycle;
    qint64 Into = Elapsed % Cycle;
    // With the default program, 1,500,000 ms passes two steps of 600,000 and leaves 300,000: step
    // 2, with 300,000 ms left. At exactly 600,000 ms step 1 has begun, with its full time left.
    for (int Index = 0; Index < StepList.size(); ++Index)
    {
        const qint64 Length = qint64(std::max(StepList[Index].Seconds, 1)) * 1000;
        if (Into < Length)
        {
            Where.Step = Index;
            Where.Left = Length - Into;
            return Where;
        }
        Into -= Length;
    }
    return Where;
}
