#include "settings/SettingWindow.h"

#include "config/Language.h"
#include "config/SettingsCatalogue.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/WallLayoutPage.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPalette>
#include <QPixmap>
#include <QTranslator>

SettingWindow::SettingWindow(ConfigDocument* pConfig, QWidget* pParent) : QWidget(pParent)
{
    // Filling the widgets below makes them emit their change signals; the slots ignore those
    // until the window shows what the document says.
    IsInitializing = true;
    setCursor(Qt::ArrowCursor);
    Language = LanguageSetting::System();
    TestMode = TestModes::Main;
    if (!SetConfig(pConfig))
        QCoreApplication::quit();

    Translator = new QTranslator;
    QCoreApplication::installTranslator(Translator);

    CreateWidgets();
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
    delete RemoteControlPanel;
    RemoteControlPanel = nullptr;
    // Deleting the translator also takes it out of the application.
    delete Translator;
    Translator = nullptr;
}

bool SettingWindow::SetConfig(ConfigDocument* pConfig)
{
    if (pConfig == nullptr)
        return false;
    Config = pConfig;
    return true;
}

void SettingWindow::HideAllPages()
{
    MainPage->setVisible(false);
    GrayPage->setVisible(false);
    GradientPage->setVisible(false);
    GridPage->setVisible(false);
    PointPage->setVisible(false);
    ModulePage->setVisible(false);
    DisplayPage->setVisible(false);
    // Not there yet while the seed's pages are being built.
    if (PatternTestPage != nullptr)
        PatternTestPage->setVisible(false);
    if (AgingTestPage != nullptr)
        AgingTestPage->setVisible(false);
    if (WallPage != nullptr)
        WallPage->setVisible(false);
}
