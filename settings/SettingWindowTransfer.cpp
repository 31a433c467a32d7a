/*
 * Carries the settings between the configuration document and the window's widgets, which hold the
 * values in between. LoadSettings fills the widgets from Config, or from the defaults when there
 * is no document, and SaveSettings writes the document anew from the widgets. The two mirror each
 * other: a code, key or list position changed in one has to change in the other. The wall, pattern
 * and aging pages and the remote panel take part in both directions, the pages through the same
 * document pointer.
 */
#include "settings/SettingWindow.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/ScreenSelector.h"
#include "settings/WallLayoutPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cstdio>

namespace
{
// Reads one setting; without a document the window shows its own default and reads nothing.
int ReadInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, int pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetInt(pSection, pKey, pDefault);
}

bool ReadBool(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, bool pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetBool(pSection, pKey, pDefault);
}

// A colour button keeps its colour as the colour of its caption.
void SetButtonColour(QPushButton* pButton, int pRed, int pGreen, int pBlue)
{
    // The components have to lie in 0 to 255, or setRgb gives an invalid colour; LoadColour sees
    // to that. All colour groups are set because these buttons can be disabled, and ButtonColour
    // reads the group of the button's current state. The fresh palette sets just the caption role,
    // so the other roles still come from the parent or the style.
    QColor Colour;
    Colour.setRgb(pRed, pGreen, pBlue, 255);
    QPalette Palette;
    Palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Colour));
    pButton->setPalette(Palette);
}

QColor ButtonColour(const QPushButton* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::ButtonText).color();
}

// The last three parameters are the defaults for the three keys. Stored components of 300, 120 and
// -5 become 255, 120 and 0, and the next save writes those values back.
void LoadColour(const ConfigDocument* pConfig, QPushButton* pButton, const QString& pSection,
                const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey, int pRed,
                int pGreen, int pBlue)
{
    // Each component on its own into 0 to 255: one bad component would otherwise make the whole
    // colour invalid, and the next save would write the two good ones as 0 as well.
    const int Red = std::clamp(ReadInt(pConfig, pSection, pRedKey, pRed), 0, 255);
    const int Green = std::clamp(ReadInt(pConfig, pSection, pGreenKey, pGreen), 0, 255);
    const int Blue = std::clamp(ReadInt(pConfig, pSection, pBlueKey, pBlue), 0, 255);
    SetButtonColour(pButton, Red, Green, Blue);
}

// The caption colour is the one place the value is kept, so this reads back what SetButtonColour
// put there. pConfig must not be null; SaveSettings returns before it gets here without a
// document.
void SaveColour(ConfigDocument* pConfig, const QPushButton* pButton, const QString& pSection,
                const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey)
{
    const QColor Colour = ButtonColour(pButton);
    pConfig->SetInt(pSection, pRedKey, Colour.red());
    pConfig->SetInt(pSection, pGreenKey, Colour.green());
    pConfig->SetInt(pSection, pBlueKey, Colour.blue());
}

// Free text is stored as its base-10 value, 0 when it is not a number.
int EditValue(const QLineEdit* pEdit)
{
    // "12" gives 12, while an empty field, "12px" and a number too large for an int all give 0.
    // The sign and size of the result are not checked here.
    return pEdit->text().toInt(nullptr, 10);
}
} // namespace

// Meant to run while IsInitializing is set, since choosing the language in the list would
// otherwise start LanguageChangeEvent. The setEnabled calls here only switch off, so they count on
// widgets that start out enabled. Captions are not renewed: after the catalogue is loaded,
// RetranslateTexts still has to run for them.
void SettingWindow::LoadSettings()
{
    // The pointer to const keeps loading from changing the document. It may be null, and the reads
    // below then give the defaults.
    const ConfigDocument* Document = Config;

    // The test mode has no widget in this method; the member carries it through to the next save.
    TestMode = ReadInt(Document, Sections::GlobalSetting, Keys::TestMode, WindowDefaults::TestMode);
    Language = ReadInt(Document, Sections::GlobalSetting, Keys::Language, WindowDefaults::Language());
    LoadLanguage(Language);
    // The list treats an unknown language as English, the same fallback as CatalogueFile, so the
    // entry shown agrees with the texts.
    LanguageCombo->setCurrentIndex(Language == LanguageSetting::Chinese ? 0 : 1);

    OriginXEdit->setText(
        QString::number(ReadInt(Document, Sections::DisplaySetting, Keys::OriginX, WindowDefaults::OriginX)));
    OriginYEdit->setText(
        QString::number(ReadInt(Document, Sections::DisplaySetting, Keys::OriginY, WindowDefaults::OriginY)));
    AreaWidthEdit->setText(QString::number(
        ReadInt(Document, Sections::DisplaySetting, Keys::TestAreaWidth, WindowDefaults::TestAreaWidth())));
    AreaHeightEdit->setText(QString::number(
        ReadInt(Document, Sections::DisplaySetting, Keys::TestAreaHeight, WindowDefaults::TestAreaHeight())));

    // ReadInt and ReadBool do not cover text, so the check for a missing document is made here.
    ScreenSelect->SetScreenName(
        Document == nullptr
            ? WindowDefaults::Screen
            : Document->GetString(Sections::DisplaySetting, Keys::Screen, WindowDefaults::Screen));

    // 0 to 3 are the fixed colours and 6 is the custom one. Everything else falls to red along
    // with 0: a stored 5 selects red and is saved as 0 the next time.
    switch (ReadInt(Document, Sections::GrayTest, Keys::GrayColor, WindowDefaults::GrayColor))
    {
    case 1:
        GrayGreenRadio->setChecked(true);
        break;
    case 2:
        GrayBlueRadio->setChecked(true);
        break;
    case 3:
        GrayWhiteRadio->setChecked(true);
        break;
    case 6:
        GrayCustomRadio->setChecked(true);
        break;
    default:
        GrayRedRadio->setChecked(true);
        break;
    }
    // The brightness applies to the four fixed colours, the colour button to the custom one.
    if (GrayCustomRadio->isChecked())
        GrayBrightSpinBox->setEnabled(false);
    else
        GraySelectColorButton->setEnabled(false);
    // The value is set even when the box is disabled, so the brightness survives while the custom
    // colour is in use. The box itself limits it to its own range.
    GrayBrightSpinBox->setValue(
        ReadInt(Document, Sections::GrayTest, Keys::GrayBright, WindowDefaults::GrayBright));
    LoadColour(Document, GraySelectColorButton, Sections::GrayTest, Keys::Red, Keys::Green, Keys::Blue,
               WindowDefaults::GrayRed, WindowDefaults::GrayGreen, WindowDefaults::GrayBlue);

    // The codes are the positions in the GradientRadios array of SaveSettings. Red is 0 and also
    // takes any unknown value.
    switch (ReadInt(Document, Sections::GradientTest, Keys::GradientColor, WindowDefaults::GradientColor))
    {
    case 1:
        GradientGreenRadio->setChecked(true);
        break;
    case 2:
        GradientBlueRadio->setChecked(true);
        break;
    case 3:
        GradientWhiteRadio->setChecked(true);
        break;
    case 4:
        GradientRedGreenRadio->setChecked(true);
        break;
    case 5:
        GradientRedGreenBlueRadio->setChecked(true);
        break;
    default:
        GradientRedRadio->setChecked(true);
        break;
    }

    ModuleWidthEdit->setText(QString::number(
        ReadInt(Document, Sections::ModuleTest, Keys::ModuleWidth, WindowDefaults::ModuleWidth)));
    ModuleHeightEdit->setText(QString::number(
        ReadInt(Document, Sections::ModuleTest, Keys::ModuleHeight, WindowDefaults::ModuleHeight)));
    NumberDisplayCheck->setChecked(
        ReadBool(Document, Sections::ModuleTest, Keys::IsNumberDisplay, WindowDefaults::IsNumberDisplay));
    // The two direction boxes matter just with numbers shown, so they are disabled without them.
    // Their checks are still loaded below and saved, and come back unchanged when the numbers are
    // switched on again.
    if (!NumberDisplayCheck->isChecked())
    {
        HorizontalAscentCheck->setEnabled(false);
        VerticalAscentCheck->setEnabled(false);
    }
    HorizontalAscentCheck->setChecked(ReadBool(Document, Sections::ModuleTest, Keys::IsHorizontalAscent,
                                               WindowDefaults::IsHorizontalAscent));
    VerticalAscentCheck->setChecked(
        ReadBool(Document, Sections::ModuleTest, Keys::IsVerticalAscent, WindowDefaults::IsVerticalAscent));
    LoadColour(Document, ModuleSelectColorButton, Sections::ModuleTest, Keys::Red, Keys::Green, Keys::Blue,
               WindowDefaults::ModuleRed, WindowDefaults::ModuleGreen, WindowDefaults::ModuleBlue);
    WallPage->LoadSettings(Document);
    // The size comes from the two edits, so this has to follow their filling above. It passes
    // through EditValue, which gives the wall page the same numbers a save would write.
    WallPage->ShowModuleSize(EditValue(ModuleWidthEdit), EditValue(ModuleHeightEdit));

    // A mode the list does not have would leave the list without a choice and be saved as -1.
    const int GridMode = ReadInt(Document, Sections::GridTest, Keys::GridMode, WindowDefaults::GridMode);
    // The list must have been filled by RetranslateTexts before this. With its six entries, 5 is
    // kept while 6 and -1 become 0; with an empty list even 0 would select nothing.
    GridModeCombo->setCurrentIndex(GridMode >= 0 && GridMode < GridModeCombo->count() ? GridMode : 0);
    LineSpaceEdit->setText(
        QString::number(ReadInt(Document, Sections::GridTest, Keys::LineSpace, WindowDefaults::LineSpace)));
    // The code is the number of colours in use, and the buttons beyond it are disabled: 2 switches
    // off the third, 1 or an unknown value the second and third.
    switch (ReadInt(Document, Sections::GridTest, Keys::GridColor, WindowDefaults::GridColor))
    {
    case 2:
        TwoColorRadio->setChecked(true);
        ThirdColorButton->setEnabled(false);
        break;
    case 3:
        ThreeColorRadio->setChecked(true);
        break;
    default:
        OneColorRadio->setChecked(true);
        SecondColorButton->setEnabled(false);
        ThirdColorButton->setEnabled(false);
        break;
    }
    // All three colours are loaded whatever the number in use, so a disabled button still holds
    // its colour for the next save.
    LoadColour(Document, FirstColorButton, Sections::GridTest, Keys::Red1, Keys::Green1, Keys::Blue1,
               WindowDefaults::Red1, WindowDefaults::Green1, WindowDefaults::Blue1);
    LoadColour(Document, SecondColorButton, Sections::GridTest, Keys::Red2, Keys::Green2, Keys::Blue2,
               WindowDefaults::Red2, WindowDefaults::Green2, WindowDefaults::Blue2);
    LoadColour(Document, ThirdColorButton, Sections::GridTest, Keys::Red3, Keys::Green3, Keys::Blue3,
               WindowDefaults::Red3, WindowDefaults::Green3, WindowDefaults::Blue3);

    RemoteControlPanel->SetServerEnabled(
        ReadBool(Document, Sections::RemoteControl, Keys::IsEnabled, WindowDefaults::IsRemoteEnabled));
    // A stored port that is no port reads as the default, as the remote control takes it; the box
    // would otherwise show, and the save that completes the document keep, its nearest end.
    const int StoredPort = ReadInt(Document, Sections::RemoteControl, Keys::Port, WindowDefaults::RemotePort);
    // Both ends are accepted: 0 and 65535 reach the panel as they are, -1 and 65536 give the
    // default and a line on stderr.
    if (StoredPort < 0 || StoredPort > 65535)
    {
        std::fprintf(stderr, "lumicheck: RemoteControl/Port %d is not a port; the default %d is used.\n",
                     StoredPort, WindowDefaults::RemotePort);
        std::fflush(stderr);
        RemoteControlPanel->SetPort(WindowDefaults::RemotePort);
    }
    else
        RemoteControlPanel->SetPort(StoredPort);
    // The pages receive the document even when it is null, as WallPage does above, so their
    // loading has to cope with that.
    PatternTestPage->Load(Document);
    AgingTestPage->Load(Document);
}

// Rewrites the whole document from the widgets. Without a document it returns at once and leaves
// IsOperatorChange as it was.
void SettingWindow::SaveSettings()
{
    if (Config == nullptr)
        return;
    // A save made by the program itself needs IsProgramSave set beforehand, or it counts as a
    // change by the operator. The flag is just raised here, not taken back.
    if (!IsProgramSave)
        IsOperatorChange = true;

    // What follows starts from a cleared document, so a setting has to be written below, here or
    // by one of the pages, to be part of the save.
    Config->Clear();
    Config->SetInt(Sections::GlobalSetting, Keys::TestMode, TestMode);
    // Every save asks the picture control to paint its still picture anew once.
    Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Config->SetInt(Sections::GlobalSetting, Keys::Language, Language);

    Config->SetInt(Sections::DisplaySetting, Keys::OriginX, EditValue(OriginXEdit));
    Config->SetInt(Sections::DisplaySetting, Keys::OriginY, EditValue(OriginYEdit));
    Config->SetInt(Sections::DisplaySetting, Keys::TestAreaWidth, EditValue(AreaWidthEdit));
    Config->SetInt(Sections::DisplaySetting, Keys::TestAreaHeight, EditValue(AreaHeightEdit));
    Config->SetString(Sections::DisplaySetting, Keys::Screen, ScreenSelect->GetScreenName());

    // Starts as custom and is replaced when one of the four fixed colours is checked. The codes
    // are those LoadSettings switches on.
    int GrayColor = 6;
    if (GrayRedRadio->isChecked())
        GrayColor = 0;
    else if (GrayGreenRadio->isChecked())
        GrayColor = 1;
    else if (GrayBlueRadio->isChecked())
        GrayColor = 2;
    else if (GrayWhiteRadio->isChecked())
        GrayColor = 3;
    Config->SetInt(Sections::GrayTest, Keys::GrayColor, GrayColor);
    Config->SetInt(Sections::GrayTest, Keys::GrayBright, GrayBrightSpinBox->value());
    SaveColour(Config, GraySelectColorButton, Sections::GrayTest, Keys::Red, Keys::Green, Keys::Blue);

    // The order is the stored code: RedGreen stands at position 4 and loads through case 4. Moving
    // an entry would change the meaning of documents already saved. The loop bound 6 has to follow
    // the length of the array.
    const QRadioButton* const GradientRadios[] = {GradientRedRadio,      GradientGreenRadio,
                                                  GradientBlueRadio,     GradientWhiteRadio,
                                                  GradientRedGreenRadio, GradientRedGreenBlueRadio};
    int GradientColor = 0;
    for (int Index = 0; Index < 6; ++Index)
    {
        if (GradientRadios[Index]->isChecked())
        {
            GradientColor = Index;
            break;
        }
    }
    Config->SetInt(Sections::GradientTest, Keys::GradientColor, GradientColor);

    Config->SetInt(Sections::ModuleTest, Keys::ModuleWidth, EditValue(ModuleWidthEdit));
    Config->SetInt(Sections::ModuleTest, Keys::ModuleHeight, EditValue(ModuleHeightEdit));
    Config->SetBool(Sections::ModuleTest, Keys::IsNumberDisplay, NumberDisplayCheck->isChecked());
    Config->SetBool(Sections::ModuleTest, Keys::IsHorizontalAscent, HorizontalAscentCheck->isChecked());
    Config->SetBool(Sections::ModuleTest, Keys::IsVerticalAscent, VerticalAscentCheck->isChecked());
    SaveColour(Config, ModuleSelectColorButton, Sections::ModuleTest, Keys::Red, Keys::Green, Keys::Blue);
    WallPage->SaveSettings(Config);

    // Stores the position, not the text, so the value does not depend on the language of the list.
    Config->SetInt(Sections::GridTest, Keys::GridMode, GridModeCombo->currentIndex());
    Config->SetInt(Sections::GridTest, Keys::LineSpace, EditValue(LineSpaceEdit));
    // Three colours is what remains when neither of the other two radios is checked. Unlike the
    // gray and gradient codes, these begin at 1.
    int GridColor = 3;
    if (OneColorRadio->isChecked())
        GridColor = 1;
    else if (TwoColorRadio->isChecked())
        GridColor = 2;
    Config->SetInt(Sections::GridTest, Keys::GridColor, GridColor);
    SaveColour(Config, FirstColorButton, Sections::GridTest, Keys::Red1, Keys::Green1, Keys::Blue1);
    SaveColour(Config, SecondColorButton, Sections::GridTest, Keys::Red2, Keys::Green2, Keys::Blue2);
    SaveColour(Config, ThirdColorButton, Sections::GridTest, Keys::Red3, Keys::Green3, Keys::Blue3);

    Config->SetBool(Sections::RemoteControl, Keys::IsEnabled, RemoteControlPanel->IsServerEnabled());
    // A stored port of 70000 was shown as the default by LoadSettings, so unless it is edited the
    // default is what gets written here.
    Config->SetInt(Sections::RemoteControl, Keys::Port, RemoteControlPanel->GetPort());
    // The pages write their own sections and have to come after Clear, which would otherwise take
    // their values away again.
    PatternTestPage->Save(Config);
    AgingTestPage->Save(Config);
}
