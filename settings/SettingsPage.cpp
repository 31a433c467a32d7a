#include "settings/SettingsPage.h"

#include "config/ConfigDocument.h"
#include "control/SettingsRules.h"
#include "style/CustomStyle.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace
{
QColor ButtonColour(const QPushButton* pButton)
{
    return pButton->palette().brush(QPalette::Current, QPalette::ButtonText).color();
}

// A colour button keeps its colour as the colour of its caption.
void SetButtonColour(QPushButton* pButton, const QColor& pColour)
{
    QPalette Palette;
    Palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(pColour));
    pButton->setPalette(Palette);
}
} // namespace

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

    QPalette Palette = Button->palette();
    const QColor Current = Palette.brush(QPalette::Current, QPalette::ButtonText).color();
    const QColor Chosen = QColorDialog::getColor(Current);
    // A cancelled dialog gives an invalid colour and changes nothing.
    if (!Chosen.isValid())
        return;
    Palette.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Chosen));
    Button->setPalette(Palette);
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
