#pragma once

// One pattern pixel must be one physical pixel of the LED wall, so the toolkit's scaling for
// high-density displays is switched off. Call before the application object exists.
void DisablePixelScaling();
