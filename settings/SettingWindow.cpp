#include "settings/SettingWindow.h"

#include "config/ConfigDocument.h"
#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "control/SettingsRules.h"
#include "control/TestModeTable.h"
#include "control/TestStarter.h"
#include "settings/AgingPage.h"
#include "settings/DisplaySettingPage.h"
#include "settings/GradientTestPage.h"
#include "settings/GrayTestPage.h"
#include "settings/GridTestPage.h"
#include "settings/MainPicturePage.h"
#include "settings/MeasurementPage.h"
#include "settings/ModuleTestPage.h"
#include "settings/PanelPart.h"
#include "settings/PanelSettings.h"
#include "settings/PatternPage.h"
#include "settings/PointTestPage.h"
#include "settings/RemotePanel.h"
#include "settings/WallLayoutPage.h"
#include "style/FontFallback.h"

#include <QBrush>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>

namespace
{
// The logo links to the maker's web site (as does the about text); the links are shown, never
// opened. Set directly, not through the catalogue.
QString LogoLink(int pLanguage)
{
    if (pLanguage == LanguageSetting::Chinese)
        return QStringLiteral("<a href ='http://www.example.com'><img src=:/image/chinese_logo.png/></a>");
    return QStringLiteral("<a href ='http://www.example.com'><img src=:/image/english_logo.png/></a>");
}
} // namespace

SettingWindow::SettingWindow(ConfigDocument* pConfig, QWidget* pParent) : QWidget(pParent)
{
    // Filling the widgets below makes them emit their change signals; the slots ignore those
    // until the window shows what the document says.
    IsInitializing = true;
    FontFallback::AddChinese();
    setCursor(Qt::ArrowCursor);
    Language = LanguageSetting::System();
    TestMode = TestModes::Main;
    if (!SetConfig(pConfig))
        QCoreApplication::quit();

    Starter = new TestStarter(Config, this);
    connect(Starter, &TestStarter::TestStarted, this, &SettingWindow::TestStartedEvent);

    Translator = new QTranslator;
    QCoreApplication::installTranslator(Translator);

    BuildPanel();
    LoadSettings();
    RetranslateTexts();
    IsInitializing = false;

    QPalette Palette;
    Palette.setBrush(QPalette::All, QPalette::Window,
                     QBrush(QPixmap(QStringLiteral(":/image/background.png"))));
    setPalette(Palette);

    // Completes a document with missing keys before the picture control first reads it.
    IsProgramSave = true;
    SaveSettings();
    IsProgramSave = false;
}

SettingWindow::~SettingWindow()
{
    IsProgramSave = true;
    SaveSettings();
    Config = nullptr;
    Settings.reset();
    delete RemoteControlPanel;
    RemoteControlPanel = nullptr;
    // Deleting the translator also takes it out of the application.
    delete Translator;
    Translator = nullptr;
}

void SettingWindow::SetRemoteMissing()
{
    IsRemoteMissing = true;
    RemoteControlButton->setEnabled(false);
    RetranslateTexts();
}

void SettingWindow::WriteSettings()
{
    AsProgram([this] { SaveSettings(); });
}

bool SettingWindow::SetConfig(ConfigDocument* pConfig)
{
    if (pConfig == nullptr)
        return false;
    Config = pConfig;
    return true;
}

const SettingWindow::PanelPage* SettingWindow::PageOf(TestPageId pId) const
{
    for (const PanelPage& Entry : Pages)
    {
        if (Entry.Id == pId)
            return &Entry;
    }
    return nullptr;
}

void SettingWindow::HideAllPages()
{
    for (const PanelPage& Entry : Pages)
    {
        if (Entry.Page != nullptr)
            Entry.Page->setVisible(false);
    }
}

void SettingWindow::ShowPage(QWidget* pPage)
{
    HideAllPages();
    pPage->setVisible(true);
}

void SettingWindow::StartTest(QWidget* pPage, int pTestMode, bool pIsAuto)
{
    if (IsInitializing)
        return;
    // The page changes even while the panel is hidden: the display window's keys reach here too.
    ShowPage(pPage);
    TestMode = pTestMode;
    // Saved before the signal, so that the picture control reads the new mode when it reacts.
    SaveSettings();
    if (pIsAuto)
        Q_EMIT AutoTestStart();
    else
        Q_EMIT StaticTestStart();
}

void SettingWindow::StartByKey(int pTestMode)
{
    // Loading the pages makes their widgets report choices that nobody made.
    if (IsInitializing)
        return;
    Starter->Start(pTestMode);
}

void SettingWindow::TestStartedEvent(int pTestMode, bool pIsAuto)
{
    // The table of test modes says which page holds a mode.
    const TestModeRow* Row = TestModeTable::Find(pTestMode);
    const PanelPage* Entry = Row != nullptr ? PageOf(Row->Page) : nullptr;
    if (Entry == nullptr)
        return;
    if (!Row->IsStored)
    {
        // The session's patch again; the test mode and the file stay as they are.
        if (!IsInitializing)
        {
            ShowPage(Entry->Page);
            Q_EMIT PatchRequested();
        }
        return;
    }
    // As a click on the mode's own choice on its page shows it.
    static_cast<SettingsPage*>(Entry->Part)->SelectMode(pTestMode);
    StartTest(Entry->Page, pTestMode, pIsAuto);
}

void SettingWindow::MainButtonEvent()
{
    StartByKey(TestModes::Main);
}

void SettingWindow::GrayTestButtonEvent()
{
    StartByKey(TestModes::Gray);
}

void SettingWindow::GradientTestButtonEvent()
{
    StartByKey(TestModes::Gradient);
}

void SettingWindow::GridTestButtonEvent()
{
    // The grid test only runs as a timed test; the starter knows.
    StartByKey(TestModes::Grid);
}

void SettingWindow::PointTestButtonEvent()
{
    StartByKey(TestModes::Point);
}

void SettingWindow::ModuleTestButtonEvent()
{
    StartByKey(TestModes::Module);
}

bool SettingWindow::StartTestMode(int pTestMode)
{
    bool IsStarted = false;
    AsProgram([&] { IsStarted = Starter->Start(pTestMode); });
    return IsStarted;
}

void SettingWindow::AsProgram(const std::function<void()>& pAction)
{
    const bool WasProgramSave = IsProgramSave;
    IsProgramSave = true;
    pAction();
    IsProgramSave = WasProgramSave;
}

void SettingWindow::StartStoredAging()
{
    AsProgram([this] { AgingStartButtonEvent(); });
}

void SettingWindow::WallLayoutButtonEvent()
{
    // The wall layout is part of the module test, which it shows while its page is open.
    StartTest(WallPage, TestModes::Module, false);
}

void SettingWindow::DisplaySettingButtonEvent()
{
    if (IsInitializing)
        return;
    ShowPage(DisplayPage);
    // Also the way back to a hidden panel; the running test stays as it is.
    setVisible(true);
}

void SettingWindow::ExitButtonEvent()
{
    // The settings reach the file when the display window is destroyed after the event loop.
    QCoreApplication::quit();
}

void SettingWindow::GrayAutoTestStartButtonEvent()
{
    if (IsInitializing)
        return;
    TestMode = TestModes::Gray;
    SaveSettings();
    Q_EMIT AutoTestStart();
}

void SettingWindow::GrayAutoTestEndButtonEvent()
{
    if (IsInitializing)
        return;
    // Back to the still picture without a save: the document has not changed.
    TestMode = TestModes::Gray;
    Q_EMIT StaticTestStart();
}

void SettingWindow::GrayColorChosenEvent()
{
    if (IsInitializing)
        return;
    TestMode = TestModes::Gray;
    SaveSettings();
}

void SettingWindow::GridColorCountChosenEvent()
{
    if (IsInitializing)
        return;
    TestMode = TestModes::Grid;
    SaveSettings();
    Q_EMIT AutoTestStart();
}

void SettingWindow::TestSettingChangeEvent()
{
    if (IsInitializing)
        return;
    SaveSettings();
}

void SettingWindow::StepBrightness(int pStep)
{
    // Only while the gray test runs; the page saves through the spin box's own change.
    if (TestMode != TestModes::Gray)
        return;
    GrayPage->StepBrightness(pStep);
}

void SettingWindow::ShortcutKeyUpEvent()
{
    StepBrightness(1);
}

void SettingWindow::ShortcutKeyDownEvent()
{
    StepBrightness(-1);
}

void SettingWindow::PatternTestButtonEvent()
{
    StartByKey(PatternTestPage->SelectedMode());
}

void SettingWindow::PatternChosenEvent(int pMode)
{
    StartByKey(pMode);
}

QString SettingWindow::CatalogueFile(int pLanguage) const
{
    if (pLanguage == LanguageSetting::Chinese)
        return QStringLiteral(":/language/chinese.qm");
    return QStringLiteral(":/language/english.qm");
}

bool SettingWindow::LoadLanguage(int pLanguage)
{
    return Translator->load(CatalogueFile(pLanguage), QString(), QString(), QString());
}

void SettingWindow::LanguageChangeEvent(int pIndex)
{
    // LoadSettings picks the stored language from the list and has loaded its catalogue already.
    if (IsInitializing)
        return;

    // A position the list does not have loads English and leaves the logo as it is.
    Language = pIndex == 0 ? LanguageSetting::Chinese : LanguageSetting::English;
    const bool IsLoaded = LoadLanguage(Language);
    if (pIndex == 0 || pIndex == 1)
        LogoLabel->setText(LogoLink(Language));

    if (IsLoaded)
    {
        // The language reaches the document with the next save; it is a change all the same.
        IsOperatorChange = true;
        RetranslateTexts();
        Q_EMIT LanguageChanged();
    }
    else
        QMessageBox::about(this, tr("Language Loading Error"), tr("Can not load language file..."));
}

void SettingWindow::SetScaleReport(const ScreenScale::Report& pReport)
{
    DisplayPage->SetScaleReport(pReport);
}

void SettingWindow::SetEightBitScreen(const QString& pScreenName)
{
    DisplayPage->SetEightBitScreen(pScreenName);
}

void SettingWindow::RetranslateTexts()
{
    setWindowTitle(tr("Lumicheck"));

    for (const PanelPage& Entry : Pages)
    {
        if (Entry.Button != nullptr)
            Entry.Button->setText(tr(Entry.Caption));
        Entry.Part->RetranslateTexts();
    }
    RemoteControlButton->setToolTip(IsRemoteMissing ? tr("This build of Lumicheck has no remote control.")
                                                    : QString());
    ExitButton->setText(tr("Exit"));
    HideButton->setText(tr("Hide Window"));
    LogoLabel->setText(LogoLink(Language));
    FitNavigation();
}

void SettingWindow::LoadSettings()
{
    const ConfigDocument* Document = Config;
    const auto ReadInt = [Document](const QString& pKey, int pDefault) {
        return Document == nullptr ? pDefault : Document->GetInt(Sections::GlobalSetting, pKey, pDefault);
    };

    TestMode = SettingsRules::StoredTestMode(Document);
    Language = ReadInt(Keys::Language, PanelDefaults::Language());
    LoadLanguage(Language);
    DisplayPage->ShowLanguage(Language);
    Settings->Load(Document);
}

void SettingWindow::SaveSettings()
{
    if (Config == nullptr)
        return;
    if (!IsProgramSave)
        IsOperatorChange = true;

    Config->Clear();
    WriteGlobalSettings();
    Settings->Save(Config);
}

void SettingWindow::WriteGlobalSettings()
{
    Config->SetInt(Sections::GlobalSetting, Keys::TestMode, TestMode);
    // Every save asks the picture control to paint its still picture anew once.
    Config->SetBool(Sections::GlobalSetting, Keys::IsAllFlash, true);
    Config->SetInt(Sections::GlobalSetting, Keys::Language, Language);
}

void SettingWindow::RemoteControlButtonEvent()
{
    RemoteControlPanel->ShowBeside(this);
}

bool SettingWindow::ApplySettings(const QList<std::pair<QString, QString>>& pValues, QString* pError)
{
    if (!Settings->Check(pValues, pError))
        return false;
    if (Config == nullptr)
    {
        if (pError != nullptr)
            *pError = QStringLiteral("No settings document.");
        return false;
    }

    // The values land on what the pages hold (a port being typed is saved only when its field is
    // left) and go into the document under the panel's rules; the document is then what the panel
    // holds, and the pages show it.
    SaveSettings();
    SettingsRules::Apply(*Config, pValues);
    const int OldLanguageIndex = DisplayPage->LanguageIndex();
    // The widgets' own change signals would save after every single value.
    const bool WasInitializing = IsInitializing;
    IsInitializing = true;
    TestMode = Config->GetInt(Sections::GlobalSetting, Keys::TestMode, PanelDefaults::TestMode);
    DisplayPage->ShowLanguage(Config->GetInt(Sections::GlobalSetting, Keys::Language, Language));
    Settings->Reload(Config);
    IsInitializing = WasInitializing;

    if (DisplayPage->LanguageIndex() != OldLanguageIndex)
        LanguageChangeEvent(DisplayPage->LanguageIndex());
    // The panel's own part, as a save writes it.
    WriteGlobalSettings();
    return true;
}

void SettingWindow::SwitchRemoteOn()
{
    AsProgram([this] {
        ApplySettings(
            {{Sections::RemoteControl + QLatin1Char('/') + Keys::IsEnabled, QStringLiteral("true")}},
            nullptr);
    });
}
