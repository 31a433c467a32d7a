#pragma once

#include "settings/SettingsPage.h"

class QLabel;
class QVBoxLayout;

// The panel's first page: what the program is, who makes it and the system's keys. It has no
// settings of its own.
class MainPicturePage : public SettingsPage
{
    Q_OBJECT

  public:
    MainPicturePage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

  private:
    QLabel* MainTextLabel = nullptr;
    QVBoxLayout* MainPageLayout = nullptr;
};
