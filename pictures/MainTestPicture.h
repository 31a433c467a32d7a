#pragma once

#include "pictures/TestPicture.h"

#include <QPixmap>
#include <QString>

// The main page: a banner image tiled over the whole picture in staggered rows. The test area
// plays no part here.
class MainTestPicture : public TestPicture
{
  public:
    MainTestPicture(int width, int height, QColor background);

    // An empty path restores the default image.
    void SetImage(const QString& path);

    QString GetImagePath() const { return ImagePath; }
    int GetHorizontalSpace() const { return HorizontalSpace; }
    int GetVerticalSpace() const { return VerticalSpace; }

    void DrawReference(QPainter& pPainter) const override;

  protected:
    void Draw() override;
    void Repaint() override;

  private:
    QPixmap LoadImage() const;
    // The staggered rows of pImage whose tops lie above pRowsHeight.
    void DrawTiles(QPainter& pPainter, const QPixmap& pImage, int pRowsHeight) const;

    QString ImagePath;
    int HorizontalSpace;
    int VerticalSpace;
};
