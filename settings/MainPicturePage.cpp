/*
 * Shows one rich-text label with the program's description and its keys, and takes part in loading
 * and saving without touching the document.
 */
#include "settings/MainPicturePage.h"

#include <QLabel>
#include <QVBoxLayout>

MainPicturePage::MainPicturePage()
{
    setObjectName(QStringLiteral("MainPage"));
    LUMICHECK_CREATE(MainPageLayout);
    LUMICHECK_CREATE(MainTextLabel);
    setLayout(MainPageLayout);
    MainPageLayout->addWidget(MainTextLabel, 0);
    MainTextLabel->setTextFormat(Qt::RichText);
    // The about text names the maker's web site; it is shown, never opened.
    MainTextLabel->setOpenExternalLinks(false);
    MainPageLayout->setAlignment(Qt::AlignTop);
}

// Both overrides are empty because the page has no values to keep. The document is not read or
// written, so a null pointer does no harm here.
void MainPicturePage::LoadSettings(const ConfigDocument* /*pConfig*/) {}

void MainPicturePage::SaveSettings(ConfigDocument* /*pConfig*/) const {}

void MainPicturePage::RetranslateTexts()
{
    // Each tr() argument is the whole lookup key for its translation, markup included, so changing
    // even a space in it detaches the existing translations.
    MainTextLabel->setText(tr("<font size = '10' color='#FFFFFF'><b>Lumicheck</b></font>") +
                           tr("<font color='#EBEBEB'><p>This is a free software which could help you "
                              "test,location and debug<p>the LED "
                              "screen. You can contact us if you have any questions of "
                              "<p>suggestions:<p>Velmora Co. ,Ltd.<p>Web: "
                              "<a href = 'http://www.example.com'>http://www.example.com</a>"
                              "<hr align='left' width='450' color='#FFFFFF' SIZE='1'><p>System Shortcut "
                              "Key:<p>F1-F9: Switch display "
                              "screen<p>ESC: Exit software</font>"));
}
