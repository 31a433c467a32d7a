#include "settings/PointTestPage.h"

#include <QLabel>
#include <QVBoxLayout>

PointTestPage::PointTestPage()
{
    setObjectName(QStringLiteral("PointPage"));
    LUMICHECK_CREATE(PointPageLayout);
    LUMICHECK_CREATE(PointTextLabel);
    PointPageLayout->setAlignment(Qt::AlignTop);
    setLayout(PointPageLayout);
    // Keeps the automatic text format: its text begins with a tag, so it shows as rich text.
    PointPageLayout->addWidget(PointTextLabel, 0);
}

void PointTestPage::LoadSettings(const ConfigDocument* /*pConfig*/) {}

void PointTestPage::SaveSettings(ConfigDocument* /*pConfig*/) const {}

void PointTestPage::RetranslateTexts()
{
    // One entry as a whole; the rule tag has no closing bracket, which the label tolerates.
    PointTextLabel->setText(tr("<font size = '10' color='#FFFFFF'><b>Point Test</b></font><hr align='left' "
                               "width='450' color='#FFFFFF' SIZE='1'"));
}
