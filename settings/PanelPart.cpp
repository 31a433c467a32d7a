/*
 * Gives the optional hooks empty bodies, so a part overrides only those it needs.
 */
#include "settings/PanelPart.h"

void PanelPart::FollowDocument(const ConfigDocument* /*pConfig*/) {}

void PanelPart::UpdateEnabledState() {}
