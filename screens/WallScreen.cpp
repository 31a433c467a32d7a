/*
 * Keeps two screen names in process memory and resolves them on demand: Screen() looks up
 * ChosenName(), and the geometry, the pixel size and the operator's screen all derive from
 * Screen(), so a changed name takes effect at the next call.
 */
#include "screens/WallScreen.h"

#include "screens/ScreenList.h"
#include "screens/ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>

namespace
{
QString& Stored()
{
    static QString Name;
    return Name;
}

QString& Override()
{
    static QString Name;
    return Name;
}
} // namespace

namespace WallScreen
{
void SetStoredName(const QString& pName)
{
    Stored() = pName;
}

QString StoredName()
{
    return Stored();
}

void SetOverrideName(const QString& pName)
{
    Override() = pName;
}

QString OverrideName()
{
    return Override();
}

QString ChosenName()
{
    // An empty override means none, so clearing it brings the stored name back.
    return Override().isEmpty() ? Stored() : Override();
}

bool IsChosenMissing()
{
    const QString Name = ChosenName();
    return !Name.isEmpty() && ScreenList::FindByName(Name) == nullptr;
}

QScreen* Screen()
{
    if (QScreen* Chosen = ScreenList::FindByName(ChosenName()))
        return Chosen;
    return QGuiApplication::primaryScreen();
}

QRect Geometry()
{
    // An empty QRect stands for having no screen at all, so callers need no null test.
    const QScreen* Wall = Screen();
    return Wall != nullptr ? Wall->geometry() : QRect();
}

// In the screen's own pixels, which is what pictures and test areas measure.
int Width()
{
    return ScreenScale::PhysicalSize(Screen()).width();
}

int Height()
{
    return ScreenScale::PhysicalSize(Screen()).height();
}

QScreen* OperatorScreen()
{
    QScreen* Wall = Screen();
    for (QScreen* Candidate : ScreenList::Ordered())
        if (Candidate != Wall)
            return Candidate;
    return Wall;
}
} // namespace WallScreen
