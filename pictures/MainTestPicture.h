#pragma once

#include "pictures/TestPicture.h"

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

  protected:
    void Draw() override;

  private:
    QString ImagePath;
    int HorizontalSpace;
    int VerticalSpace;
};
