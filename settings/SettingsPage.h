#pragma once

#include "settings/PanelPart.h"

#include <QColor>
#include <QGroupBox>

#include <type_traits>

class ConfigDocument;
class QLineEdit;
class QPushButton;
class QSpacerItem;

// What every page of the panel has in common besides being a part of it: it sits in the panel's
// row of pages and reports a change of its widgets. The panel saves the whole document on every
// change; a page never saves on its own.
class SettingsPage : public QGroupBox, public PanelPart
{
    Q_OBJECT

  public:
    explicit SettingsPage(QWidget* pParent = nullptr);
    // Shows, as a click on it would, which of the page's test modes is started; for a page of
    // several modes.
    virtual void SelectMode(int pTestMode);

  Q_SIGNALS:
    // A value of the page changed through its widgets.
    void SettingChanged();

  public Q_SLOTS:
    // A colour button's dialog; the button keeps the colour as the colour of its caption.
    void SelectCustomColorEvent();

  protected:
    // Light text that reads on the dark background picture.
    static void SetLightText(std::initializer_list<QWidget*> pWidgets);
    static QSpacerItem* NewSpacer();
    // The heading of a page in the panel's title font.
    static QString Heading(const QString& pPageName);

    // Reads one setting; without a document the page shows its own default and reads nothing.
    static int ReadInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                       int pDefault);
    static bool ReadBool(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                         bool pDefault);
    // Free text is stored as its base-10 value, 0 when it is not a number.
    static int EditValue(const QLineEdit* pEdit);
    // A colour button: the colour it holds, shown on its face.
    static QColor ButtonColour(const QWidget* pButton);
    static void SetButtonColour(QWidget* pButton, const QColor& pColour);

    static void LoadColour(const ConfigDocument* pConfig, QPushButton* pButton, const QString& pSection,
                           const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey,
                           int pRed, int pGreen, int pBlue);
    static void SaveColour(ConfigDocument* pConfig, const QPushButton* pButton, const QString& pSection,
                           const QString& pRedKey, const QString& pGreenKey, const QString& pBlueKey);
};

// Widgets and layouts are created without a parent; the page's widget tree adopts them. Each
// carries its member name, so that it can be found by name.
#define LUMICHECK_CREATE(Member)                                                                             \
    Member = new std::remove_pointer_t<decltype(Member)>;                                                    \
    Member->setObjectName(QStringLiteral(#Member))
