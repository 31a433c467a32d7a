/*
 * Lets settings from outside the panel take effect through the panel's own widgets, and opens the
 * remote control's window. A list of path and text pairs is checked as a whole before anything
 * changes. Each value then goes one of two ways: a setter writes it straight into a widget, or a
 * temporary copy of the document carries it to the pages that only take values by loading. Both
 * ways run with IsInitializing set and end in one common save. The remote control's window must
 * exist before settings are applied, because two of the setters write into it.
 */
#include "settings/SettingWindow.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/WallLayoutPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>

#include <functional>

namespace
{
// The button's text colour is the stored value of a colour setting. The Current group follows the
// widget's state, so a disabled button is read from its disabled colours.
QColor ButtonColour(const QPushButton* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::ButtonText).color();
}

// One component of a colour button, the way the colour dialog would leave it.
void SetComponent(QPushButton* pButton, int pComponent, int pValue)
{
    // Starts from the colour the button has now, so three calls for red, green and blue build on
    // each other in any order. With 10, 20, 30 on the button, component 1 and value 200 leave 10,
    // 200, 30.
    QColor Colour = ButtonColour(pButton);
    if (pComponent == 0)
        Colour.setRed(pValue);
    else if (pComponent == 1)
        Colour.setGreen(pValue);
    else
        Colour.setBlue(pValue);
    QPalette Palette = pButton->palette();
    // Written to all colour groups because ButtonColour reads whichever is current: with only one
    // group set, the colour would seem to change back when the button is enabled or disabled.
    Palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Colour));
    pButton->setPalette(Palette);
}

// Builds the form in which settings are named from outside. ApplySettings compares these strings
// exactly and splits them again at the first slash, so a section name must not contain one.
QString PathOf(const QString& pSection, const QString& pKey)
{
    return pSection + QLatin1Char('/') + pKey;
}

// The settings whose widgets live on the later tests' pages and the wall layout's page. Those
// pages read and check their values only through their own loading, so a value from outside
// reaches them the same way.
bool IsPageSetting(const QString& pPath)
{
    // These sections belong to the pages entirely, so a new key in one of them needs no change
    // here once the catalogue has it.
    static const QStringList PageSections = {Sections::MovingLineTest, Sections::CheckerTest,
                                             Sections::ColorBarTest, Sections::LowGrayTest,
                                             Sections::AgingTest};
    // The module test's section is shared: the module page's own keys have setters in
    // ApplySettings, and only the wall layout's keys go through loading. A new wall layout key has
    // to be added here, or it is refused.
    static const QStringList WallLayoutKeys = {PathOf(Sections::ModuleTest, Keys::NumberingMode),
                                               PathOf(Sections::ModuleTest, Keys::IsColumnOrder),
                                               PathOf(Sections::ModuleTest, Keys::IsSerpentine),
                                               PathOf(Sections::ModuleTest, Keys::ModulesPerPort),
                                               PathOf(Sections::ModuleTest, Keys::IsPathDisplay),
                                               PathOf(Sections::ModuleTest, Keys::IsOrientationMark)};
    const SettingEntry* Entry = SettingsTable::Find(pPath);
    // A path without a catalogue entry is never a page setting. ApplySettings relies on this when
    // it uses the entry of such a path without testing it for null.
    return Entry != nullptr && (PageSections.contains(Entry->Section) || WallLayoutKeys.contains(pPath));
}
} // namespace

void SettingWindow::CreateRemoteControl()
{
    // On the Display Setting page beside the language, as the wall layout's button sits on the
    // module page: the navigation column has no room left.
    RemoteControlButton = new QPushButton;
    RemoteControlButton->setObjectName(QStringLiteral("RemoteControlButton"));
    RemoteControlButton->setMaximumSize(120, 20);
    DisplayCellLayout->addWidget(RemoteControlButton, 2, 3);
    // A window of its own, outside the panel's widget tree for the same reason; the panel owns it.
    RemoteControlPanel = new RemotePanel(nullptr);
    connect(RemoteControlButton, &QPushButton::clicked, this, &SettingWindow::RemoteControlButtonEvent);
    connect(RemoteControlPanel, &RemotePanel::SettingChanged, this, &SettingWindow::TestSettingChangeEvent);
}

void SettingWindow::RemoteControlButtonEvent()
{
    // The window is placed only when it is about to appear; pressing the button while it is open
    // raises it where the operator has moved it.
    if (!RemoteControlPanel->isVisible())
    {
        // Beside the panel, or above it where the screen ends on the right.
        const QRect Frame = frameGeometry();
        QPoint Place = Frame.topRight() + QPoint(8, 0);
        if (const QScreen* Screen = screen())
        {
            const QRect Available = Screen->availableGeometry();
            const QSize Size = RemoteControlPanel->sizeHint();
            // For example, a panel frame from x 1000 to 1799 gives a place at 1807; a window 300
            // wide would reach 2107, past a right edge of 1919, so it goes to x 1000 above the
            // panel. The upper limit keeps its top on the screen: a frame at y 100 and a height of
            // 400 would give -340, which becomes the top of the available area.
            if (Place.x() + Size.width() > Available.right())
                Place = QPoint(Frame.left(), qMax(Available.top(), Frame.top() - Size.height() - 40));
        }
        RemoteControlPanel->move(Place);
    }
    // Shown before the handles are used, since a widget has no window handle until its native
    // window is created.
    RemoteControlPanel->show();
    // Kept above the panel and the display window, as the panel is kept above the display window.
    if (RemoteControlPanel->windowHandle() != nullptr && window()->windowHandle() != nullptr)
        RemoteControlPanel->windowHandle()->setTransientParent(window()->windowHandle());
    RemoteControlPanel->raise();
    RemoteControlPanel->activateWindow();
}

// Works in a fixed order: check every path, check the document, fill the widgets, load the pages,
// adjust dependent widgets, switch the language, save. Nothing is touched before both checks pass,
// which is what makes it all or none. The values themselves are not checked again here, so the
// caller must pass only accepted ones: a text that is no number would count as 0.
bool SettingWindow::ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError)
{
    using Setter = std::function<void(const QString&)>;
    auto Int = [](const QString& pText) { return pText.toInt(); };
    // Only the exact text "true" switches on; every other text, also "1", switches off.
    auto Bool = [](const QString& pText) { return pText == QLatin1String("true"); };
    auto Radio = [](std::initializer_list<std::pair<int, QRadioButton*>> pChoices, QRadioButton* pOther) {
        // The choices are copied into a list that the setter keeps, because an initializer list's
        // array is gone by the time the setter runs.
        return [pChoices = QList<std::pair<int, QRadioButton*>>(pChoices), pOther](const QString& pText) {
            QRadioButton* Chosen = pOther;
            for (const auto& Choice : pChoices)
            {
                // A number without an entry leaves the fallback chosen. For the grid's colour
                // count 2 and 3 have entries, so 1 and anything else select the one-colour button.
                if (Choice.first == pText.toInt())
                    Chosen = Choice.second;
            }
            Chosen->setChecked(true);
        };
    };
    auto Edit = [](QLineEdit* pEdit) { return [pEdit](const QString& pText) { pEdit->setText(pText); }; };
    auto Component = [](QPushButton* pButton, int pComponent) {
        return
            [pButton, pComponent](const QString& pText) { SetComponent(pButton, pComponent, pText.toInt()); };
    };

    // Every catalogued setting the operator can change on the panel, with the widget that holds it.
    // Values that the panel cannot show (a gray colour 4) end as the panel's loading shows them.
    const QHash<QString, Setter> Setters = {
        {PathOf(Sections::GlobalSetting, Keys::TestMode),
         [this, Int](const QString& pText) { TestMode = Int(pText); }},
        {PathOf(Sections::GlobalSetting, Keys::Language),
         [this, Int](const QString& pText) {
             // Only the combo box moves here; the texts change further down, once all values are
             // in place.
             LanguageCombo->setCurrentIndex(Int(pText) == LanguageSetting::Chinese ? 0 : 1);
         }},
        {PathOf(Sections::DisplaySetting, Keys::OriginX), Edit(OriginXEdit)},
        {PathOf(Sections::DisplaySetting, Keys::OriginY), Edit(OriginYEdit)},
        {PathOf(Sections::DisplaySetting, Keys::TestAreaWidth), Edit(AreaWidthEdit)},
        {PathOf(Sections::DisplaySetting, Keys::TestAreaHeight), Edit(AreaHeightEdit)},
        {PathOf(Sections::GrayTest, Keys::GrayColor), Radio({{0, GrayRedRadio},
                                                             {1, GrayGreenRadio},
                                                             {2, GrayBlueRadio},
                                                             {3, GrayWhiteRadio},
                                                             {6, GrayCustomRadio}},
                                                            GrayRedRadio)},
        {PathOf(Sections::GrayTest, Keys::GrayBright),
         [this, Int](const QString& pText) { GrayBrightSpinBox->setValue(Int(pText)); }},
        {PathOf(Sections::GrayTest, Keys::Red), Component(GraySelectColorButton, 0)},
        {PathOf(Sections::GrayTest, Keys::Green), Component(GraySelectColorButton, 1)},
        {PathOf(Sections::GrayTest, Keys::Blue), Component(GraySelectColorButton, 2)},
        {PathOf(Sections::GradientTest, Keys::GradientColor), Radio({{1, GradientGreenRadio},
                                                                     {2, GradientBlueRadio},
                                                                     {3, GradientWhiteRadio},
                                                                     {4, GradientRedGreenRadio},
                                                                     {5, GradientRedGreenBlueRadio}},
                                                                    GradientRedRadio)},
        {PathOf(Sections::ModuleTest, Keys::ModuleWidth), Edit(ModuleWidthEdit)},
        {PathOf(Sections::ModuleTest, Keys::ModuleHeight), Edit(ModuleHeightEdit)},
        {PathOf(Sections::ModuleTest, Keys::IsNumberDisplay),
         [this, Bool](const QString& pText) { NumberDisplayCheck->setChecked(Bool(pText)); }},
        {PathOf(Sections::ModuleTest, Keys::IsHorizontalAscent),
         [this, Bool](const QString& pText) { HorizontalAscentCheck->setChecked(Bool(pText)); }},
        {PathOf(Sections::ModuleTest, Keys::IsVerticalAscent),
         [this, Bool](const QString& pText) { VerticalAscentCheck->setChecked(Bool(pText)); }},
        {PathOf(Sections::ModuleTest, Keys::Red), Component(ModuleSelectColorButton, 0)},
        {PathOf(Sections::ModuleTest, Keys::Green), Component(ModuleSelectColorButton, 1)},
        {PathOf(Sections::ModuleTest, Keys::Blue), Component(ModuleSelectColorButton, 2)},
        {PathOf(Sections::GridTest, Keys::GridMode),
         [this, Int](const QString& pText) { GridModeCombo->setCurrentIndex(Int(pText)); }},
        {PathOf(Sections::GridTest, Keys::LineSpace), Edit(LineSpaceEdit)},
        {PathOf(Sections::GridTest, Keys::GridColor),
         Radio({{2, TwoColorRadio}, {3, ThreeColorRadio}}, OneColorRadio)},
        {PathOf(Sections::GridTest, Keys::Red1), Component(FirstColorButton, 0)},
        {PathOf(Sections::GridTest, Keys::Green1), Component(FirstColorButton, 1)},
        {PathOf(Sections::GridTest, Keys::Blue1), Component(FirstColorButton, 2)},
        {PathOf(Sections::GridTest, Keys::Red2), Component(SecondColorButton, 0)},
        {PathOf(Sections::GridTest, Keys::Green2), Component(SecondColorButton, 1)},
        {PathOf(Sections::GridTest, Keys::Blue2), Component(SecondColorButton, 2)},
        {PathOf(Sections::GridTest, Keys::Red3), Component(ThirdColorButton, 0)},
        {PathOf(Sections::GridTest, Keys::Green3), Component(ThirdColorButton, 1)},
        {PathOf(Sections::GridTest, Keys::Blue3), Component(ThirdColorButton, 2)},
        {PathOf(Sections::RemoteControl, Keys::IsEnabled),
         [this, Bool](const QString& pText) { RemoteControlPanel->SetServerEnabled(Bool(pText)); }},
        {PathOf(Sections::RemoteControl, Keys::Port),
         [this, Int](const QString& pText) { RemoteControlPanel->SetPort(Int(pText)); }},
    };
    for (const auto& Value : pValues)
    {
        // A path needs a setter or a page that loads it. One that has neither rejects the whole
        // list, including the good values before it.
        if (!Setters.contains(Value.first) && !IsPageSetting(Value.first))
        {
            if (pError != nullptr)
                *pError = QStringLiteral("%1 cannot be set from outside the panel.").arg(Value.first);
            return false;
        }
    }
    if (Config == nullptr)
    {
        if (pError != nullptr)
            *pError = QStringLiteral("No settings document.");
        return false;
    }

    // Taken before any setter runs, so that a real change of language can be told from the same
    // language sent again.
    const int OldLanguageIndex = LanguageCombo->currentIndex();
    // The widgets' own change signals would save after every single value.
    const bool WasInitializing = IsInitializing;
    // The earlier state is put back afterwards instead of a plain false, so a call made during
    // initialization does not end it early.
    IsInitializing = true;
    bool IsForPages = false;
    for (const auto& Value : pValues)
    {
        // Setters run in list order, so if a path comes twice the later value stays.
        if (Setters.contains(Value.first))
            Setters.value(Value.first)(Value.second);
        else
            IsForPages = true;
    }
    // Loading fills a page completely, not just the changed field, so the pages need the stored
    // values as well as the new ones. The copy keeps the real document untouched until the save,
    // and it is gone after this block, so a page must not hold on to it.
    if (IsForPages)
    {
        // The stored document with the new values over it, loaded by the pages as at start-up.
        ConfigDocument Scratch;
        const ConfigDocument::SectionMap& Stored = Config->Sections();
        for (auto Section = Stored.cbegin(); Section != Stored.cend(); ++Section)
        {
            for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
                Scratch.SetString(Section.key(), Key.key(), Key.value());
        }
        // A new test mode in the same list has already gone into the member and is skipped by the
        // loop below; without this line the pages would load with the old one.
        Scratch.SetInt(Sections::GlobalSetting, Keys::TestMode, TestMode);
        for (const auto& Value : pValues)
        {
            if (Setters.contains(Value.first))
                continue;
            const QString Section = Value.first.section(QLatin1Char('/'), 0, 0);
            // Everything after the first slash is the key: "A/B/C" gives section "A" and key
            // "B/C".
            const QString Key = Value.first.section(QLatin1Char('/'), 1);
            // The document spells switches its own way.
            if (SettingsTable::Find(Value.first)->Type == SettingEntry::Kind::Bool)
                Scratch.SetBool(Section, Key, Bool(Value.second));
            else
                Scratch.SetString(Section, Key, Value.second);
        }
        // All three pages load even if only one has a new value; the others get their stored
        // values again.
        PatternTestPage->Load(&Scratch);
        AgingTestPage->Load(&Scratch);
        WallPage->LoadSettings(&Scratch);
    }
    // Restored before the language switch and the save, so both run in the state the caller had.
    IsInitializing = WasInitializing;

    // What the panel's handlers do besides saving: the enabled state of dependent widgets.
    GrayBrightSpinBox->setEnabled(!GrayCustomRadio->isChecked());
    // Worked out after all values are in, because the list may bring a colour before the choice
    // that enables its button. The brightness box and the colour button are never enabled
    // together.
    GraySelectColorButton->setEnabled(GrayCustomRadio->isChecked());
    HorizontalAscentCheck->setEnabled(NumberDisplayCheck->isChecked());
    VerticalAscentCheck->setEnabled(NumberDisplayCheck->isChecked());
    SecondColorButton->setEnabled(!OneColorRadio->isChecked());
    // One colour disables the second and third buttons, two colours only the third, three colours
    // neither.
    ThirdColorButton->setEnabled(!OneColorRadio->isChecked() && !TwoColorRadio->isChecked());
    if (LanguageCombo->currentIndex() != OldLanguageIndex)
        LanguageChangeEvent(LanguageCombo->currentIndex());
    // One save for the whole list, however many values it holds.
    SaveSettings();
    return true;
}

// Goes through the same path as a value from outside, so the switch, the dependent widgets and the
// save are treated alike. AsProgram keeps that save from counting as the operator's change.
// Without a document ApplySettings refuses and the switch stays as it was.
void SettingWindow::SwitchRemoteOn()
{
    AsProgram([this] {
        ApplySettings({{PathOf(Sections::RemoteControl, Keys::IsEnabled), QStringLiteral("true")}}, nullptr);
    });
}
