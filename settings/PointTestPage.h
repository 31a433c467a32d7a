#pragma once

#include "settings/SettingsPage.h"

class QLabel;
class QVBoxLayout;

// The point test's page: only its heading; the test has no settings.
class PointTestPage : public SettingsPage
{
    Q_OBJECT

  public:
    PointTestPage();

    void LoadSettings(const ConfigDocument* pConfig) override;
    void SaveSettings(ConfigDocument* pConfig) const override;
    void RetranslateTexts() override;

  private:
    QLabel* PointTextLabel = nullptr;
    QVBoxLayout* PointPageLayout = nullptr;
};
