#include "style/FontFallback.h"

namespace FontFallback
{
void AddChinese() {}
} // namespace FontFallback
