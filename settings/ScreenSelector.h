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
    // Stands just below pAbove, a sibling in a layout, and follows it; it takes no place in the
    // layout itself, so that the page looks exactly as before wherever it is hidden.
    ScreenSelector(QWidget* pParent, QWidget* pAbove);

    // The stored choice by name; empty means the primary screen.
    void SetScreenName(const QString& pName);
    QString GetScreenName() const { return ScreenName; }
    void RetranslateTexts();

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  Q_SIGNALS:
    // The operator picked another screen.
    void ScreenChosen(const QString& pName);

  private:
    void Refresh();
    void WatchScreen(QScreen* pScreen);
    void ChoiceEvent(int pIndex);
    void FollowAbove();

    QLabel* ScreenLabel = nullptr;
    QComboBox* ScreenCombo = nullptr;
    QWidget* Above = nullptr;
    QString ScreenName;
    bool IsFilling = false;
};
