#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QScreen;

// The Display Setting page's choice of the wall's screen: one entry per connected screen, and
// the stored screen too while it is not connected, so that unplugging never loses the choice.
// Shown only when there is a choice to make, that is with more than one screen.
class ScreenSelector : public QWidget
{
    Q_OBJECT

  public:
    explicit ScreenSelector(QWidget* pParent);

    // The stored choice by name; empty means the primary screen.
    void SetScreenName(const QString& pName);
    QString GetScreenName() const { return ScreenName; }
    void RetranslateTexts();

  Q_SIGNALS:
    // The operator picked another screen.
    void ScreenChosen(const QString& pName);

  private:
    void Refresh();
    void WatchScreen(QScreen* pScreen);
    void ChoiceEvent(int pIndex);

    QLabel* ScreenLabel = nullptr;
    QComboBox* ScreenCombo = nullptr;
    QString ScreenName;
    bool IsFilling = false;
};
