#include "settings/SettingsPage.h"

#include "config/ConfigDocument.h"
#include "control/SettingsRules.h"
#include "style/CustomStyle.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

QColor SettingsPage::ButtonColour(const QWidget* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::Button).color();
}

void SettingsPage::SetButtonColour(QWidget* pButton, const QColor& pColour)
{
    // The button's face shows the colour; its caption is black or white, whichever reads on it
    // (luma 0.299 R + 0.587 G + 0.114 B under 128 takes white, as the module labels do), so that
    // a white colour no longer hides a white caption.
    QPalette Palette = pButton->palette();
    const int Luma = 299 * pColour.red() + 587 * pColour.green() + 114 * pColour.blue();
    Palette.setBrush(QPalette::All, QPalette::Button, QBrush(pColour));
    Palette.setBrush(QPalette::All, QPalette::ButtonText,
                     QBrush(Luma < 128 * 1000 ? QColor(255, 255, 255) : QColor(0, 0, 0)));
    pButton->setPalette(Palette);
}

SettingsPage::SettingsPage(QWidget* pParent) : QGroupBox(pParent)
{
    // Every page fills the same place beside the navigation, frameless: the background picture
    // shows through.
    setFixedSize(470, 300);
    setStyle(CustomStyle::Create());
}

void SettingsPage::SelectCustomColorEvent()
{
    QWidget* Button = qobject_cast<QWidget*>(sender());
    if (Button == nullptr)
        return;

    const QColor Chosen = QColorDialog::getColor(ButtonColour(Button));
    // A cancelled dialog gives an invalid colour and changes nothing.
    if (!Chosen.isValid())
        return;
    SetButtonColour(Button, Chosen);
    Q_EMIT SettingChanged();
}

void SettingsPage::SetLightText(std::initializer_list<QWidget*> pWidgets)
{
    QPalette Palette = (*pWidgets.begin())->palette();
    Palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(235, 235, 235, 255)));
    for (QWidget* Widget : pWidgets)
        Widget->setPalette(Palette);
}

QSpacerItem* SettingsPage::NewSpacer()
{
    return new QSpacerItem(10, 10);
}

QString SettingsPage::Heading(const QString& pPageName)
{
    return QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + pPageName +
           QStringLiteral("</b></font>");
}

void SettingsPage::SelectMode(int /*pTestMode*/) {}

int SettingsPage::ReadInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                          int pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetInt(pSection, pKey, pDefault);
}

bool SettingsPage::ReadBool(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                            bool pDefault)
{
    return pConfig == nullptr ? pDefault : pConfig->GetBool(pSection, pKey, pDefault);
}

int SettingsPage::EditValue(const QLineEdit* pEdit)
{
    return pEdit->text().toInt(nullptr, 10);
}

void SettingsPage::LoadColour(const ConfigDocument* pConfig, QPushButton* pButton, const QString& pSection,
                              const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey,
                              int pRed, int pGreen, int pBlue)
{
    // Each component on its own: one bad component would otherwise make the whole colour invalid,
    // and the next save would write the two good ones as 0 as well.
    const int Red = SettingsRules::ClampedComponent(pConfig, pSection, pRedKey, pRed);
    const int Green = SettingsRules::ClampedComponent(pConfig, pSection, pGreenKey, pGreen);
    const int Blue = SettingsRules::ClampedComponent(pConfig, pSection, pBlueKey, pBlue);
    QColor Colour;
    Colour.setRgb(Red, Green, Blue, 255);
    SetButtonColour(pButton, Colour);
}

void SettingsPage::SaveColour(ConfigDocument* pConfig, const QPushButton* pButton, const QString& pSection,
                              const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey)
{
    const QColor Colour = ButtonColour(pButton);
    pConfig->SetInt(pSection, pRedKey, Colour.red());
    pConfig->SetInt(pSection, pGreenKey, Colour.green());
    pConfig->SetInt(pSection, pBlueKey, Colour.blue());
}
