/*
 * Picks one installed family that covers Simplified Chinese and registers it as the substitute for
 * the application font's family.
 */
#include "style/FontFallback.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace FontFallback
{
void AddChinese()
{
    static bool IsAdded = false;
    if (IsAdded)
        return;
    // Set before the search, so a call that finds no font is not repeated either.
    IsAdded = true;
    const QStringList Families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QString Chosen;
    for (const QString& Preferred :
         {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")})
    {
        if (Families.contains(Preferred, Qt::CaseInsensitive))
        {
            Chosen = Preferred;
            break;
        }
    }
    for (const QString& Family : Families)
    {
        if (!Chosen.isEmpty())
            break;
        // Names starting with @ are the Windows variants for vertical text; private families are
        // not meant to be asked for by name.
        if (!QFontDatabase::isPrivateFamily(Family) && !Family.startsWith(QLatin1Char('@')))
            Chosen = Family;
    }
    if (Chosen.isEmpty())
        return;
    // A substitution is asked only for the characters the family itself lacks.
    QFont::insertSubstitution(QApplication::font().family(), Chosen);
}
} // namespace FontFallback
