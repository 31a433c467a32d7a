#pragma once

#include "control/TestArea.h"

#include <QList>
#include <QString>

#include <memory>

class ConfigDocument;
class TestPicture;

// The panel page that holds a test mode's settings. The panel maps each to its page, so that the
// table needs nothing from above its room.
enum class TestPageId
{
    Main,
    Gray,
    Gradient,
    Grid,
    Point,
    Module,
    Pattern,
    Measurement
};

// What a file of a mode says about its signal beyond its bits: the transfer its codes were made
// for (HdrTransfers) and whether they are narrow range.
struct HdrTags
{
    int Transfer = 0;
    bool IsNarrowRange = false;
};

// One test mode with a picture: everything that tells it apart from the others.
struct TestModeRow
{
    // The number stored as "TestMode" (TestModes).
    int Mode;
    // How the command line and the remote control spell it.
    QString Name;
    // Makes the picture at a size, on a black background.
    std::unique_ptr<TestPicture> (*Create)(int pWidth, int pHeight);
    // Sets a picture of this mode up from the stored settings as the still test shows it.
    void (*Configure)(TestPicture& pPicture, const ConfigDocument& pConfig, const TestArea& pArea);
    TestPageId Page;
    // Its title on the panel, under the catalogue's context that holds it: the navigation's
    // ("SettingWindow") or its page's own.
    const char* TitleContext;
    const char* Title;
    // False for a mode that only a running session shows (the measurement patch): it is never
    // written as "TestMode", an aging step cannot show it, and a stored one shows nothing.
    bool IsStored = true;
    // For a mode of HDR codes, what its files say of them; null for plain levels.
    HdrTags (*Tags)(const ConfigDocument& pConfig) = nullptr;
    // The title in the language shown.
    QString TranslatedTitle() const;
};

// Every test mode that shows a picture, in one place: the picture control, the names of the
// command line and the remote control, the export and the benchmarks read it.
namespace TestModeTable
{
// Every row, in test-mode order.
const QList<TestModeRow>& Rows();
// The row of a test mode, or nullptr for a mode without a picture.
const TestModeRow* Find(int pMode);
// The row a name spells, or nullptr for an unknown name.
const TestModeRow* FindName(const QString& pName);
// One more than the largest mode with a picture: the size of a list indexed by mode.
int ModeLimit();
} // namespace TestModeTable
