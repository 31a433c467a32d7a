/*
 * Puts the window's texts on screen in the chosen language and shows the scale warning and the
 * screen notice. A pick in the language list goes through LanguageChangeEvent, which loads a
 * catalogue into Translator and then lets RetranslateTexts set the captions anew. That order
 * matters, because tr() looks a text up at the moment it is called. Language and ScaleReport keep
 * what the logo and the warning are built from, so both can be rebuilt at any later change.
 */
#include "settings/SettingWindow.h"

#include "app/TestWindow.h"
#include "config/Language.h"
#include "settings/AgingPage.h"
#include "settings/PatternPage.h"
#include "settings/RemotePanel.h"
#include "settings/ScreenSelector.h"
#include "settings/WallLayoutPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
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

// The markup stays outside the catalogue: tr() gets just the page name, so a heading and its
// navigation button share one entry, such as "Gray Test".
QString Heading(const QString& pPageName)
{
    return QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + pPageName +
           QStringLiteral("</b></font>");
}
} // namespace

// Any value other than Chinese falls back to English, as in LogoLink, so an unknown stored
// language still gives a catalogue and a matching logo.
QString SettingWindow::CatalogueFile(int pLanguage) const
{
    if (pLanguage == LanguageSetting::Chinese)
        return QStringLiteral(":/language/chinese.qm");
    return QStringLiteral(":/language/english.qm");
}

// Translator discards its former contents before it reads, so after a false it holds no catalogue.
// Captions already shown follow when RetranslateTexts runs.
bool SettingWindow::LoadLanguage(int pLanguage)
{
    return Translator->load(CatalogueFile(pLanguage), QString(), QString(), QString());
}

void SettingWindow::LanguageChangeEvent(int pIndex)
{
    // LoadSettings picks the stored language from the list and has loaded its catalogue already.
    if (IsInitializing)
        return;

    bool IsLoaded = false;
    // The positions match those LoadSettings picks in LanguageCombo: 0 is Chinese, 1 is English.
    // Reordering the list means changing both places.
    if (pIndex == 0)
    {
        Language = LanguageSetting::Chinese;
        IsLoaded = LoadLanguage(Language);
        LogoLabel->setText(LogoLink(Language));
    }
    else if (pIndex == 1)
    {
        Language = LanguageSetting::English;
        IsLoaded = LoadLanguage(Language);
        LogoLabel->setText(LogoLink(Language));
    }
    else
    {
        // Any other index, such as the -1 of a list without a choice, counts as English.
        Language = LanguageSetting::English;
        IsLoaded = LoadLanguage(Language);
    }

    if (IsLoaded)
    {
        // The language reaches the document with the next save; it is a change all the same.
        IsOperatorChange = true;
        RetranslateTexts();
        // The cast gives null when the parent is missing or of another class; the window then
        // updates its own texts alone.
        if (TestWindow* Display = qobject_cast<TestWindow*>(parentWidget()))
            Display->RetranslateActions();
    }
    else
    {
        QMessageBox::about(this, tr("Language Loading Error"), tr("Can not load language file..."));
    }
}

// The report is kept because RetranslateTexts shows the warning again after a language change and
// has no report to pass.
void SettingWindow::SetScaleReport(const ScreenScale::Report& pReport)
{
    ScaleReport = pReport;
    ShowScaleWarning();
}

void SettingWindow::ShowScaleWarning()
{
    // An exact screen shows the page exactly as before: the label takes no room while hidden.
    const QString Warning = ScreenScale::Warning(ScaleReport);
    ScaleWarningLabel->setText(Warning);
    ScaleWarningLabel->setVisible(!Warning.isEmpty());
}

// Runs again on each successful language change, so it sets texts and leaves numbers, checks and
// colours alone. A new caption needs its line here, or it keeps the language it was made in.
void SettingWindow::RetranslateTexts()
{
    setWindowTitle(tr("Lumicheck"));

    MainButton->setText(tr("Main"));
    GrayTestButton->setText(tr("Gray Test"));
    GradientTestButton->setText(tr("Gradient Test"));
    GridTestButton->setText(tr("Grid Test"));
    PointTestButton->setText(tr("Point Test"));
    ModuleTestButton->setText(tr("Module Test"));
    DisplaySettingButton->setText(tr("Display Setting"));
    RemoteControlButton->setText(tr("Remote Control"));
    RemoteControlPanel->RetranslateTexts();
    PatternTestButton->setText(tr("Pattern Test"));
    AgingTestButton->setText(tr("Aging Test"));
    ExitButton->setText(tr("Exit"));
    HideButton->setText(tr("Hide Window"));

    // The adjacent literals join into one source text, and that whole text is the key into the
    // catalogue. Changing even a space here leaves the paragraph untranslated until the catalogue
    // has the same text.
    MainTextLabel->setText(tr("<font size = '10' color='#FFFFFF'><b>Lumicheck</b></font>") +
                           tr("<font color='#EBEBEB'><p>This is a free software which could help you "
                              "test,location and debug<p>the LED "
                              "screen. You can contact us if you have any questions of "
                              "<p>suggestions:<p>Velmora Co. ,Ltd.<p>Web: "
                              "<a href = 'http://www.example.com'>http://www.example.com</a>"
                              "<hr align='left' width='450' color='#FFFFFF' SIZE='1'><p>System Shortcut "
                              "Key:<p>F1-F9: Switch display "
                              "screen<p>ESC: Exit software</font>"));

    GrayRedRadio->setText(tr("Red"));
    GrayGreenRadio->setText(tr("Green"));
    GrayBlueRadio->setText(tr("Blue"));
    GrayWhiteRadio->setText(tr("White"));
    GrayCustomRadio->setText(tr("Custom"));
    GrayBrightLabel->setText(tr("Bright:"));
    GraySelectColorButton->setText(tr("Select Color"));
    GrayAutoTestStartButton->setText(tr("Start Auto Test"));
    GrayAutoTestEndButton->setText(tr("End Auto Test"));
    GrayTitleLabel->setText(Heading(tr("Gray Test")));
    GrayFooterLabel->setText(
        tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'><font color='#EBEBEB'><p>System "
           "Shortcut Key:<p>Up/Down: Bright Adjust</font>"));

    GradientTitleLabel->setText(Heading(tr("Gradient Test")));
    GradientFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    GradientRedRadio->setText(tr("Red"));
    GradientGreenRadio->setText(tr("Green"));
    GradientBlueRadio->setText(tr("Blue"));
    GradientWhiteRadio->setText(tr("White"));
    GradientRedGreenRadio->setText(tr("RedGreen"));
    GradientRedGreenBlueRadio->setText(tr("RedGreenBlue"));

    GridTitleLabel->setText(Heading(tr("Grid Test")));
    GridFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>"));
    // The list is refilled in the new language; the selected grid mode stays.
    const int GridMode = GridModeCombo->currentIndex();
    // clear() drops the choice, hence the copy taken before it. The position of an entry is the
    // stored GridMode, 4 for Grid Line in both languages, so a new mode belongs at the end. If the
    // list was empty before, the copy is -1 and LoadSettings makes the choice.
    GridModeCombo->clear();
    GridModeCombo->addItem(tr("Horizontal Line"));
    GridModeCombo->addItem(tr("Vertical Line"));
    GridModeCombo->addItem(tr("Right Slanting"));
    GridModeCombo->addItem(tr("Left Slanting"));
    GridModeCombo->addItem(tr("Grid Line"));
    GridModeCombo->addItem(tr("Slanting Grid"));
    GridModeCombo->setCurrentIndex(GridMode);
    GridModeLabel->setText(tr("Grid Mode:"));
    LineSpaceLabel->setText(tr("Line Space:"));
    OneColorRadio->setText(tr("One Color"));
    TwoColorRadio->setText(tr("Two Color"));
    ThreeColorRadio->setText(tr("Three Color"));
    FirstColorButton->setText(tr("First Color"));
    SecondColorButton->setText(tr("Second Color"));
    ThirdColorButton->setText(tr("Third Color"));

    // One entry as a whole; the rule tag has no closing bracket, which the label tolerates.
    PointTextLabel->setText(tr("<font size = '10' color='#FFFFFF'><b>Point Test</b></font><hr align='left' "
                               "width='450' color='#FFFFFF' SIZE='1'"));

    ModuleTitleLabel->setText(Heading(tr("Module Test")));
    ModuleFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'"));
    ModuleWidthLabel->setText(tr("Width:"));
    ModuleHeightLabel->setText(tr("Height:"));
    NumberDisplayCheck->setText(tr("Display Number"));
    HorizontalAscentCheck->setText(tr("Horizontal Ascent"));
    VerticalAscentCheck->setText(tr("Vertical Ascent"));
    ModuleColorLabel->setText(tr("Color:"));
    ModuleSelectColorButton->setText(tr("Select Color"));

    OriginXLabel->setText(tr("X:"));
    OriginYLabel->setText(tr("Y:"));
    AreaHeightLabel->setText(tr("Height:"));
    AreaWidthLabel->setText(tr("Width:"));
    LanguageLabel->setText(tr("Select Language:"));
    ScreenSelect->RetranslateTexts();
    DisplayTitleLabel->setText(Heading(tr("Display Setting")));
    DisplayFooterLabel->setText(tr("<hr align='left' width='450' color='#FFFFFF' SIZE='1'"));
    ShowScaleWarning();

    // Needed here as well, because LoadSettings sets Language without touching the logo.
    LogoLabel->setText(LogoLink(Language));

    PatternTestPage->Retranslate();
    AgingTestPage->Retranslate();
    WallLayoutButton->setText(tr("Wall Layout"));
    WallPage->RetranslateTexts();
}

// Places the notice by hand between the logo and the hide button, 8 pixels short of the button.
// With the logo's right edge at 199 and the button at 600, Left is 207 and the width 600 - 8 - 207
// = 385. An empty text hides the label.
void SettingWindow::ShowScreenNotice(const QString& pText)
{
    // Pending layout changes are applied first; the positions read below could otherwise date from
    // before a caption changed its width.
    layout()->activate();
    const int Left = LogoLabel->geometry().right() + 8;
    ScreenNoticeLabel->setGeometry(Left, 0, HideButton->geometry().left() - 8 - Left, BottomBox->height());
    ScreenNoticeLabel->setText(pText);
    ScreenNoticeLabel->setVisible(!pText.isEmpty());
}
